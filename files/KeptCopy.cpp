#include "KeptCopy.h"

#include "TemporaryName.h"

#include <system_error>
#include <vector>

namespace tmb {

namespace {

constexpr std::size_t kCopyChunk = std::size_t{1} << 16;
constexpr int kMaxNameAttempts = 100;

} // namespace

std::optional<std::string> copyBytes(OutputFile& from, OutputFile& to) {
    std::vector<char> chunk(kCopyChunk);
    for (;;) {
        std::size_t got = 0;
        if (auto failure = from.read(chunk.data(), chunk.size(), got)) {
            return failure;
        }
        if (got == 0) {
            return std::nullopt;
        }
        if (auto failure = to.write({chunk.data(), got})) {
            return failure;
        }
    }
}

std::optional<std::string> KeptCopy::make(OutputFile& file,
                                          const std::filesystem::path& destination) {
    auto refusal = OutputFile::Refusal::None;
    auto failure = makeIn(folderOf(destination), file, destination, refusal);
    if (!failure || refusal != OutputFile::Refusal::FolderRefuses) {
        return failure;
    }
    std::error_code error;
    const auto temporaryFolder = std::filesystem::temp_directory_path(error);
    if (error) {
        return failure;
    }
    if (auto second = makeIn(temporaryFolder, file, destination, refusal)) {
        return failure;
    }
    return std::nullopt;
}

std::optional<std::string> KeptCopy::makeIn(const std::filesystem::path& folder, OutputFile& file,
                                            const std::filesystem::path& destination,
                                            OutputFile::Refusal& refusal) {
    if (auto failure = file.rewind()) {
        return failure;
    }
    OutputFile copy;
    std::filesystem::path name;
    for (int attempt = 0; attempt < kMaxNameAttempts && !copy.isOpen(); ++attempt) {
        name = temporaryNameFor(folder, destination, ".old");
        auto failure = copy.create(name, refusal);
        if (failure && refusal != OutputFile::Refusal::NameTaken) {
            return failure;
        }
    }
    if (!copy.isOpen()) {
        return std::make_error_code(std::errc::file_exists).message();
    }
    auto failure = copyBytes(file, copy);
    if (!failure) {
        failure = copy.sync();
    }
    if (!failure) {
        failure = copy.close();
    }
    if (failure) {
        copy.close();
        OutputFile::remove(name);
        return failure;
    }
    path_ = std::move(name);
    return std::nullopt;
}

std::optional<std::string> KeptCopy::restoreInto(OutputFile& file) {
    OutputFile kept;
    auto failure = kept.openForUpdate(path_);
    if (!failure) {
        failure = file.truncate();
    }
    if (!failure) {
        failure = copyBytes(kept, file);
    }
    if (!failure) {
        failure = file.sync();
    }
    if (!failure) {
        kept.close();
        discard();
    }
    return failure;
}

void KeptCopy::discard() {
    if (!path_.empty()) {
        OutputFile::remove(path_);
        path_.clear();
    }
}

} // namespace tmb

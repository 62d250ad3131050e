#include "KeptCopy.h"

#include "TemporaryName.h"
#include "text/Message.h"

#include <system_error>
#include <vector>

namespace tmb {

namespace {

constexpr std::size_t kCopyChunk = std::size_t{1} << 16;

// The folders where copies of destination are made.
std::vector<std::filesystem::path> keptCopyFolders(const std::filesystem::path& destination) {
    std::vector<std::filesystem::path> folders{folderOf(destination)};
    std::error_code error;
    auto temporaryFolder = std::filesystem::temp_directory_path(error);
    if (!error) {
        folders.push_back(std::move(temporaryFolder));
    }
    return folders;
}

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
    destination_ = destination;
    identity_ = file.identity();
    const auto folders = keptCopyFolders(destination);
    auto refusal = OutputFile::Refusal::None;
    auto failure = makeIn(folders.front(), file, refusal);
    if (!failure || refusal != OutputFile::Refusal::FolderRefuses || folders.size() < 2) {
        return failure;
    }
    // Its own folder's refusal is why the temporary folder was tried; what
    // stopped the copy there is the reason to give.
    if (auto second = makeIn(folders.back(), file, refusal)) {
        return "in the temporary folder \"" + pathText(folders.back()) + "\": " + *second;
    }
    return std::nullopt;
}

std::optional<std::string> KeptCopy::makeIn(const std::filesystem::path& folder, OutputFile& file,
                                            OutputFile::Refusal& refusal) {
    if (auto failure = file.rewind()) {
        return failure;
    }
    std::filesystem::path name;
    auto failure =
        createUniquelyNamed([&] { return keptCopyNameFor(folder, destination_, identity_); },
                            [&](const std::filesystem::path& candidate, OutputFile::Refusal& why) {
                                return copy_.createPrivate(candidate, why);
                            },
                            refusal, name);
    if (failure) {
        return failure;
    }
    failure = copyBytes(file, copy_);
    if (!failure) {
        failure = copy_.sync();
    }
    if (failure) {
        copy_.close();
        OutputFile::remove(name);
        return failure;
    }
    path_ = std::move(name);
    return std::nullopt;
}

std::optional<std::string> KeptCopy::restoreInto(OutputFile& file) {
    auto failure = copy_.rewind();
    if (!failure) {
        failure = file.truncate();
    }
    if (!failure) {
        failure = copyBytes(copy_, file);
    }
    if (!failure) {
        failure = file.sync();
    }
    if (!failure) {
        discard();
    }
    return failure;
}

void KeptCopy::removeLeftovers() const {
    if (path_.empty()) {
        return;
    }
    std::vector<std::filesystem::path> leftovers;
    for (const auto& folder : keptCopyFolders(destination_)) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const auto& name = entry->path();
            if (isKeptCopyNameFor(name.filename(), destination_, identity_) &&
                name.filename() != path_.filename() &&
                entry->symlink_status(error).type() == std::filesystem::file_type::regular) {
                leftovers.push_back(name);
            }
        }
    }
    for (const auto& leftover : leftovers) {
        OutputFile::remove(leftover);
    }
}

void KeptCopy::discard() {
    copy_.close();
    if (!path_.empty()) {
        OutputFile::remove(path_);
        path_.clear();
    }
}

} // namespace tmb

#include "KeptCopy.h"

#include "Notice.h"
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
    auto place = std::make_unique<OutputFolder>();
    if (auto failure = place->open(folder)) {
        refusal = OutputFile::Refusal::FolderRefuses;
        return failure;
    }
    // A folder this save cannot list is one where the next save could not
    // find the copy to remove it; an append-only one would keep it for good.
    if (!place->readable() || place->refusesRemoval()) {
        refusal = OutputFile::Refusal::FolderRefuses;
        return std::string(place->readable() ? "the folder lets no file be removed"
                                             : "the folder cannot be read");
    }
    // Names relative to the folder, so that a copy of a file whose path is
    // near the system's limit can be made as a replacement of it can.
    std::filesystem::path partial;
    auto failure = copy_.createPrivateUnnamedIn(*place, refusal);
    if (failure && refusal == OutputFile::Refusal::Unsupported) {
        failure = createUniquelyNamed(
            [&] { return temporaryNameFor({}, destination_, ".tmp"); },
            [&](const std::filesystem::path& candidate, OutputFile::Refusal& why) {
                return copy_.createPrivateIn(*place, candidate, why);
            },
            refusal, partial);
    }
    if (failure) {
        return failure;
    }
    if (!partial.empty()) {
        // So that another save's sweep for leftovers leaves it alone.
        bool busy = false;
        copy_.tryLock(busy);
    }
    failure = copyBytes(file, copy_);
    if (!failure) {
        failure = copy_.sync();
    }
    // Only a whole copy gets the name that tells the user it is one.
    std::filesystem::path name;
    if (!failure) {
        auto why = OutputFile::Refusal::None;
        failure = createUniquelyNamed(
            [&] { return keptCopyNameFor({}, destination_, identity_); },
            [&](const std::filesystem::path& candidate, OutputFile::Refusal& taken) {
                return partial.empty()
                           ? copy_.nameIn(*place, candidate, taken)
                           : OutputFile::renameWithoutReplacing(*place, partial, candidate, taken);
            },
            why, name);
    }
    if (failure) {
        copy_.close();
        if (!partial.empty()) {
            OutputFile::removeIn(*place, partial);
        }
        return failure;
    }
    folder_ = std::move(place);
    name_ = name;
    path_ = folder / name;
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
    if (path_.empty()) {
        return;
    }
    // The save itself went well; the copy left over only takes room.
    if (auto failure = OutputFile::removeIn(*folder_, name_)) {
        tellUser(fileErrorMessage(path_, "could not be removed", *failure).text);
    }
    path_.clear();
    name_.clear();
    folder_.reset();
}

} // namespace tmb

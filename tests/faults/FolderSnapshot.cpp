/*
 * Walks a folder tree into a sorted map, so two trees compare with a single == whatever order the
 * directory entries come in.
 */
#include "FolderSnapshot.h"

#include "support/TempDir.h"

namespace tmb::test {

namespace {

std::string entryOf(const std::filesystem::directory_entry& entry) {
    // symlink_status looks at the link itself, where status would follow it and report the
    // target's type. A pipe lands in the default case and is not opened, which could block.
    const auto status = entry.symlink_status();
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        return "file " + readBytes(entry.path());
    case std::filesystem::file_type::directory:
        return "folder";
    case std::filesystem::file_type::symlink:
        return "link " + std::filesystem::read_symlink(entry.path()).string();
    default:
        return "other";
    }
}

} // namespace

std::map<std::string, std::string> snapshotOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        entries[entry.path().lexically_relative(folder).generic_string()] = entryOf(entry);
    }
    return entries;
}

} // namespace tmb::test

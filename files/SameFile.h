#pragma once

#include <filesystem>
#include <span>

namespace tmb {

// True when both paths exist and name one file on disk, however spelt:
// symbolic links, hard links and "dir/../" all compare by file identity.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// True when standard output is the file at path (as with "game.cht >>
// game.cht"), compared the same way.
bool isStandardOutput(const std::filesystem::path& path);

// The guard of every save: true when output is the same file as any of the
// files it must never replace (empty paths among them are skipped).
bool isSameFileAsAny(const std::filesystem::path& output,
                     std::span<const std::filesystem::path> protectedFiles);

} // namespace tmb

#pragma once

#include <filesystem>

namespace tmb {

// True when both paths exist and name one file on disk, however spelt:
// symbolic links, hard links and "dir/../" all compare by file identity.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace tmb

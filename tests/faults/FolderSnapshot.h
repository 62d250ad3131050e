#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tmb::test {

// Everything under a folder, by relative name: the bytes of each regular
// file, the target of each link and the kind of anything else. Two equal
// snapshots mean nothing was written, created or removed in between.
std::map<std::string, std::string> snapshotOf(const std::filesystem::path& folder);

} // namespace tmb::test

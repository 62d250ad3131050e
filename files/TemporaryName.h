#pragma once

#include <filesystem>
#include <string_view>

namespace tmb {

// A fresh hidden name in folder for a file that stands in for destination
// while a save runs: ".<name>.<random>" plus ending, short enough for the
// system's limit on the length of a name.
std::filesystem::path temporaryNameFor(const std::filesystem::path& folder,
                                       const std::filesystem::path& destination,
                                       std::string_view ending);

// The folder a path's file lies in, "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& path);

} // namespace tmb

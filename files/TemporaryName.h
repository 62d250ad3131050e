#pragma once

#include "OutputFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tmb {

// A fresh hidden name in folder for a file that stands in for destination
// while a save runs: ".<name>.<random>" plus ending, short enough for the
// system's limit on the length of a name.
std::filesystem::path temporaryNameFor(const std::filesystem::path& folder,
                                       const std::filesystem::path& destination,
                                       std::string_view ending);

// True when name (without its folder) is one that temporaryNameFor gives
// for destination and ending.
bool isTemporaryNameFor(const std::filesystem::path& name, const std::filesystem::path& destination,
                        std::string_view ending);

// A fresh name in folder for the copy of what the file destination names
// held before a save into it: "<name>~earlier-" and twelve hex digits, the
// first eight from the file's identity, so that the name is plain to see,
// sorts next to the report and tells which file it is a copy of.
std::filesystem::path keptCopyNameFor(const std::filesystem::path& folder,
                                      const std::filesystem::path& destination,
                                      std::uint64_t identity);

// True when name (without its folder) is one that keptCopyNameFor gives for
// this destination and identity.
bool isKeptCopyNameFor(const std::filesystem::path& name, const std::filesystem::path& destination,
                       std::uint64_t identity);

// Gives a fresh name each time.
using NameSource = std::function<std::filesystem::path()>;
// Creates a file of the name, saying why not where it cannot.
using NamedCreation =
    std::function<std::optional<std::string>(const std::filesystem::path&, OutputFile::Refusal&)>;

// Calls create with fresh names from nextName until one is free, and keeps
// that one in created; any refusal but NameTaken ends the attempts.
std::optional<std::string> createUniquelyNamed(const NameSource& nextName,
                                               const NamedCreation& create,
                                               OutputFile::Refusal& refusal,
                                               std::filesystem::path& created);

// The folder a path's file lies in, "." for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& path);

} // namespace tmb

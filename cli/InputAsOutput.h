#pragma once

#include <filesystem>
#include <string_view>

namespace tmb {

// Refuses, on standard error, an output that is one of the inputs (input
// says which: "cheat file", "save state"), as writing it would destroy the
// very bytes read.
void refuseInputAsOutput(const std::filesystem::path& output, std::string_view input);

} // namespace tmb

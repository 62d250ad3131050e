#pragma once

// The companion's save-state modes on bytes in memory, for the web page: the
// same output bytes and the same messages as the companion gives for files
// of those names.

#include "CodeSelection.h"
#include "text/ModeResult.h"

#include <filesystem>
#include <optional>
#include <span>

namespace tmb {

// --show-state stateName [--codes codes] cheatName, its standard output no
// terminal: the listing is the result's bytes.
ModeResult showStateFrom(std::span<const char> state, const std::filesystem::path& stateName,
                         std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                         const std::optional<CodeSelection>& codes);

// --apply-to stateName -o output [--codes codes] cheatName: the new state is
// the result's bytes.
ModeResult applyToStateFrom(std::span<const char> state, const std::filesystem::path& stateName,
                            std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                            const std::optional<CodeSelection>& codes,
                            const std::filesystem::path& output);

} // namespace tmb

#pragma once

#include "state/CodeSelection.h"

#include <cstddef>
#include <filesystem>
#include <optional>

namespace tmb {

// False, with a message naming the cheat file on standard error, when codes
// asks for a number past the file's count of codes: it would otherwise
// choose nothing, silently.
bool codesWithinFile(const std::filesystem::path& cheatFile,
                     const std::optional<CodeSelection>& codes, std::size_t count);

} // namespace tmb

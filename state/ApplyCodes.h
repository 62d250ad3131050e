#pragma once

#include "CodeSelection.h"
#include "SaveState.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace tmb {

// What applying the codes did. Applied and already equal compare each code
// with the state as it was before any code.
struct ApplySummary {
    std::size_t applied = 0;
    std::size_t alreadyEqual = 0;
    std::size_t outsideWorkRam = 0;
    // Positions that two or more of the codes wrote; the later code won.
    std::size_t positionsWrittenTwice = 0;

    friend bool operator==(const ApplySummary&, const ApplySummary&) = default;
};

struct PatchedState {
    std::string bytes;
    ApplySummary summary;
};

// A copy of the state in which each selected code in work RAM, in file
// order, has put its value; every other byte is the state's own.
PatchedState applyCodes(const SaveState& state, std::span<const char> cheatFile,
                        const std::optional<CodeSelection>& selection);

} // namespace tmb

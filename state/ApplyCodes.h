#pragma once

#include "CodeSelection.h"
#include "SaveState.h"
#include "WorkRamPatch.h"

#include <optional>
#include <span>
#include <string>

namespace tmb {

struct PatchedState {
    std::string bytes;
    ApplySummary summary;
};

// A copy of the state in which each selected code in work RAM, in file
// order, has put its value; every other byte is the state's own. The state
// and the cheat file are whole in memory here; the companion streams both
// through a WorkRamPatch instead.
PatchedState applyCodes(const SaveState& state, std::span<const char> cheatFile,
                        const std::optional<CodeSelection>& selection);

} // namespace tmb

/*
 * Applies the codes to a patch of work RAM, then lays that RAM over a copy of the whole state.
 */
#include "ApplyCodes.h"

#include "SelectedCodes.h"

#include <algorithm>

namespace tmb {

PatchedState applyCodes(const SaveState& state, std::span<const char> cheatFile,
                        const std::optional<CodeSelection>& selection) {
    WorkRamPatch patch(state);
    forEachSelectedCode(cheatFile, selection,
                        [&patch](const CheatCode& code) { patch.apply(code); });
    PatchedState result{std::string(state.bytes().begin(), state.bytes().end()), patch.summary()};
    // Overwrites bytes in place, so the result stays as long as the state.
    std::copy(patch.workRam().begin(), patch.workRam().end(),
              result.bytes.begin() + static_cast<std::ptrdiff_t>(state.workRamStart()));
    return result;
}

} // namespace tmb

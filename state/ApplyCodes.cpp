#include "ApplyCodes.h"

#include "CodeInState.h"
#include "SelectedCodes.h"

#include <vector>

namespace tmb {

namespace {

void count(ApplySummary& summary, CodeStatus status) {
    switch (status) {
    case CodeStatus::Same:
        ++summary.alreadyEqual;
        break;
    case CodeStatus::Differs:
        ++summary.applied;
        break;
    case CodeStatus::OutsideWorkRam:
        ++summary.outsideWorkRam;
        break;
    }
}

} // namespace

PatchedState applyCodes(const SaveState& state, std::span<const char> cheatFile,
                        const std::optional<CodeSelection>& selection) {
    PatchedState result{std::string(state.bytes().begin(), state.bytes().end()), {}};
    // How often each work RAM byte was written, counted up to 2.
    std::vector<std::uint8_t> writes(kWorkRamSize, 0);
    forEachSelectedCode(cheatFile, selection, [&](const CheatCode& code) {
        const auto inState = inspectCode(code, state);
        count(result.summary, inState.status);
        if (!inState.workRamIndex) {
            return;
        }
        result.bytes[statePosition(*inState.workRamIndex)] = static_cast<char>(code.value);
        auto& written = writes[*inState.workRamIndex];
        if (written < 2 && ++written == 2) {
            ++result.summary.positionsWrittenTwice;
        }
    });
    return result;
}

} // namespace tmb

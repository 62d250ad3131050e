/*
 * Writes codes one after another into a private copy of work RAM and counts the outcomes,
 * comparing each with the unpatched state.
 */
#include "WorkRamPatch.h"

#include "CodeInState.h"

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

WorkRamPatch::WorkRamPatch(const SaveState& state)
    : state_(state), workRam_(state.workRam().begin(), state.workRam().end()),
      writes_(kWorkRamSize, 0) {}

void WorkRamPatch::apply(const CheatCode& code) {
    const auto inState = inspectCode(code, state_);
    count(summary_, inState.status);
    if (!inState.workRamIndex) {
        return;
    }
    // An equal value is written too, since an earlier code may have changed this byte and the
    // later one must win.
    workRam_[*inState.workRamIndex] = static_cast<char>(code.value);
    auto& written = writes_[*inState.workRamIndex];
    // Only the step from 1 to 2 counts: three codes for one byte add 1, not 2.
    if (written < 2 && ++written == 2) {
        ++summary_.positionsWrittenTwice;
    }
}

} // namespace tmb

#include "ApplyToState.h"

#include "InputAsOutput.h"
#include "SaveOutput.h"
#include "StateInputs.h"
#include "TerminalText.h"
#include "files/SameFile.h"
#include "report/CodeReport.h"
#include "state/StateTexts.h"
#include "state/WorkRamPatch.h"

#include <string>

namespace tmb {

namespace {

// Writing over an input would lose the very bytes the copy is made from.
bool isAnInput(const std::filesystem::path& output, const CommandLine& commandLine) {
    if (isSameFile(output, *commandLine.applyTo)) {
        refuseInputAsOutput(output, "save state");
        return true;
    }
    if (isSameFile(output, commandLine.cheatFile)) {
        refuseInputAsOutput(output, "cheat file");
        return true;
    }
    return false;
}

// The state passes through to the new state a piece at a time; should it
// fail part way, the save is undone.
bool save(const std::filesystem::path& output, StateInputs& inputs, const WorkRamPatch& patch) {
    return saveOutput(output,
                      [&](ByteSink& file) { return inputs.copyStateWith(patch.workRam(), file); });
}

} // namespace

bool applyToState(const CommandLine& commandLine) {
    const auto& output = *commandLine.output;
    if (isAnInput(output, commandLine)) {
        return false;
    }
    StateInputs inputs(*commandLine.applyTo, commandLine);
    if (!inputs.open()) {
        return false;
    }
    WorkRamPatch patch(inputs.state());
    if (!inputs.forEachSelectedCode([&patch](const CheatCode& code) { patch.apply(code); }) ||
        !save(output, inputs, patch)) {
        return false;
    }
    printMessage(applySummaryText(output, patch.summary()));
    return true;
}

} // namespace tmb

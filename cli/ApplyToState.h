#pragma once

#include "CommandLine.h"

namespace tmb {

// --apply-to: writes a copy of the save state in which the chosen codes in
// work RAM have put their values, by the report's safe save, and sums up on
// standard error what the codes did. Refuses, writing nothing, a new state
// that is the state or the cheat file. False, with the reason on standard
// error, when it fails.
bool applyToState(const CommandLine& commandLine);

} // namespace tmb

#pragma once

#include "CommandLine.h"
#include "state/StateTexts.h"

namespace tmb {

// --show-state: one tab-separated line per code on standard output, after
// the header: number, description, bank:address, position in the state,
// the byte there, the code's value, and whether the two are the same.
// False, with the reason on standard error, when it fails.
bool showState(const CommandLine& commandLine);

} // namespace tmb

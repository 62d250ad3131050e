#pragma once

#include "CommandLine.h"

namespace tmb {

// --import: builds a cheat file from another emulator's list of codes
// (exchange/CodeList.h), one record per code part, and writes it by the
// report's safe save; standard error sums up the codes and how many
// descriptions had to change. A list with anything that is not a code is
// refused, naming the line, and nothing is written; so is a new cheat file
// that is the list itself. False, with the reason on standard error, when it
// fails.
bool importCodes(const CommandLine& commandLine);

} // namespace tmb

#pragma once

#include "CommandLine.h"

namespace tmb {

// --import: builds a cheat file from another emulator's list of codes
// (exchange/CodeList.h), one record per code part, reading the list a piece
// at a time and writing each record by the report's safe save as its code
// is whole. Standard error names each cheat skipped for a code that cannot
// be decoded, counts what a RetroArch file holds that the frontend passes
// over, and sums up the codes and how many descriptions had to change. A
// list that is not of its kind, or has no code to import, is refused,
// naming the line, and the save is abandoned, so nothing is written even
// when the fault comes late; so is a new cheat file that is the list
// itself. False, with the reason on standard error, when it fails.
bool importCodes(const CommandLine& commandLine);

} // namespace tmb

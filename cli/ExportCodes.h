#pragma once

#include "CheatEntries.h"
#include "CommandLine.h"
#include "exchange/CodeExport.h"
#include "files/ByteSink.h"

namespace tmb {

// --export: writes the chosen codes of the cheat file in another emulator's
// format, by the report's safe save to -o or to standard output, and sums up
// on standard error how many codes were written and how many descriptions
// the format changed. Refuses, writing nothing, an output that is the cheat
// file. False, with the reason on standard error, when it fails.
bool exportCodes(const CommandLine& commandLine);

// Writes the opened entries through writer to sink, in pieces of about
// 256 KiB; false, after the message, when the cheat file fails part way (the
// sink then has every code before the failure).
bool writeExport(CheatEntries& entries, CodeExport& writer, ByteSink& sink);

} // namespace tmb

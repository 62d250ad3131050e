#pragma once

#include <filesystem>

namespace tmb {

// True when standard output is a terminal (a console on Windows), which
// takes some bytes as commands rather than text.
bool standardOutputIsATerminal();

} // namespace tmb

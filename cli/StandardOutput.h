#pragma once

#include <filesystem>

namespace tmb {

// True when standard output is a terminal (a console on Windows), which
// takes some bytes as commands rather than text.
bool standardOutputIsATerminal();

// True when that terminal takes UTF-8: the character set of the user's
// locale (LC_ALL, LC_CTYPE, LANG) on POSIX, the console's output code page
// on Windows.
bool standardOutputIsUtf8();

} // namespace tmb

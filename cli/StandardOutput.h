#pragma once

#include <filesystem>

namespace tmb {

// True when standard output is the file at path (as with "game.cht >>
// game.cht"), compared by file identity.
bool standardOutputIs(const std::filesystem::path& path);

// True when standard output is a terminal (a console on Windows), which
// takes some bytes as commands rather than text.
bool standardOutputIsATerminal();

} // namespace tmb

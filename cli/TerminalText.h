#pragma once

#include <string>
#include <string_view>

namespace tmb {

// Text for one line of a terminal: control characters (a newline in a file
// name, say) are written as \n, \r, \t or \xHH, so that a message stays
// one line. Backslashes stay as they are: Windows paths are full of them.
std::string escapeControlCharacters(std::string_view text);

// One line on standard error, after the companion's name.
void printMessage(std::string_view text);

} // namespace tmb

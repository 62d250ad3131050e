#pragma once

// How the bytes of a code row become characters on screen: Windows-1252, with
// its five unassigned bytes (81, 8D, 8F, 90, 9D) taken as the C1 control
// characters of the same value, so that every byte is exactly one character
// and every such character exactly one byte. The window and the web page
// show rows so.

#include <optional>

namespace tmb {

char16_t windows1252Char(unsigned char byte);
// The byte of a character, or nothing for a character outside the table.
std::optional<unsigned char> windows1252Byte(char16_t character);

} // namespace tmb

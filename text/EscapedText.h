#pragma once

#include <string>
#include <string_view>

namespace tmb {

// What a run of bytes is, which decides what of it is escaped.
enum class EscapeRule {
    // A message: UTF-8 text, file names in it. Control characters (C0, DEL
    // and C1) and bytes that are not UTF-8 are written as \n, \r, \t or
    // \xHH, so that a message stays one line and cannot drive the terminal.
    // On POSIX a backslash is written \\, so that no name can pass for an
    // escape; on Windows paths are full of them and they stay.
    Message,
    // A cheat file's description: bytes of its code page, which stay from
    // 0x80 on. C0, DEL and the backslash are written as \xHH, so that tabs
    // keep a listing's columns and every escape is the program's own.
    Description,
    // A description converted to UTF-8 for a terminal: as Description, and
    // the C1 controls and bytes that are not UTF-8 as a message has them.
    Utf8TerminalDescription,
    // A description's own bytes for a terminal that is not UTF-8: as
    // Description, and the bytes 80 to 9F, which such a terminal may take
    // as C1 controls (9D opens a title, as ESC ] does).
    EightBitTerminalDescription,
};

// Appends text to out with the bytes that rule names escaped.
void appendEscaped(std::string& out, std::string_view text, EscapeRule rule);

// text as one line of a message.
std::string escapeControlCharacters(std::string_view text);

// text as the companion's line on standard error: its name, the escaped text
// and a line end.
std::string companionMessageLine(std::string_view text);

} // namespace tmb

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
};

// Appends text to out with the bytes that rule names escaped.
void appendEscaped(std::string& out, std::string_view text, EscapeRule rule);

// text as one line of a message.
std::string escapeControlCharacters(std::string_view text);

} // namespace tmb

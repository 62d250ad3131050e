#include "TerminalText.h"

#include <cstdio>

namespace tmb {

namespace {

constexpr char kDelete = 0x7F;

void appendEscape(std::string& out, unsigned char c) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\x";
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 15];
    }
}

} // namespace

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == kDelete) {
            appendEscape(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

void printMessage(std::string_view text) {
    const auto line = escapeControlCharacters(text);
    std::fprintf(stderr, "tallowmerebrook-cli: %s\n", line.c_str());
}

} // namespace tmb

/*
 * Translates between bytes and characters with one 32-entry table for 80 to 9F and plain value
 * equality for the rest. Both directions read the same table, so a change to an entry changes
 * both.
 */
#include "Windows1252Chars.h"

#include <array>

namespace tmb {

namespace {

constexpr unsigned char kTableStart = 0x80;

// Bytes 80 to 9F; every other byte stands for the code point of its own value.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

bool inHighControls(unsigned value) {
    return value >= kTableStart && value < kTableStart + kHighControls.size();
}

} // namespace

char16_t windows1252Char(unsigned char byte) {
    // Byte 80 takes entry 0, U+20AC; byte 41 lies outside the table and stays U+0041.
    return inHighControls(byte) ? kHighControls[byte - kTableStart] : char16_t{byte};
}

std::optional<unsigned char> windows1252Byte(char16_t character) {
    // U+0080 to U+009F must go through the search: U+0081 is found at entry 1 and gives byte 81,
    // but U+0080 is no entry and gives nothing.
    if (character <= 0xFF && !inHighControls(character)) {
        return static_cast<unsigned char>(character);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character) {
            return static_cast<unsigned char>(kTableStart + i);
        }
    }
    return std::nullopt;
}

} // namespace tmb

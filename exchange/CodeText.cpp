/*
 * Spells an entry's bank, address and value as hexadecimal text. Both spellings lay the bytes out
 * in an array, address high byte first, and give it to appendHexBytes with the digit table for
 * their case. The append forms add to the end of the caller's text, and the returning forms call
 * them on an empty string.
 */
#include "CodeText.h"

#include <cstdint>

namespace tmb {

namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

// Each byte as two digits, most significant first.
template <std::size_t Bytes>
void appendHexBytes(std::string& text, const std::uint8_t (&bytes)[Bytes], const char* digits) {
    // Holds no closing NUL, so append is given the length.
    char out[2 * Bytes];
    for (std::size_t i = 0; i < Bytes; ++i) {
        // BE becomes index 11, then 14: "BE" or "be" by the table.
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    text.append(out, sizeof out);
}

} // namespace

std::string parCodeText(const CheatEntry& entry) {
    std::string text;
    appendParCodeText(text, entry);
    return text;
}

void appendParCodeText(std::string& text, const CheatEntry& entry) {
    const std::uint8_t bytes[] = {entry.bank, static_cast<std::uint8_t>(entry.address >> 8),
                                  static_cast<std::uint8_t>(entry.address & 0xFF), entry.value};
    appendHexBytes(text, bytes, kUpperDigits);
}

std::string snes9xCodeText(const CheatEntry& entry) {
    std::string text;
    appendSnes9xCodeText(text, entry);
    return text;
}

void appendSnes9xCodeText(std::string& text, const CheatEntry& entry) {
    const std::uint8_t place[] = {entry.bank, static_cast<std::uint8_t>(entry.address >> 8),
                                  static_cast<std::uint8_t>(entry.address & 0xFF)};
    appendHexBytes(text, place, kLowerDigits);
    text += '=';
    const std::uint8_t value[] = {entry.value};
    appendHexBytes(text, value, kLowerDigits);
}

} // namespace tmb

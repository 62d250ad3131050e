#include "HexValue.h"

#include "text/Digits.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tmb {

namespace {

constexpr std::size_t kKeptDigits = 8;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool startsWithHexPrefix(std::string_view h) {
    return h.size() >= 2 && h[0] == '&' && (h[1] == 'H' || h[1] == 'h');
}

} // namespace

std::int64_t ConvertHex(std::string_view h) {
    if (startsWithHexPrefix(h)) {
        h.remove_prefix(2);
    }
    // Zero-filling on the left changes no value, so only the last eight
    // characters count, and they decide validity too.
    if (h.size() > kKeptDigits) {
        h.remove_prefix(h.size() - kKeptDigits);
    }
    std::int64_t result = 0;
    for (const char c : h) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return 0;
        }
        result = result * 16 + digit;
    }
    return result;
}

std::int64_t Unsigned(std::int16_t value) {
    // The 16-bit two's complement, as upper-case hexadecimal digits filled
    // with zeros on the left to four.
    DigitBuffer buffer{};
    const auto digits = digitsOf(static_cast<std::uint16_t>(value), 16, buffer);
    std::array<char, 4> hex{'0', '0', '0', '0'};
    std::copy(digits.begin(), digits.end(), hex.end() - static_cast<std::ptrdiff_t>(digits.size()));
    return ConvertHex(std::string_view(hex.data(), hex.size()));
}

} // namespace tmb

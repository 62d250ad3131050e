/*
 * Turns unsigned numbers into digits with std::to_chars, in a buffer the caller provides.
 */
#include "Digits.h"

#include <charconv>

namespace tmb {

std::string_view digitsOf(std::uint64_t value, int base, DigitBuffer& buffer) {
    // Twenty characters just hold the largest value in base 10, 18446744073709551615. Hexadecimal
    // letters come out in lower case and are raised below.
    char* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base).ptr;
    for (char* c = buffer.data(); c != end; ++c) {
        if (*c >= 'a' && *c <= 'f') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

std::string decimal(std::uint64_t value) {
    DigitBuffer buffer{};
    // Copied into a string because the view ends with the local buffer.
    return std::string(digitsOf(value, 10, buffer));
}

} // namespace tmb

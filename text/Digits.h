#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tmb {

using DigitBuffer = std::array<char, 20>;

// The digits of value in base 10 or 16 (upper-case, no leading zeros),
// written into buffer, which the result views.
std::string_view digitsOf(std::uint64_t value, int base, DigitBuffer& buffer);

// value in decimal, for messages.
std::string decimal(std::uint64_t value);

} // namespace tmb

#pragma once

// Turns the signed 16-bit code word of a cheat record into its unsigned value
// by way of hexadecimal text.

#include <cstdint>
#include <string_view>

namespace tmb {

// Reads up to the last eight hexadecimal digits of h (an optional "&H" prefix
// is dropped) as an unsigned number; any other character gives 0.
std::int64_t ConvertHex(std::string_view h);

// value modulo 65536, computed through its four-digit hexadecimal text.
std::int64_t Unsigned(std::int16_t value);

} // namespace tmb

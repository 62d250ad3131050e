#pragma once

// Text helpers that shape the fields of a code row. Text is bytes: one
// character per byte. Each helper has an appending form, used where a row is
// built into a reused buffer, and a value form.

#include <cstdint>
#include <string>
#include <string_view>

namespace tmb {

// Pads str with spaces to size characters; a longer str comes back uncut.
std::string fixLen(std::string_view str, std::int16_t size);
void appendFixLen(std::string& out, std::string_view str, std::int16_t size);

// Turns the 18 description bytes of a record into display text: cut at the
// first NUL, then 17 characters ("N/A" when nothing is left), or all 18 when
// the bytes hold no NUL.
std::string fixStr(std::string_view str);
void appendFixStr(std::string& out, std::string_view str);

// Gives a text of hexadecimal digits an even number of digits (lengths 1, 3,
// 5 and 7 gain a leading zero).
std::string cHex(std::string_view val);
void appendCHex(std::string& out, std::string_view val);

} // namespace tmb

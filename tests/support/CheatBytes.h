#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tmb::test {

// One 28-byte cheat record: the code word at byte 2 (little-endian), the
// description at byte 8 (cut or NUL-filled to 18 bytes), filler elsewhere so
// that reading a wrong byte shows.
std::string cheatRecord(std::uint16_t codeWord, std::string_view description);

} // namespace tmb::test

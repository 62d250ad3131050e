#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tmb::test {

// One 28-byte cheat record with every field a text cheat file takes: the
// switched-off flag, value, bank:address, and the description in bytes 8 to
// 27, NUL-filled (all 20 when it is that long); byte 5 and bytes 6 and 7 hold
// filler, which no export reads.
std::string cheatEntryRecord(bool on, std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                             std::string_view description);

} // namespace tmb::test

/*
 * Builds one cheat record for tests, with the address stored low byte first, so 0x1234 becomes 34
 * 12.
 */
#include "CheatEntryBytes.h"

namespace tmb::test {

std::string cheatEntryRecord(bool on, std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                             std::string_view description) {
    std::string record(28, '\0');
    record[0] = on ? '\0' : '\x04';
    record[1] = static_cast<char>(value);
    record[2] = static_cast<char>(address & 0xFF);
    record[3] = static_cast<char>(address >> 8);
    record[4] = static_cast<char>(bank);
    record[5] = '\x5A';
    record[6] = '\xFE';
    record[7] = '\xFC';
    // As many bytes go out as come in, so the record stays 28 long: 3 for a 3-byte description,
    // and 20 for a 25-byte one, where replace stops at the record's end.
    record.replace(8, description.size(), description.substr(0, 20));
    return record;
}

} // namespace tmb::test

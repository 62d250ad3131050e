/*
 * Builds cheat records of a fixed 28 bytes for tests.
 */
#include "CheatBytes.h"

namespace tmb::test {

std::string cheatRecord(std::uint16_t codeWord, std::string_view description) {
    std::string record(28, '\xAA');
    record[2] = static_cast<char>(codeWord & 0xFF);
    record[3] = static_cast<char>(codeWord >> 8);
    const auto text = description.substr(0, 18);
    // "Abc" gets 15 NULs; replacing 18 bytes by 18 keeps the record's length.
    record.replace(8, 18, std::string(text) + std::string(18 - text.size(), '\0'));
    return record;
}

} // namespace tmb::test

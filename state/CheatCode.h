#pragma once

#include "extract/CheatRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tmb {

// What a cheat record asks: put value at bank:address. The flags and the
// previous value are not needed to apply it.
struct CheatCode {
    // As in the report: the first record is code 1.
    std::size_t number = 0;
    std::uint8_t value = 0;
    std::uint8_t bank = 0;
    std::uint16_t address = 0;
    // The description bytes up to the first NUL, all 18 when there is none.
    std::string_view description;
};

// The code in record; the description views the record's bytes.
CheatCode readCheatCode(std::span<const char, kRecordSize> record, std::size_t number);

} // namespace tmb

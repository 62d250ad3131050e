/*
 * Builds the expected row of a record from the separate field helpers, as the reference the row
 * tests compare with.
 */
#include "DefinedCodeRow.h"

#include "extract/FieldText.h"
#include "extract/HexValue.h"
#include "text/Digits.h"

#include <cstdint>
#include <string_view>

namespace tmb::test {

std::string definedCodeRow(std::span<const char, kRecordSize> record) {
    const auto low = static_cast<std::uint8_t>(record[kCodeWordOffset]);
    const auto high = static_cast<std::uint8_t>(record[kCodeWordOffset + 1]);
    // The low byte comes first: 0x34, 0x12 gives 0x1234. 0xFFFF becomes -1 here, and Unsigned
    // makes it 65535 again before the base is added.
    const auto word = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
    const auto offset = static_cast<std::uint64_t>(Unsigned(word) + kOffsetBase);
    DigitBuffer decimal{};
    DigitBuffer hex{};
    const std::string_view description(record.data() + kDescriptionOffset, kDescriptionSize);
    return fixLen(fixStr(description), 18) + "    " + fixLen(digitsOf(offset, 10, decimal), 10) +
           " " + fixLen(cHex(digitsOf(offset, 16, hex)), 10);
}

} // namespace tmb::test

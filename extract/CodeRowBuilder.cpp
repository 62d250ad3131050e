/*
 * Builds a code row as text, field by field: the description is cut and padded, then the code word
 * plus kOffsetBase is written in decimal and again in hexadecimal. row_ collects the result and
 * field_ holds a field that needs two steps.
 */
#include "CodeRowBuilder.h"

#include "Digits.h"
#include "FieldText.h"
#include "HexValue.h"

#include <array>

namespace tmb {

namespace {

std::int16_t codeWord(std::span<const char, kRecordSize> record) {
    const auto low = static_cast<std::uint8_t>(record[kCodeWordOffset]);
    const auto high = static_cast<std::uint8_t>(record[kCodeWordOffset + 1]);
    // Going through unsigned bytes keeps a low byte of 0x80 or more from sign-extending over the
    // high one: FF 01 gives 0x01FF.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

} // namespace

CodeRowBuilder::CodeRowBuilder() {
    row_.reserve(kCodeRowLength);
    field_.reserve(kCodeRowLength);
}

std::string_view CodeRowBuilder::build(std::span<const char, kRecordSize> record) {
    const auto offset = static_cast<std::uint64_t>(Unsigned(codeWord(record)) + kOffsetBase);
    DigitBuffer digits{};
    row_.clear();

    field_.clear();
    appendFixStr(field_, std::string_view(record.data() + kDescriptionOffset, kDescriptionSize));
    // appendFixStr leaves 17 or 18 characters; this evens them to 18.
    appendFixLen(row_, field_, 18);
    row_ += "    ";

    appendFixLen(row_, digitsOf(offset, 10, digits), 10);
    row_ += ' ';

    field_.clear();
    appendCHex(field_, digitsOf(offset, 16, digits));
    appendFixLen(row_, field_, 10);
    return row_;
}

} // namespace tmb

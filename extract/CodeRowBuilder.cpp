#include "CodeRowBuilder.h"

#include "FieldText.h"
#include "HexValue.h"

#include <array>
#include <charconv>

namespace tmb {

namespace {

std::int16_t codeWord(std::span<const char, kRecordSize> record) {
    const auto low = static_cast<std::uint8_t>(record[kCodeWordOffset]);
    const auto high = static_cast<std::uint8_t>(record[kCodeWordOffset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

// Digits of a non-negative value in the given base, upper-case.
std::string_view digitsOf(std::int64_t value, int base, std::array<char, 24>& buffer) {
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base).ptr;
    for (char* c = buffer.data(); c != end; ++c) {
        if (*c >= 'a' && *c <= 'f') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

} // namespace

CodeRowBuilder::CodeRowBuilder() {
    row_.reserve(kCodeRowLength);
    field_.reserve(kCodeRowLength);
}

std::string_view CodeRowBuilder::build(std::span<const char, kRecordSize> record) {
    const std::int64_t offset = Unsigned(codeWord(record)) + kOffsetBase;
    std::array<char, 24> digits{};
    row_.clear();

    field_.clear();
    appendFixStr(field_, std::string_view(record.data() + kDescriptionOffset, kDescriptionSize));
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

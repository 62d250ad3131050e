#include "CodeRowFormat.h"

#include <cstring>

namespace tmb {

namespace {

// Columns 18 to 42: four spaces, the decimal field, one space and the
// hexadecimal field, each field filled with spaces to 10.
constexpr std::size_t kDecimalColumn = 22;
constexpr std::size_t kHexColumn = 33;
constexpr char kBlankRow[] = "                                           ";
static_assert(sizeof kBlankRow == kCodeRowLength + 1);

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::uint32_t kFiveDecimalDigits = 10000;
constexpr std::uint32_t kFiveHexDigits = 0x10000;

struct DigitPairs {
    char pairs[200];
};

constexpr DigitPairs makeDigitPairs() {
    DigitPairs table{};
    for (int i = 0; i < 100; ++i) {
        table.pairs[2 * i] = static_cast<char>('0' + i / 10);
        table.pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return table;
}

constexpr DigitPairs kDigitPairs = makeDigitPairs();

void writePair(std::uint32_t twoDigits, char* out) {
    std::memcpy(out, kDigitPairs.pairs + 2 * twoDigits, 2);
}

// The offset is 3091 to 68626: four or five decimal digits.
void writeDecimal(std::uint32_t offset, char* out) {
    if (offset >= kFiveDecimalDigits) {
        *out++ = static_cast<char>('0' + offset / kFiveDecimalDigits);
        offset %= kFiveDecimalDigits;
    }
    writePair(offset / 100, out);
    writePair(offset % 100, out + 2);
}

// Three or five hexadecimal digits (0C13 to 10C12), which the leading zero
// of cHex makes four or six.
void writeHex(std::uint32_t offset, char* out) {
    if (offset >= kFiveHexDigits) {
        *out++ = '0';
        *out++ = '1';
    }
    for (int shift = 12; shift >= 0; shift -= 4) {
        *out++ = kHexDigits[offset >> shift & 0xF];
    }
}

} // namespace

std::uint16_t codeWordOf(std::span<const char, kRecordSize> record) {
    const auto low = static_cast<std::uint8_t>(record[kCodeWordOffset]);
    const auto high = static_cast<std::uint8_t>(record[kCodeWordOffset + 1]);
    return static_cast<std::uint16_t>(low | high << 8);
}

DescriptionField descriptionFieldOf(std::span<const char, kRecordSize> record) {
    DescriptionField field;
    const char* const description = record.data() + kDescriptionOffset;
    const void* const nul = std::memchr(description, '\0', kDescriptionSize);
    const std::size_t length =
        nul == nullptr ? kDescriptionSize
                       : static_cast<std::size_t>(static_cast<const char*>(nul) - description);
    std::memcpy(field.data(), kBlankRow, field.size());
    if (length == 0) {
        std::memcpy(field.data(), "N/A", 3);
    } else {
        std::memcpy(field.data(), description, length);
    }
    return field;
}

void writeCodeRow(const DescriptionField& description, std::uint16_t word, char* out) {
    const std::uint32_t offset = std::uint32_t{word} + static_cast<std::uint32_t>(kOffsetBase);
    std::memcpy(out, description.data(), description.size());
    std::memcpy(out + description.size(), kBlankRow, kCodeRowLength - description.size());
    writeDecimal(offset, out + kDecimalColumn);
    writeHex(offset, out + kHexColumn);
}

void writeCodeRow(std::span<const char, kRecordSize> record, char* out) {
    writeCodeRow(descriptionFieldOf(record), codeWordOf(record), out);
}

} // namespace tmb

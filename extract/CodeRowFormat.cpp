#include "CodeRowFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tmb {

namespace {

// Fields are put together in 64-bit words, byte 0 first in memory.
static_assert(std::endian::native == std::endian::little);
using Word = std::uint64_t;

constexpr Word kHighBits = 0x8080808080808080;
constexpr Word kSpaces = 0x2020202020202020;
// Gathers bit 0 of each byte into the top byte, byte i to bit 56 + i.
constexpr Word kGatherBytes = 0x0102040810204080;

// Columns 18 to 42: four spaces, the decimal field, one space and the
// hexadecimal field, each field filled with spaces to 10.
constexpr std::size_t kDecimalColumn = 22;
constexpr std::size_t kHexColumn = 33;
constexpr char kBlankRow[] = "                                           ";
static_assert(sizeof kBlankRow == kCodeRowLength + 1);

constexpr std::uint32_t kFiveDecimalDigits = 10000;
constexpr std::uint32_t kFiveHexDigits = 0x10000;

struct DigitTables {
    char decimalPairs[200];
    char hexPairs[512];
    // The low n bytes of a word, for n from 0 to 8.
    Word lowBytes[9];
};

constexpr DigitTables makeDigitTables() {
    constexpr char hexDigits[] = "0123456789ABCDEF";
    DigitTables tables{};
    for (int i = 0; i < 100; ++i) {
        tables.decimalPairs[2 * i] = static_cast<char>('0' + i / 10);
        tables.decimalPairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    for (int i = 0; i < 256; ++i) {
        tables.hexPairs[2 * i] = hexDigits[i >> 4];
        tables.hexPairs[2 * i + 1] = hexDigits[i & 0xF];
    }
    for (int n = 0; n < 8; ++n) {
        tables.lowBytes[n] = (Word{1} << (8 * n)) - 1;
    }
    tables.lowBytes[8] = ~Word{0};
    return tables;
}

constexpr DigitTables kTables = makeDigitTables();

Word loadWord(const char* in) {
    Word word;
    std::memcpy(&word, in, sizeof word);
    return word;
}

void storeWord(Word word, char* out) {
    std::memcpy(out, &word, sizeof word);
}

Word pairAt(const char* table, std::uint32_t index) {
    std::uint16_t pair;
    std::memcpy(&pair, table + 2 * index, sizeof pair);
    return pair;
}

// Bit i set where byte i of word is NUL. Exact, unlike the usual
// haszero trick: no byte's borrow reaches the next.
unsigned nulBits(Word word) {
    const Word nulHighBits = ~(((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
    return static_cast<unsigned>((nulHighBits >> 7) * kGatherBytes >> 56);
}

// The first n bytes of word (n up to 8), then spaces.
Word keepBytes(Word word, std::size_t n) {
    const Word kept = kTables.lowBytes[n];
    return (word & kept) | (kSpaces & ~kept);
}

std::size_t bytesFrom(std::size_t length, std::size_t at) {
    return std::min<std::size_t>(length - std::min(length, at), 8);
}

// fixLen(fixStr(description), 18) into out[0, 18): three overlapping words
// and no branch on where the NUL falls.
void writeDescription(const char* description, char* out) {
    const Word first = loadWord(description);
    const Word second = loadWord(description + 8);
    const Word last = loadWord(description + kDescriptionSize - 8);
    const unsigned nuls = nulBits(first) | nulBits(second) << 8 |
                          nulBits(last) << (kDescriptionSize - 8) | 1U << kDescriptionSize;
    const auto length = static_cast<std::size_t>(std::countr_zero(nuls));
    const Word notAvailable = loadWord("N/A     ");
    storeWord(length == 0 ? notAvailable : keepBytes(first, bytesFrom(length, 0)), out);
    storeWord(keepBytes(second, bytesFrom(length, 8)), out + 8);
    storeWord(keepBytes(last, bytesFrom(length, kDescriptionSize - 8)), out + kDescriptionSize - 8);
}

// The offset is 3091 to 68626: four or five decimal digits, left-aligned.
Word decimalWord(std::uint32_t offset) {
    const std::uint32_t top = offset / kFiveDecimalDigits;
    const std::uint32_t rest = offset % kFiveDecimalDigits;
    const Word five = ('0' + top) | pairAt(kTables.decimalPairs, rest / 100) << 8 |
                      pairAt(kTables.decimalPairs, rest % 100) << 24 | (kSpaces << 40);
    const Word four = five >> 8 | kSpaces << 56;
    return top == 0 ? four : five;
}

// Three or five hexadecimal digits (0C13 to 10C12), which the leading zero
// of cHex makes four or six.
Word hexWord(std::uint32_t offset) {
    const Word digits = pairAt(kTables.hexPairs, offset >> 8 & 0xFF) |
                        pairAt(kTables.hexPairs, offset & 0xFF) << 16;
    const Word six = Word{'0'} | Word{'1'} << 8 | digits << 16 | kSpaces << 48;
    const Word four = digits | kSpaces << 32;
    return offset >= kFiveHexDigits ? six : four;
}

// Columns 18 to 42 of the row.
void writeOffsets(std::uint16_t word, char* out) {
    const std::uint32_t offset = std::uint32_t{word} + static_cast<std::uint32_t>(kOffsetBase);
    std::memcpy(out + kDescriptionFieldWidth, kBlankRow, kCodeRowLength - kDescriptionFieldWidth);
    storeWord(decimalWord(offset), out + kDecimalColumn);
    storeWord(hexWord(offset), out + kHexColumn);
}

std::uint16_t codeWordAt(const char* record) {
    const auto low = static_cast<std::uint8_t>(record[kCodeWordOffset]);
    const auto high = static_cast<std::uint8_t>(record[kCodeWordOffset + 1]);
    return static_cast<std::uint16_t>(low | high << 8);
}

void writeRow(const char* record, char* out) {
    writeDescription(record + kDescriptionOffset, out);
    writeOffsets(codeWordAt(record), out);
}

} // namespace

std::uint16_t codeWordOf(std::span<const char, kRecordSize> record) {
    return codeWordAt(record.data());
}

DescriptionField descriptionFieldOf(std::span<const char, kRecordSize> record) {
    DescriptionField field;
    writeDescription(record.data() + kDescriptionOffset, field.data());
    return field;
}

void writeCodeRow(const DescriptionField& description, std::uint16_t word, char* out) {
    std::memcpy(out, description.data(), description.size());
    writeOffsets(word, out);
}

void writeCodeRow(std::span<const char, kRecordSize> record, char* out) {
    writeRow(record.data(), out);
}

char* writeNumberedRows(std::span<const char> records, RowNumber& number, char* out) {
    const char* const end = records.data() + records.size() / kRecordSize * kRecordSize;
    for (const char* record = records.data(); record != end; record += kRecordSize) {
        out += number.write(out);
        writeRow(record, out);
        std::memcpy(out + kCodeRowLength, "\r\n", 2);
        out += kCodeRowLength + 2;
        number.next();
    }
    return out;
}

} // namespace tmb

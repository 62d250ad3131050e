#include "CodeRowFormat.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tmb {

namespace {

// Fields are put together in 64-bit words, byte 0 first in memory.
static_assert(std::endian::native == std::endian::little);
using Word = std::uint64_t;

constexpr Word kSpaces = 0x2020202020202020;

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
    return tables;
}

constexpr DigitTables kTables = makeDigitTables();

void storeWord(Word word, char* out) {
    std::memcpy(out, &word, sizeof word);
}

Word pairAt(const char* table, std::uint32_t index) {
    std::uint16_t pair;
    std::memcpy(&pair, table + 2 * index, sizeof pair);
    return pair;
}

#if defined(__SSE2__)

// fixLen(fixStr(description), 18) into out[0, 18): bytes 0 to 15 and 2 to
// 17 as two vectors, kept up to the first NUL and spaces after it, with no
// branch on where it falls. Every target (x86-64) has SSE2.
[[gnu::always_inline]] inline void writeDescription(const char* description, char* out) {
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(description));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(description + 2));
    const __m128i zero = _mm_setzero_si128();
    const auto frontNuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(front, zero)));
    const auto backNuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(back, zero)));
    const int length = std::countr_zero(frontNuls | backNuls << 2 | 1U << kDescriptionSize);
    const __m128i lengths = _mm_set1_epi8(static_cast<char>(length));
    const __m128i spaces = _mm_set1_epi8(' ');
    const auto keep = [&](__m128i bytes, __m128i kept) {
        return _mm_or_si128(_mm_and_si128(kept, bytes), _mm_andnot_si128(kept, spaces));
    };
    const __m128i frontAt = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i backAt = _mm_setr_epi8(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17);
    const __m128i notAvailable = _mm_setr_epi8('N', '/', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                               ' ', ' ', ' ', ' ', ' ', ' ');
    const __m128i empty = _mm_cmpeq_epi8(lengths, zero);
    const __m128i frontField = keep(front, _mm_cmplt_epi8(frontAt, lengths));
    // The back first: the front alone holds "N/A" where the two overlap.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2),
                     keep(back, _mm_cmplt_epi8(backAt, lengths)));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out),
        _mm_or_si128(_mm_and_si128(empty, notAvailable), _mm_andnot_si128(empty, frontField)));
}

#else

constexpr Word kOnes = 0x0101010101010101;
constexpr Word kHighBits = 0x8080808080808080;

Word loadWord(const char* in) {
    Word word;
    std::memcpy(&word, in, sizeof word);
    return word;
}

// All ones in each byte of word before its first NUL (all of them when it
// has none), zero from it on. The zero test may mark bytes after the first
// NUL too, but never one before it, so its lowest mark is exact.
Word bytesBeforeNul(Word word) {
    const Word nulHighBits = (word - kOnes) & ~word & kHighBits;
    return ((nulHighBits & (~nulHighBits + 1)) >> 7) - 1;
}

// All ones when the top byte of kept is kept, else zero.
Word whenTopKept(Word kept) {
    return static_cast<Word>(static_cast<std::int64_t>(kept) >> 63);
}

// The bytes of word where kept is set, spaces elsewhere.
Word keepOrSpace(Word word, Word kept) {
    return ((word ^ kSpaces) & kept) ^ kSpaces;
}

// fixLen(fixStr(description), 18) into out[0, 18), for processors without
// SSE2: three overlapping words (bytes 0 to 7, 8 to 15 and 10 to 17), each
// kept up to the first NUL of the whole field, with no branch on where it
// falls.
[[gnu::always_inline]] inline void writeDescription(const char* description, char* out) {
    constexpr std::size_t kLastWord = kDescriptionSize - 8;
    const Word first = loadWord(description);
    const Word second = loadWord(description + 8);
    const Word last = loadWord(description + kLastWord);
    const Word firstKept = bytesBeforeNul(first);
    const Word secondKept = bytesBeforeNul(second) & whenTopKept(firstKept);
    // The last word counts only when the field's bytes 8 and 9, the second
    // word's first two, are kept.
    const Word lastKept = bytesBeforeNul(last) & whenTopKept(secondKept << 48);
    const Word notAvailable = loadWord("N/A     ");
    storeWord(firstKept == 0 ? notAvailable : keepOrSpace(first, firstKept), out);
    storeWord(keepOrSpace(second, secondKept), out + 8);
    storeWord(keepOrSpace(last, lastKept), out + kLastWord);
}

#endif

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
[[gnu::always_inline]] inline void writeOffsets(std::uint16_t word, char* out) {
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

[[gnu::always_inline]] inline void writeRow(const char* record, char* out) {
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
    // A local copy, which the lines written cannot alias, stays in registers.
    RowNumber next = number;
    const char* const end = records.data() + records.size() / kRecordSize * kRecordSize;
    for (const char* record = records.data(); record != end; record += kRecordSize) {
        out += next.write(out);
        // Counted a whole row ahead: the next line's wide copy of the digits
        // then finds the byte stores of the count done, instead of waiting
        // on them (0.84 of the time to /dev/null, measured in turns).
        next.next();
        writeRow(record, out);
        std::memcpy(out + kCodeRowLength, "\r\n", 2);
        out += kCodeRowLength + 2;
    }
    number = next;
    return out;
}

} // namespace tmb

#pragma once

// The one place where code rows and report lines take their shape. Every
// writer fills a caller's buffer with fixed-width fields, so building a row
// allocates nothing; the results equal what fixStr, fixLen, cHex and Unsigned
// give field by field (tests/extract/CodeRowFormatTest.cpp).

#include "CheatRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tmb {

inline constexpr std::size_t kDescriptionFieldWidth = 18;
// A report line: at least three digits, two spaces, the row, CR LF.
inline constexpr std::size_t kMaxRowNumberDigits = 20;
inline constexpr std::size_t kMaxReportLineLength = kMaxRowNumberDigits + 2 + kCodeRowLength + 2;

using CodeRowBytes = std::array<char, kCodeRowLength>;
using DescriptionField = std::array<char, kDescriptionFieldWidth>;

// The record's code word, read little-endian and taken as unsigned.
std::uint16_t codeWordOf(std::span<const char, kRecordSize> record);

// fixLen(fixStr(description), 18): the bytes up to the first NUL, padded with
// spaces, "N/A" when nothing comes before it, all 18 when there is no NUL.
DescriptionField descriptionFieldOf(std::span<const char, kRecordSize> record);

// A whole row from its description field and the code word.
void writeCodeRow(const DescriptionField& description, std::uint16_t word, char* out);
void writeCodeRow(std::span<const char, kRecordSize> record, char* out);

// Writes number with at least three digits, zero-filled, then two spaces;
// returns how many bytes it wrote (at most kMaxRowNumberDigits + 2).
std::size_t writeRowNumber(std::size_t number, char* out);

} // namespace tmb

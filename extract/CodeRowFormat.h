#pragma once

// The one place where code rows take their shape (report line numbers take
// theirs in RowNumber.h). Every
// writer fills a caller's buffer with fixed-width fields, so building a row
// allocates nothing; the results equal what fixStr, fixLen, cHex and Unsigned
// give field by field (tests/extract/CodeRowFormatTest.cpp).

#include "CheatRecord.h"
#include "RowNumber.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tmb {

inline constexpr std::size_t kDescriptionFieldWidth = 18;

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

// The longest report line: its number as RowNumber writes it, two spaces,
// the row and CR LF.
inline constexpr std::size_t kNumberedRowMaxSize = RowNumber::kWriteSize + 2 + kCodeRowLength + 2;

// One report line per whole record of records, numbered from number on, into
// out, which must have room for kNumberedRowMaxSize bytes per record; the
// rows are the ones writeCodeRow makes. Returns the end of what it wrote.
char* writeNumberedRows(std::span<const char> records, RowNumber& number, char* out);

} // namespace tmb

#pragma once

#include "extract/CheatRecord.h"

#include <span>
#include <string>

namespace tmb::test {

// The code row of a record as the defined helpers make it, field by field:
// fixLen(fixStr(description), 18), four spaces, the decimal offset and
// cHex of its hexadecimal digits, each through fixLen(10), the code word
// taken as unsigned by Unsigned. The formatter must give the same bytes.
std::string definedCodeRow(std::span<const char, kRecordSize> record);

} // namespace tmb::test

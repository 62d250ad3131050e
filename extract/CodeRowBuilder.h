#pragma once

#include "CheatRecord.h"

#include <span>
#include <string>
#include <string_view>

namespace tmb {

// Builds the 43-character code row of one cheat record: description field,
// four spaces, decimal offset, one space, hexadecimal offset. Its buffers are
// reused from row to row, so building a row allocates nothing.
class CodeRowBuilder {
public:
    CodeRowBuilder();

    // The view is valid until the next call.
    std::string_view build(std::span<const char, kRecordSize> record);

private:
    std::string row_;
    std::string field_;
};

} // namespace tmb

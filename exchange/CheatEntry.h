#pragma once

// Every field of a cheat record, as other emulators' cheat files need them:
// the window and the report read only the code word and the description.

#include "extract/CheatRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tmb {

struct CheatEntry {
    bool enabled = true;
    std::uint8_t value = 0;
    std::uint8_t bank = 0;
    std::uint16_t address = 0;
    // The byte that was at bank:address before the code was applied.
    std::uint8_t previous = 0;
    // Code page bytes up to the first NUL of bytes 8 to 27.
    std::string description;
};

CheatEntry readCheatEntry(std::span<const char, kRecordSize> record);
// The same into entry, whose description keeps its storage from one record
// to the next.
void readCheatEntry(std::span<const char, kRecordSize> record, CheatEntry& entry);

// Byte 0 is the switched-off flag or 0, bytes 6 and 7 are 0, and the
// description is followed by NULs; a description longer than the window's 18
// bytes is cut there.
void writeCheatRecord(const CheatEntry& entry, std::span<char, kRecordSize> record);

} // namespace tmb

#pragma once

// Every field of a cheat record, as other emulators' cheat files need them:
// the window and the report read only the code word and the description.

#include "extract/CheatRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tmb {

// Byte 0 holds flags; this one marks a code that is switched off.
inline constexpr std::uint8_t kSwitchedOffFlag = 0x04;
inline constexpr std::size_t kPreviousValueOffset = 5;
// Bytes 8 to 27 may hold a description, NUL-terminated; emulators read up
// to all 20 of them.
inline constexpr std::size_t kStoredDescriptionSize = kRecordSize - kDescriptionOffset;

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

// Byte 0 is the switched-off flag or 0, bytes 6 and 7 are 0, and the
// description is followed by NULs; a description longer than the window's 18
// bytes is cut there.
void writeCheatRecord(const CheatEntry& entry, std::span<char, kRecordSize> record);

} // namespace tmb

/*
 * Converts between the bytes of a cheat record and its fields, in both directions.
 */
#include "CheatEntry.h"

#include <algorithm>
#include <cstring>

namespace tmb {

CheatEntry readCheatEntry(std::span<const char, kRecordSize> record) {
    CheatEntry entry;
    readCheatEntry(record, entry);
    return entry;
}

void readCheatEntry(std::span<const char, kRecordSize> record, CheatEntry& entry) {
    const CheatRecord fields = readCheatRecord(record);
    // The other bits of the flags byte are not kept, so reading a record and writing it back
    // clears them.
    entry.enabled = (fields.flags & kSwitchedOffFlag) == 0;
    entry.value = fields.value;
    entry.address = fields.address;
    entry.bank = fields.bank;
    entry.previous = fields.previous;
    entry.description.assign(fields.description);
}

void writeCheatRecord(const CheatEntry& entry, std::span<char, kRecordSize> record) {
    // This leaves NULs after a short description, as the copy below adds none; one that fills the
    // whole field has no NUL after it.
    std::fill(record.begin(), record.end(), '\0');
    record[kFlagsOffset] = static_cast<char>(entry.enabled ? 0 : kSwitchedOffFlag);
    record[kValueOffset] = static_cast<char>(entry.value);
    // Low byte first: address 0x1234 is stored as 0x34, then 0x12.
    record[kAddressOffset] = static_cast<char>(entry.address & 0xFF);
    record[kAddressOffset + 1] = static_cast<char>(entry.address >> 8);
    record[kBankOffset] = static_cast<char>(entry.bank);
    record[kPreviousValueOffset] = static_cast<char>(entry.previous);
    const std::size_t size = std::min(entry.description.size(), kDescriptionSize);
    std::memcpy(record.data() + kDescriptionOffset, entry.description.data(), size);
}

} // namespace tmb

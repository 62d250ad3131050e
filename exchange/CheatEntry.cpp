#include "CheatEntry.h"

#include "state/CheatCode.h"

#include <algorithm>
#include <cstring>

namespace tmb {

namespace {

std::uint8_t byteAt(std::span<const char, kRecordSize> record, std::size_t offset) {
    return static_cast<std::uint8_t>(record[offset]);
}

} // namespace

CheatEntry readCheatEntry(std::span<const char, kRecordSize> record) {
    const char* const description = record.data() + kDescriptionOffset;
    const char* const end = std::find(description, description + kStoredDescriptionSize, '\0');
    CheatEntry entry;
    entry.enabled = (byteAt(record, 0) & kSwitchedOffFlag) == 0;
    entry.value = byteAt(record, kValueOffset);
    entry.address = static_cast<std::uint16_t>(byteAt(record, kAddressOffset) |
                                               byteAt(record, kAddressOffset + 1) << 8);
    entry.bank = byteAt(record, kBankOffset);
    entry.previous = byteAt(record, kPreviousValueOffset);
    entry.description.assign(description, end);
    return entry;
}

void writeCheatRecord(const CheatEntry& entry, std::span<char, kRecordSize> record) {
    std::fill(record.begin(), record.end(), '\0');
    record[0] = static_cast<char>(entry.enabled ? 0 : kSwitchedOffFlag);
    record[kValueOffset] = static_cast<char>(entry.value);
    record[kAddressOffset] = static_cast<char>(entry.address & 0xFF);
    record[kAddressOffset + 1] = static_cast<char>(entry.address >> 8);
    record[kBankOffset] = static_cast<char>(entry.bank);
    record[kPreviousValueOffset] = static_cast<char>(entry.previous);
    const std::size_t size = std::min(entry.description.size(), kDescriptionSize);
    std::memcpy(record.data() + kDescriptionOffset, entry.description.data(), size);
}

} // namespace tmb

#pragma once

// A cheat file is a sequence of 28-byte records with no header. Every room
// that needs a field of a record reads it here.
//
//   byte 0      flags (kSwitchedOffFlag marks a code that is switched off)
//   byte 1      the value to put
//   bytes 2, 3  the address within the bank, low byte first (the code word)
//   byte 4      the bank
//   byte 5      the byte that was there before the code was applied
//   bytes 6, 7  unused
//   bytes 8-27  the description, NUL-terminated, in the cheat file's code page

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tmb {

inline constexpr std::size_t kRecordSize = 28;
inline constexpr std::size_t kFlagsOffset = 0;
inline constexpr std::size_t kValueOffset = 1;
inline constexpr std::size_t kCodeWordOffset = 2;
inline constexpr std::size_t kAddressOffset = kCodeWordOffset;
inline constexpr std::size_t kBankOffset = 4;
inline constexpr std::size_t kPreviousValueOffset = 5;
inline constexpr std::size_t kDescriptionOffset = 8;
// The window and the report show 18 bytes of the description; emulators
// read up to all 20 that the record holds.
inline constexpr std::size_t kDescriptionSize = 18;
inline constexpr std::size_t kStoredDescriptionSize = kRecordSize - kDescriptionOffset;

inline constexpr std::uint8_t kSwitchedOffFlag = 0x04;

// Added to the unsigned code word to give a code's offset.
inline constexpr std::int64_t kOffsetBase = 3091;

// Every code row is this long: 18 + 4 + 10 + 1 + 10 characters.
inline constexpr std::size_t kCodeRowLength = 43;

struct CheatRecord {
    std::uint8_t flags = 0;
    std::uint8_t value = 0;
    std::uint16_t address = 0;
    std::uint8_t bank = 0;
    std::uint8_t previous = 0;
    // The stored description up to its first NUL, all 20 bytes when there
    // is none; it views the record's bytes.
    std::string_view description;
};

inline CheatRecord readCheatRecord(std::span<const char, kRecordSize> record) {
    const auto byteAt = [record](std::size_t offset) {
        return static_cast<std::uint8_t>(record[offset]);
    };
    const std::string_view stored(record.data() + kDescriptionOffset, kStoredDescriptionSize);
    return {byteAt(kFlagsOffset),
            byteAt(kValueOffset),
            static_cast<std::uint16_t>(byteAt(kAddressOffset) | byteAt(kAddressOffset + 1) << 8),
            byteAt(kBankOffset),
            byteAt(kPreviousValueOffset),
            stored.substr(0, stored.find('\0'))};
}

} // namespace tmb

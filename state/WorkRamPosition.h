#pragma once

#include <cstdint>
#include <optional>

namespace tmb {

// Work RAM is 128 KiB: banks 7E and 7F, 64 KiB each.
inline constexpr std::uint32_t kWorkRamSize = 131072;

// Where a code's bank and address land in work RAM, counted from its first
// byte: bank 7E, bank 7F, or the low mirror of its first 8 KiB (addresses
// below 2000 in banks 00-3F and 80-BF). Nothing for every other bank and
// address: cartridge save RAM, ROM and registers are no part of it.
std::optional<std::uint32_t> workRamIndex(std::uint8_t bank, std::uint16_t address);

} // namespace tmb

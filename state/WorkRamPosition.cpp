/*
 * Translates a bank and address into an offset from work RAM's first byte, or into nothing when
 * they lie elsewhere.
 */
#include "WorkRamPosition.h"

namespace tmb {

namespace {

constexpr std::uint32_t kBankSize = 65536;
constexpr std::uint16_t kLowMirrorEnd = 0x2000;

bool isLowMirrorBank(std::uint8_t bank) {
    return bank <= 0x3F || (bank >= 0x80 && bank <= 0xBF);
}

} // namespace

std::optional<std::uint32_t> workRamIndex(std::uint8_t bank, std::uint16_t address) {
    if (bank == 0x7E) {
        return address;
    }
    if (bank == 0x7F) {
        // 7F:0010 gives 65536 + 16 = 65552, and 7F:FFFF gives 131071, the last index.
        return kBankSize + address;
    }
    // 00:1FFF gives 8191, while 00:2000 gives nothing.
    if (isLowMirrorBank(bank) && address < kLowMirrorEnd) {
        return address;
    }
    return std::nullopt;
}

} // namespace tmb

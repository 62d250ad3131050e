#include "CheatCode.h"

namespace tmb {

namespace {

std::uint8_t byteAt(std::span<const char, kRecordSize> record, std::size_t offset) {
    return static_cast<std::uint8_t>(record[offset]);
}

} // namespace

CheatCode readCheatCode(std::span<const char, kRecordSize> record, std::size_t number) {
    CheatCode code;
    code.number = number;
    code.value = byteAt(record, kValueOffset);
    code.bank = byteAt(record, kBankOffset);
    code.address = static_cast<std::uint16_t>(byteAt(record, kAddressOffset) |
                                              byteAt(record, kAddressOffset + 1) << 8);
    const std::string_view description(record.data() + kDescriptionOffset, kDescriptionSize);
    code.description = description.substr(0, description.find('\0'));
    return code;
}

} // namespace tmb

/*
 * Turns one raw record into a code; the description stays a view, so the record's bytes must
 * outlive the result.
 */
#include "CheatCode.h"

namespace tmb {

CheatCode readCheatCode(std::span<const char, kRecordSize> record, std::size_t number) {
    const CheatRecord fields = readCheatRecord(record);
    CheatCode code;
    code.number = number;
    code.value = fields.value;
    code.bank = fields.bank;
    code.address = fields.address;
    code.description = fields.description.substr(0, kDescriptionSize);
    return code;
}

} // namespace tmb

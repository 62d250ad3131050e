/*
 * Compares a code's value with the state's byte it would change; a code outside work RAM keeps
 * byte 0 and OutsideWorkRam.
 */
#include "CodeInState.h"

namespace tmb {

CodeInState inspectCode(const CheatCode& code, const SaveState& state) {
    CodeInState result;
    result.code = code;
    result.workRamIndex = workRamIndex(code.bank, code.address);
    if (result.workRamIndex) {
        result.byteNow = state.workRamByte(*result.workRamIndex);
        result.status = result.byteNow == code.value ? CodeStatus::Same : CodeStatus::Differs;
    }
    return result;
}

} // namespace tmb

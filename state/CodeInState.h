#pragma once

#include "CheatCode.h"
#include "SaveState.h"

#include <cstdint>
#include <optional>

namespace tmb {

enum class CodeStatus { Same, Differs, OutsideWorkRam };

// A code against the byte of a save state that it would change.
struct CodeInState {
    CheatCode code;
    // Nothing when the code lies outside work RAM.
    std::optional<std::uint32_t> workRamIndex;
    // The state's byte at that position; 0 outside work RAM.
    std::uint8_t byteNow = 0;
    CodeStatus status = CodeStatus::OutsideWorkRam;
};

CodeInState inspectCode(const CheatCode& code, const SaveState& state);

} // namespace tmb

#pragma once

// The companion's save-state modes: cheat file -> codes (CheatCode.h) ->
// their positions in work RAM (WorkRamPosition.h) -> the byte of the state
// there (CodeInState.h) or a patched copy of the state (ApplyCodes.h).

#include "WorkRamPosition.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tmb {

// Every save state begins with this text and three characters of version,
// 26 bytes in all.
inline constexpr std::string_view kStateSignature = "ZSNES Save State File V";
// Work RAM follows the signature and 3065 bytes of other machine state; the
// offset of a code row is this position plus the code word.
inline constexpr std::size_t kWorkRamStart = 3091;
inline constexpr std::size_t kMinStateSize = kWorkRamStart + kWorkRamSize;

// The bytes of a save state, checked to begin with the signature and to hold
// work RAM whole, so that every work RAM byte lies inside them. They may be
// the whole file or only its first kMinStateSize bytes, when the rest is
// read as it is copied.
class SaveState {
public:
    // The state, or nothing and fault set to why the bytes are none.
    static std::optional<SaveState> check(std::span<const char> bytes, std::string& fault);

    std::span<const char> bytes() const { return bytes_; }
    std::span<const char> workRam() const { return bytes_.subspan(kWorkRamStart, kWorkRamSize); }
    // index is below kWorkRamSize, as workRamIndex gives it.
    std::uint8_t workRamByte(std::uint32_t index) const;

private:
    explicit SaveState(std::span<const char> bytes) : bytes_(bytes) {}

    std::span<const char> bytes_;
};

// Where a work RAM byte stands in the state file.
constexpr std::size_t statePosition(std::uint32_t workRamIndex) {
    return kWorkRamStart + workRamIndex;
}

} // namespace tmb

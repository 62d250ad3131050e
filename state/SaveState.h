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

// The bytes of a save state and where its work RAM starts in them, which
// hold work RAM whole, so that every work RAM byte lies inside them. For the
// signed state above they may be the whole file or only its first
// kMinStateSize bytes, when the rest is read as it is copied; for the other
// kinds (StateUnwrap.h) they are the uncompressed stream.
class SaveState {
public:
    // The signed state, or nothing and fault set to why the bytes are none.
    static std::optional<SaveState> check(std::span<const char> bytes, std::string& fault);
    // A state whose work RAM, found by its kind's reader, lies whole in bytes
    // from workRamStart on.
    static SaveState withWorkRamAt(std::span<const char> bytes, std::size_t workRamStart);

    std::span<const char> bytes() const { return bytes_; }
    std::size_t workRamStart() const { return workRamStart_; }
    std::span<const char> workRam() const { return bytes_.subspan(workRamStart_, kWorkRamSize); }
    // Where a work RAM byte stands in bytes(); index is below kWorkRamSize,
    // as workRamIndex gives it.
    std::size_t statePosition(std::uint32_t index) const { return workRamStart_ + index; }
    std::uint8_t workRamByte(std::uint32_t index) const;

private:
    SaveState(std::span<const char> bytes, std::size_t workRamStart)
        : bytes_(bytes), workRamStart_(workRamStart) {}

    std::span<const char> bytes_;
    std::size_t workRamStart_;
};

} // namespace tmb

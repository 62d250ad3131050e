/*
 * Admits a byte span as a state only when 131072 bytes of work RAM fit behind the start position,
 * which is what lets the accessors go without bounds checks; the span is viewed, not copied, so
 * its owner must outlive the state.
 */
#include "SaveState.h"

#include "ByteFields.h"
#include "text/Digits.h"

#include <stdexcept>

namespace tmb {

std::optional<SaveState> SaveState::check(std::span<const char> bytes, std::string& fault) {
    if (!beginsWith(bytes, kStateSignature)) {
        fault = "it does not begin with \"" + std::string(kStateSignature) + "\"";
        return std::nullopt;
    }
    // The least length is 3091 + 131072 = 134163, so 134162 bytes are refused.
    if (bytes.size() < kMinStateSize) {
        fault = "it is " + decimal(bytes.size()) + " bytes long, and work RAM needs the first " +
                decimal(kMinStateSize);
        return std::nullopt;
    }
    return SaveState(bytes, kWorkRamStart);
}

SaveState SaveState::withWorkRamAt(std::span<const char> bytes, std::size_t workRamStart) {
    // The start is compared first, as the unsigned subtraction would wrap round for a start past
    // the end.
    if (workRamStart > bytes.size() || bytes.size() - workRamStart < kWorkRamSize) {
        throw std::out_of_range("work RAM lies past the state's end");
    }
    return SaveState(bytes, workRamStart);
}

std::uint8_t SaveState::workRamByte(std::uint32_t index) const {
    return static_cast<std::uint8_t>(bytes_[statePosition(index)]);
}

} // namespace tmb

#include "StateBytes.h"

#include "support/CheatBytes.h"

namespace tmb::test {

namespace {

constexpr std::size_t kSignatureAndVersionSize = 26;
constexpr std::size_t kWorkRamStart = 3091;
constexpr std::size_t kWorkRamSize = 131072;

} // namespace

std::uint8_t markedWorkRamByte(std::size_t index) {
    return static_cast<std::uint8_t>(index ^ (index >> 8) ^ (index >> 16) * 0x5A);
}

std::string saveState(std::size_t tailSize, std::string_view version) {
    std::string state = "ZSNES Save State File V" + std::string(version);
    state.resize(kSignatureAndVersionSize, ' ');
    for (std::size_t i = state.size(); i < kWorkRamStart; ++i) {
        state += static_cast<char>(0xC0 | (i & 0x0F));
    }
    for (std::size_t i = 0; i < kWorkRamSize; ++i) {
        state += static_cast<char>(markedWorkRamByte(i));
    }
    for (std::size_t i = 0; i < tailSize; ++i) {
        state += static_cast<char>(0xE0 | (i & 0x0F));
    }
    return state;
}

std::string cheatCode(std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                      std::string_view description) {
    std::string record = cheatRecord(address, description);
    record[1] = static_cast<char>(value);
    record[4] = static_cast<char>(bank);
    return record;
}

ChangedBytes changedBytes(std::string_view before, std::string_view after) {
    ChangedBytes result;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            result[i] = static_cast<std::uint8_t>(after[i]);
        }
    }
    return result;
}

} // namespace tmb::test

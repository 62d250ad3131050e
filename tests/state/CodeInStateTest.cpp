/*
 * Inspects single codes against a marked save state and checks the work RAM index, the byte there
 * now and the status. The table covers a differing byte, an equal one, a mirror bank and a bank
 * outside work RAM.
 */
#include "state/CodeInState.h"

#include "StateBytes.h"

#include <gtest/gtest.h>

namespace tmb {
namespace {

TEST(CodeInStateTest, ComparesTheCodeWithTheStateByteAtItsPosition) {
    const std::string bytes = test::saveState();
    std::string fault;
    const auto state = SaveState::check(bytes, fault);
    ASSERT_TRUE(state.has_value());
    const std::uint8_t at1234 = test::markedWorkRamByte(0x1234);
    const std::uint8_t at7F0010 = test::markedWorkRamByte(0x10010);
    // Differs is off by just one: the byte at 0x1234 is 0x34 ^ 0x12 = 0x26, and the code holds
    // 0x27. In Outside the code's value 0 equals byteNow, yet the status must not be Same.
    const struct {
        const char* name;
        CheatCode code;
        std::optional<std::uint32_t> index;
        std::uint8_t byteNow;
        CodeStatus status;
    } cases[] = {
        {"Differs",
         {1, static_cast<std::uint8_t>(at1234 + 1), 0x7E, 0x1234, ""},
         0x1234,
         at1234,
         CodeStatus::Differs},
        {"Same", {2, at7F0010, 0x7F, 0x0010, ""}, 0x10010, at7F0010, CodeStatus::Same},
        {"Mirror", {3, at1234, 0x80, 0x1234, ""}, 0x1234, at1234, CodeStatus::Same},
        {"Outside", {4, 0x00, 0x70, 0x1234, ""}, std::nullopt, 0, CodeStatus::OutsideWorkRam},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inState = inspectCode(c.code, *state);
        EXPECT_EQ(inState.code.number, c.code.number);
        EXPECT_EQ(inState.workRamIndex, c.index);
        EXPECT_EQ(inState.byteNow, c.byteNow);
        EXPECT_EQ(inState.status, c.status);
    }
}

} // namespace
} // namespace tmb

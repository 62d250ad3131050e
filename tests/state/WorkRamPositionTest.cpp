/*
 * Checks that workRamIndex maps a bank and address to the right byte of work RAM, or to none, by
 * adding kWorkRamStart and comparing with positions written out in a table.
 */
#include "state/WorkRamPosition.h"

#include "state/SaveState.h"

#include <gtest/gtest.h>

namespace tmb {
namespace {

// 0 can stand for none because the lowest real position is 3091.
struct PositionCase {
    const char* name;
    std::uint8_t bank;
    std::uint16_t address;
    // The position in the state file; 0 for none.
    std::size_t position;
};

TEST(WorkRamPositionTest, BankAndAddressGiveThePositionInTheState) {
    // Banks 7E and 7F hold 65536 bytes each, so 7F:1234 is at 3091 + 65536 + 0x1234. Banks 00 to
    // 3F and 80 to BF mirror only the first 0x2000 bytes, hence the cases on both sides of 1FFF.
    const PositionCase cases[] = {
        {"Bank7EStart", 0x7E, 0x0000, 3091},
        {"Bank7E", 0x7E, 0x1234, 3091 + 0x1234},
        {"Bank7EEnd", 0x7E, 0xFFFF, 3091 + 0xFFFF},
        {"Bank7FStart", 0x7F, 0x0000, 3091 + 65536},
        {"Bank7F", 0x7F, 0x1234, 3091 + 65536 + 0x1234},
        {"Bank7FEndIsTheLastByte", 0x7F, 0xFFFF, 3091 + 131071},
        {"LowMirrorBank00", 0x00, 0x0100, 3091 + 0x0100},
        {"LowMirrorBank00Last", 0x00, 0x1FFF, 3091 + 0x1FFF},
        {"Bank00At2000IsARegister", 0x00, 0x2000, 0},
        {"LowMirrorBank3F", 0x3F, 0x1FFF, 3091 + 0x1FFF},
        {"Bank40IsNoMirror", 0x40, 0x0000, 0},
        {"LowMirrorBank80", 0x80, 0x1234, 3091 + 0x1234},
        {"Bank80At2000IsARegister", 0x80, 0x2000, 0},
        {"LowMirrorBankBF", 0xBF, 0x0000, 3091},
        {"BankC0IsNoMirror", 0xC0, 0x0000, 0},
        {"Bank70IsSaveRam", 0x70, 0x0000, 0},
        {"Bank7DIsRom", 0x7D, 0x1234, 0},
        {"BankFF", 0xFF, 0xFFFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto index = workRamIndex(c.bank, c.address);
        ASSERT_EQ(index.has_value(), c.position != 0);
        if (index) {
            EXPECT_LT(*index, kWorkRamSize);
            EXPECT_EQ(kWorkRamStart + *index, c.position);
        }
    }
}

} // namespace
} // namespace tmb

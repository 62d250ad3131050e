/*
 * Applies cheat files to a marked save state and checks the patched copy in two ways: the
 * positions that changed, and the summary's four counts. The fixture checks its own state bytes,
 * then passes the result with the cheat file and an optional selection to applyCodes. Expected
 * positions are 3091, where work RAM starts, plus the index that bank and address give.
 */
#include "state/ApplyCodes.h"

#include "StateBytes.h"

#include <gtest/gtest.h>

namespace tmb {
namespace {

using test::ChangedBytes;
using test::cheatCode;
using test::markedWorkRamByte;

std::optional<CodeSelection> select(const char* text) {
    std::string error;
    return CodeSelection::parse(text, error);
}

std::uint8_t other(std::uint8_t byte) {
    // Flipping all bits never gives the same byte back, so a code with this value must show as a
    // change.
    return static_cast<std::uint8_t>(byte ^ 0xFF);
}

class ApplyCodesTest : public testing::Test {
protected:
    PatchedState apply(const std::string& cheatFile,
                       const std::optional<CodeSelection>& selection = std::nullopt) {
        std::string fault;
        const auto state = SaveState::check(original, fault);
        EXPECT_TRUE(state.has_value()) << fault;
        return applyCodes(*state, cheatFile, selection);
    }

    const std::string original = test::saveState();
};

TEST_F(ApplyCodesTest, EachCodeInWorkRamPutsItsValueAndNothingElseChanges) {
    // Bank 7E starts at index 0 and 7F at 0x10000, so 7F:FFFF lands on 0x1FFFF. Bank 00 mirrors
    // work RAM up to 1FFF, so 00:2000 is outside, as is bank 70. The trailing "tail" is too short
    // for a record and is not counted.
    const std::string cheatFile =
        cheatCode(other(markedWorkRamByte(0x1234)), 0x7E, 0x1234, "7E") +
        cheatCode(other(markedWorkRamByte(0x1FFFF)), 0x7F, 0xFFFF, "7F end") +
        cheatCode(other(markedWorkRamByte(0x1FFF)), 0x00, 0x1FFF, "Mirror 00") +
        cheatCode(0x42, 0x00, 0x2000, "Register") +
        cheatCode(other(markedWorkRamByte(0x0100)), 0x80, 0x0100, "Mirror 80") +
        cheatCode(0x42, 0x70, 0x0000, "Save RAM") +
        cheatCode(markedWorkRamByte(0x0000), 0x7E, 0x0000, "Equal") + "tail";
    const auto patched = apply(cheatFile);
    EXPECT_EQ(patched.bytes.size(), original.size());
    EXPECT_EQ(test::changedBytes(original, patched.bytes),
              (ChangedBytes{{3091 + 0x0100, other(markedWorkRamByte(0x0100))},
                            {3091 + 0x1234, other(markedWorkRamByte(0x1234))},
                            {3091 + 0x1FFF, other(markedWorkRamByte(0x1FFF))},
                            {3091 + 0x1FFFF, other(markedWorkRamByte(0x1FFFF))}}));
    EXPECT_EQ(patched.summary, (ApplySummary{4, 1, 2, 0}));
}

TEST_F(ApplyCodesTest, TheLaterCodeWinsAndDoubleWritesAreCounted) {
    const std::string cheatFile = cheatCode(0x01, 0x7E, 0x0010, "first") +
                                  cheatCode(0x02, 0x00, 0x0010, "mirror, second") +
                                  cheatCode(0x03, 0x80, 0x0010, "mirror, third") +
                                  cheatCode(0x04, 0x7F, 0x0010, "other bank") +
                                  cheatCode(0x05, 0x7F, 0x0010, "other bank again");
    const auto patched = apply(cheatFile);
    EXPECT_EQ(test::changedBytes(original, patched.bytes),
              (ChangedBytes{{3091 + 0x0010, 0x03}, {3091 + 0x10010, 0x05}}));
    // The last count is of positions, not of extra writes: 0x0010 is written three times and
    // 0x10010 twice, which gives 2, not 3.
    EXPECT_EQ(patched.summary, (ApplySummary{5, 0, 0, 2}));
}

TEST_F(ApplyCodesTest, OnlyTheSelectedCodesCount) {
    // Codes 1 and 4 equal the bytes already there, so counting either would raise the second count
    // above 0. Code 2 uses 0x22 because 0x02 is the marked byte at index 2.
    const std::string cheatFile =
        cheatCode(0x01, 0x7E, 0x0001, "1") + cheatCode(0x22, 0x7E, 0x0002, "2") +
        cheatCode(0x03, 0x70, 0x0003, "3") + cheatCode(0x04, 0x7E, 0x0004, "4") +
        cheatCode(0x05, 0x7E, 0x0001, "5, same as 1");
    const auto patched = apply(cheatFile, select("2-3,5"));
    EXPECT_EQ(test::changedBytes(original, patched.bytes),
              (ChangedBytes{{3091 + 0x0001, 0x05}, {3091 + 0x0002, 0x22}}));
    EXPECT_EQ(patched.summary, (ApplySummary{2, 0, 1, 0}));
}

TEST_F(ApplyCodesTest, NoWholeRecordGivesAnUnchangedCopy) {
    const auto patched = apply("short");
    EXPECT_EQ(patched.bytes, original);
    EXPECT_EQ(patched.summary, (ApplySummary{0, 0, 0, 0}));
}

} // namespace
} // namespace tmb

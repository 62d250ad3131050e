// The save-state modes read both files a piece at a time: codes chosen by
// number in any piece, a state whose tail spans several pieces, and files
// that shrink while they are read.

#include "CompanionRun.h"
#include "cli/StateInputs.h"
#include "state/StateBytes.h"
#include "support/StringSink.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace tmb::test {
namespace {

// The cheat file and the state's tail pass in pieces of this many records.
constexpr std::size_t kPieceRecords = (std::size_t{1} << 20) / kRecordSize;
constexpr std::size_t kCodes = 80000;

std::uint16_t addressOf(std::size_t number) {
    return static_cast<std::uint16_t>(number * 3);
}

// Every code differs from the state's byte; a later code at the same
// position (numbers 65537 on) puts another value than the earlier one.
std::uint8_t valueOf(std::size_t number) {
    return markedWorkRamByte(addressOf(number)) ^ (number <= 65536 ? 0xFF : 0x0F);
}

std::string manyCodes() {
    std::string bytes;
    for (std::size_t number = 1; number <= kCodes; ++number) {
        bytes +=
            cheatCode(valueOf(number), 0x7E, addressOf(number), "Code " + std::to_string(number));
    }
    return bytes;
}

// Work RAM, then a tail of over two pieces in which a byte out of place shows.
std::string largeState() {
    std::string state = saveState(0);
    std::mt19937 bytes(1);
    for (std::size_t i = 0; i < 5 * kPieceRecords * kRecordSize / 2; ++i) {
        state += static_cast<char>(bytes());
    }
    return state;
}

class CompanionStateStreamTest : public testing::Test {
protected:
    CommandLine commandLine(const std::filesystem::path& state) const {
        CommandLine result;
        result.cheatFile = cheat;
        result.showState = state;
        return result;
    }

    TempDir dir;
    const std::string stateBytes = largeState();
    const std::filesystem::path state = dir.write("game.zst", stateBytes);
    const std::filesystem::path cheat = dir.write("game.cht", manyCodes() + "tail");
};

TEST_F(CompanionStateStreamTest, CodesInEveryPieceReachTheStateAndItsWholeTail) {
    const auto patched = dir / "patched.zst";
    const auto apply = runCompanion(dir, {"--apply-to", state, "-o", patched, cheat});
    EXPECT_EQ(apply.status, 0);
    EXPECT_EQ(apply.err, "tallowmerebrook-cli: wrote \"" + pathText(patched) +
                             "\": 80000 codes applied, 0 already equal, 0 outside work RAM, "
                             "14464 positions written twice" +
                             kTextLineEnd);
    const auto bytes = readBytes(patched);
    ChangedBytes expected;
    for (std::size_t number = 1; number <= kCodes; ++number) {
        expected[3091 + addressOf(number)] = valueOf(number);
    }
    EXPECT_EQ(bytes.size(), stateBytes.size());
    EXPECT_EQ(changedBytes(stateBytes, bytes), expected);

    // The first and last code and those on each side of a piece's end.
    const std::string codes = "1,37449-37450,74898-74899,80000";
    const auto show = runCompanion(dir, {"--show-state", patched, "--codes", codes, cheat});
    EXPECT_EQ(show.status, 0);
    std::string expectedLines;
    for (const char* line : {"No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus",
                             "001\tCode 1\t7E:0003\t0xC16\t0C\tFC\tdiffers",
                             "37449\tCode 37449\t7E:B6DB\t0xC2EE\t92\t92\tsame",
                             "37450\tCode 37450\t7E:B6DE\t0xC2F1\t97\t97\tsame",
                             "74898\tCode 74898\t7E:6DB6\t0x79C9\tD4\tD4\tsame",
                             "74899\tCode 74899\t7E:6DB9\t0x79CC\tDB\tDB\tsame",
                             "80000\tCode 80000\t7E:A980\t0xB593\t26\t26\tsame"}) {
        expectedLines += line + kTextLineEnd;
    }
    EXPECT_EQ(show.out, expectedLines);

    const auto some =
        runCompanion(dir, {"--apply-to", state, "-o", patched, "--codes", codes, cheat});
    EXPECT_EQ(some.status, 0);
    EXPECT_EQ(changedBytes(stateBytes, readBytes(patched)), (ChangedBytes{{0xC16, 0xFC},
                                                                          {0xC2EE, 0x92},
                                                                          {0xC2F1, 0x97},
                                                                          {0x79C9, 0xD4},
                                                                          {0x79CC, 0xDB},
                                                                          {0xB593, 0x26}}));
}

// The number of codes is taken from the length when the file is opened.
TEST_F(CompanionStateStreamTest, ACheatFileThatShrinksFailsInTheNextPiece) {
    StateInputs inputs(state, commandLine(state));
    ASSERT_TRUE(inputs.open());
    std::filesystem::resize_file(cheat, (kPieceRecords + 10) * kRecordSize);
    std::size_t seen = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(inputs.forEachSelectedCode([&seen](const CheatCode&) { ++seen; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tallowmerebrook-cli: The file \"" + pathText(cheat) +
                  "\" could not be read: it became shorter while it was read\n");
    EXPECT_EQ(seen, kPieceRecords);
}

TEST_F(CompanionStateStreamTest, AStateThatShrinksFailsTheCopy) {
    StateInputs inputs(state, commandLine(state));
    ASSERT_TRUE(inputs.open());
    std::filesystem::resize_file(state, stateBytes.size() - 1);
    StringSink sink;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(inputs.copyStateWith(inputs.state().workRam(), sink));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tallowmerebrook-cli: The file \"" + pathText(state) +
                  "\" could not be read: it became shorter while it was read\n");
    EXPECT_EQ(sink.text, stateBytes.substr(0, 134163 + 2 * kPieceRecords * kRecordSize));
}

} // namespace
} // namespace tmb::test

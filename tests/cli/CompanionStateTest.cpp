/*
 * Runs the command-line program's two state modes on real files: --show-state lists cheat codes
 * beside the bytes a save state holds, and --apply-to writes the codes into a new copy of the
 * state. The fixture supplies a state with marked work RAM and a cheat file of six codes, and the
 * tests compare exit status, output text and the positions of changed bytes. Work RAM starts at
 * byte 3091 of the state, so an expected position is 3091 plus the offset in work RAM. Refused
 * runs must exit with 1 and leave the folder's files as they were; a wrong command line exits with
 * 2.
 */
#include "CompanionRun.h"
#include "state/StateBytes.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb::test {
namespace {

const std::string kHeader = "No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus";

// Six codes, one of each kind, at six different positions.
std::string sixCodes() {
    // The arguments are value, bank, address and description. Banks 7E and 7F are the two halves
    // of work RAM, so 7F:0010 is offset 0x10010, and that code takes its value from the state to
    // come out as "same". Banks 00 and 80 mirror the first 0x2000 bytes: 00:1FFF is the last
    // address inside and 00:2000 the first outside. The closing "xx" is too short for a record and
    // must not count as a seventh code.
    return cheatCode(0x63, 0x7E, 0x1234, "Lives") +
           cheatCode(markedWorkRamByte(0x10010), 0x7F, 0x0010, "Tab\there\\") +
           cheatCode(0x00, 0x00, 0x1FFF, "") + cheatCode(0x55, 0x00, 0x2000, "Ctrl\x01\x7F\xE9") +
           cheatCode(0x09, 0x80, 0x0100, "Mirror") + cheatCode(0xAB, 0x70, 0x0000, "Save RAM") +
           "xx";
}

// Ends each text, the last one included, with the platform's line end, so the result can be
// compared with a whole output stream.
std::string lines(std::initializer_list<std::string> texts) {
    std::string result;
    for (const auto& text : texts) {
        result += text + kTextLineEnd;
    }
    return result;
}

std::string message(const std::string& text) {
    return "tallowmerebrook-cli: " + text + kTextLineEnd;
}

class CompanionStateTest : public testing::Test {
protected:
    // Declared before state and cheat, whose initializers write into it.
    TempDir dir;
    const std::filesystem::path state = dir.write("game.zst", saveState());
    const std::filesystem::path cheat = dir.write("game.cht", sixCodes());
};

TEST_F(CompanionStateTest, ShowStateListsEachCodeAgainstTheState) {
    const auto run = runCompanion(dir, {"--show-state", state, cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // 7E:1234 lies at 3091 + 0x1234 = 7751 = 0x1E47. Tab, backslash, 0x01 and 0x7F in a
    // description are written as \x escapes, which keeps the tab-separated columns apart, while
    // 0xE9 passes through as it is. A code outside work RAM leaves Position and Byte empty but
    // still shows its value.
    EXPECT_EQ(run.out, lines({kHeader, "001\tLives\t7E:1234\t0x1E47\t26\t63\tdiffers",
                              "002\tTab\\x09here\\x5C\t7F:0010\t0x10C23\t4A\t4A\tsame",
                              "003\t\t00:1FFF\t0x2C12\tE0\t00\tdiffers",
                              "004\tCtrl\\x01\\x7F\xE9\t00:2000\t\t\t55\toutside work RAM",
                              "005\tMirror\t80:0100\t0xD13\t01\t09\tdiffers",
                              "006\tSave RAM\t70:0000\t\t\tAB\toutside work RAM"}));
}

TEST_F(CompanionStateTest, ShowStateWithCodesListsOnlyThose) {
    const auto run = runCompanion(dir, {"--show-state", state, "--codes", "5,1", cheat});
    EXPECT_EQ(run.status, 0);
    // The list says 5,1, yet the rows come in the order of the file.
    EXPECT_EQ(run.out, lines({kHeader, "001\tLives\t7E:1234\t0x1E47\t26\t63\tdiffers",
                              "005\tMirror\t80:0100\t0xD13\t01\t09\tdiffers"}));
}

TEST_F(CompanionStateTest, ApplyToWritesTheCodesIntoACopyAndLeavesTheStateAlone) {
    const auto patched = dir / "patched.zst";
    const auto apply = runCompanion(dir, {"--apply-to", state, "-o", patched, cheat});
    EXPECT_EQ(apply.status, 0);
    EXPECT_EQ(apply.out, "");
    // Codes 1, 3 and 5 change a byte, code 2 already matches, and codes 4 and 6 lie outside work
    // RAM. Together the first three counts cover all six codes.
    EXPECT_EQ(apply.err, message("wrote \"" + pathText(patched) +
                                 "\": 3 codes applied, 1 already equal, 2 outside work RAM, 0 "
                                 "positions written twice"));
    EXPECT_EQ(readBytes(state), saveState());
    EXPECT_EQ(readBytes(cheat), sixCodes());
    const auto bytes = readBytes(patched);
    EXPECT_EQ(bytes.size(), saveState().size());
    // The keys are positions in the state file. Code 2 is missing here because its value equals
    // the byte already there.
    EXPECT_EQ(changedBytes(saveState(), bytes),
              (ChangedBytes{{0xD13, 0x09}, {0x1E47, 0x63}, {0x2C12, 0x00}}));

    // Listing the patched copy closes the circle: the three codes that differed before now read
    // "same", and the two outside work RAM are unchanged.
    const auto show = runCompanion(dir, {"--show-state", patched, cheat});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out, lines({kHeader, "001\tLives\t7E:1234\t0x1E47\t63\t63\tsame",
                               "002\tTab\\x09here\\x5C\t7F:0010\t0x10C23\t4A\t4A\tsame",
                               "003\t\t00:1FFF\t0x2C12\t00\t00\tsame",
                               "004\tCtrl\\x01\\x7F\xE9\t00:2000\t\t\t55\toutside work RAM",
                               "005\tMirror\t80:0100\t0xD13\t09\t09\tsame",
                               "006\tSave RAM\t70:0000\t\t\tAB\toutside work RAM"}));
}

TEST_F(CompanionStateTest, ApplyToReplacesAnEarlierNewStateWhole) {
    // The filler shares no content with a state, so bytes left over from the earlier file would
    // show in the size or in the changed bytes below.
    const auto patched = dir.write("patched.zst", std::string(300000, 'x'));
    const auto apply =
        runCompanion(dir, {"--apply-to", state, "-o", patched, "--codes", "1", cheat});
    EXPECT_EQ(apply.status, 0);
    EXPECT_EQ(apply.err, message("wrote \"" + pathText(patched) +
                                 "\": 1 code applied, 0 already equal, 0 outside work RAM, 0 "
                                 "positions written twice"));
    const auto bytes = readBytes(patched);
    EXPECT_EQ(bytes.size(), saveState().size());
    EXPECT_EQ(changedBytes(saveState(), bytes), (ChangedBytes{{0x1E47, 0x63}}));
    // The listing must hold no further name, so a temporary file left behind by the save would
    // fail here.
    EXPECT_EQ(inputsIn(dir), (std::vector<std::string>{"game.cht", "game.zst", "patched.zst"}));
}

TEST_F(CompanionStateTest, TheLaterOfTwoCodesAtOnePositionWins) {
    // 7E:0010 and its mirror 00:0010 are one position, which the three codes set to 0x01, 0x02 and
    // then 0x10, the byte the state already holds there.
    const auto twice = dir.write("twice.cht", cheatCode(0x01, 0x7E, 0x0010, "first") +
                                                  cheatCode(0x02, 0x00, 0x0010, "mirror") +
                                                  cheatCode(0x10, 0x7E, 0x0010, "equal"));
    const auto patched = dir / "patched.zst";
    const auto apply = runCompanion(dir, {"--apply-to", state, "-o", patched, twice});
    EXPECT_EQ(apply.status, 0);
    // "Already equal" is judged against the original state, not against what earlier codes wrote:
    // the third code counts as equal although 0x02 stood there by then. The last count is of
    // positions, so three codes at one position give 1.
    EXPECT_EQ(apply.err, message("wrote \"" + pathText(patched) +
                                 "\": 2 codes applied, 1 already equal, 0 outside work RAM, 1 "
                                 "position written twice"));
    // The third code must still win and put 0x10 back. If equal codes were skipped, 0x02 would
    // remain.
    EXPECT_EQ(changedBytes(saveState(), readBytes(patched)), (ChangedBytes{}));

    // Without the third code the second one wins, so 0x02 stays at 3091 + 16 = 3107.
    const auto firstTwo =
        runCompanion(dir, {"--apply-to", state, "-o", patched, "--codes", "1-2", twice});
    EXPECT_EQ(firstTwo.status, 0);
    EXPECT_EQ(changedBytes(saveState(), readBytes(patched)), (ChangedBytes{{3091 + 0x10, 0x02}}));
}

TEST_F(CompanionStateTest, RefusalsWriteNothingAndChangeNothing) {
    std::string unsigned_ = saveState();
    unsigned_[0] = 'X';
    const auto bad = dir.write("bad.zst", unsigned_);
    // One byte short of the end of work RAM: 3091 + 131072 = 134163.
    const auto shortState = dir.write("short.zst", saveState(0).substr(0, 134162));
    const auto empty = dir.write("empty.cht", "");
    const auto link = dir / "link.zst";
    // A second name for the same file, which comparing paths as text would not recognise.
    std::filesystem::create_hard_link(state, link);
    const auto missing = dir / "missing.zst";
    const auto newState = dir / "new.zst";
    const auto notAState = [](const std::filesystem::path& path, const std::string& why) {
        return message("The file \"" + pathText(path) + "\" is not a save state: " + why);
    };
    const auto isInput = [](const std::filesystem::path& path, const std::string& what) {
        return message("The output file \"" + pathText(path) + "\" is the " + what +
                       " itself; choose another output file.");
    };
    // The bad-signature and short-state cases run in both modes, since each mode has to check the
    // state before using it. For a range past the end, the message names its upper end: 9-12
    // against six codes reports 12, not 9.
    const struct {
        const char* name;
        std::vector<std::filesystem::path> arguments;
        std::string err;
    } cases[] = {
        {"BadSignature",
         {"--apply-to", bad, "-o", newState, cheat},
         notAState(bad, "it does not begin with \"ZSNES Save State File V\"")},
        {"ShowBadSignature",
         {"--show-state", bad, cheat},
         notAState(bad, "it does not begin with \"ZSNES Save State File V\"")},
        {"ShortState",
         {"--apply-to", shortState, "-o", newState, cheat},
         notAState(shortState, "it is 134162 bytes long, and work RAM needs the first 134163")},
        {"ShowShortState",
         {"--show-state", shortState, cheat},
         notAState(shortState, "it is 134162 bytes long, and work RAM needs the first 134163")},
        {"NewStateIsTheState",
         {"--apply-to", state, "-o", state, cheat},
         isInput(state, "save state")},
        {"NewStateIsTheStateByAHardLink",
         {"--apply-to", state, "-o", link, cheat},
         isInput(link, "save state")},
        {"NewStateIsTheCheatFile",
         {"--apply-to", state, "-o", cheat, cheat},
         isInput(cheat, "cheat file")},
        {"NewStateIsAFolder",
         {"--apply-to", state, "-o", dir.path(), cheat},
         message("The file \"" + pathText(dir.path()) + "\" could not be saved: Is a directory")},
        {"MissingState",
         {"--apply-to", missing, "-o", newState, cheat},
         message("The file \"" + pathText(missing) +
                 "\" could not be opened: " + missingFileReason())},
        {"StateIsAFolder",
         {"--show-state", dir.path(), cheat},
         message("The file \"" + pathText(dir.path()) + "\" could not be opened: Is a directory")},
        {"EmptyCheatFile",
         {"--apply-to", state, "-o", newState, empty},
         message("The selected file is empty")},
        {"NoSuchCode",
         {"--apply-to", state, "-o", newState, "--codes", "1,7", cheat},
         message("The file \"" + pathText(cheat) + "\" has no code 7: it holds 6 codes")},
        {"ShowNoSuchCode",
         {"--show-state", state, "--codes", "9-12", cheat},
         message("The file \"" + pathText(cheat) + "\" has no code 12: it holds 6 codes")},
    };
    // Taken before the first run. The same list after each case shows that no new state and no
    // temporary file appeared.
    const auto names = inputsIn(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(inputsIn(dir), names);
    }
    // Compared once after the loop, so damage done by any one of the cases shows up here. The hard
    // link needs no check of its own because it shares the state's bytes.
    EXPECT_EQ(readBytes(state), saveState());
    EXPECT_EQ(readBytes(cheat), sixCodes());
    EXPECT_EQ(readBytes(bad), unsigned_);
}

TEST_F(CompanionStateTest, UsageLinesNameTheStateModes) {
    const auto help = runCompanion(dir, {"--help"});
    // Compares just the beginning, so the rest of the help text can change without breaking this
    // test.
    EXPECT_TRUE(help.out.starts_with(lines(
        {"Usage: tallowmerebrook-cli [-o REPORT] CHEATFILE",
         "       tallowmerebrook-cli --show-state STATE [--codes LIST] CHEATFILE",
         "       tallowmerebrook-cli --apply-to STATE -o NEWSTATE [--codes LIST] CHEATFILE"})))
        << help.out;
    const auto misuse = runCompanion(dir, {"--apply-to", state, cheat});
    // A wrong command line gives 2, unlike the 1 for a run that fails on its files.
    EXPECT_EQ(misuse.status, 2);
    EXPECT_TRUE(misuse.err.starts_with(message("option --apply-to needs -o NEWSTATE")));
}

} // namespace
} // namespace tmb::test

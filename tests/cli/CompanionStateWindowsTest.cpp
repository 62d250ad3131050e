/*
 * Checks the state modes on what is particular to Windows: paths with non-ASCII folder and file
 * names, compressed states, and file names that differ in case alone. The parameterized test
 * repeats one apply-and-show round for the names in kNonAsciiNames. The others build their own
 * temporary folder, run the program on it and compare its messages and the resulting bytes.
 */
#include "CompanionRun.h"
#include "state/StateBytes.h"
#include "support/NonAsciiName.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "text/Message.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

class NonAsciiStateTest : public testing::TestWithParam<NonAsciiName> {
protected:
    TempDir dir;
};

TEST_P(NonAsciiStateTest, StateCheatFileAndNewStateNamedInWideArguments) {
    // The names are held as UTF-8. Building a path straight from such a std::string on Windows
    // would read it in the active code page and could yield another name.
    const auto folder = utf8Path(GetParam().folder);
    std::filesystem::create_directory(dir / folder);
    const std::string stem = GetParam().stem;
    const auto state = dir.write(folder / utf8Path(stem + ".zst"), saveState());
    const auto cheat =
        dir.write(folder / utf8Path(stem + ".cht"), cheatCode(0x63, 0x7E, 0x1234, "Lives"));
    const auto patched = dir / folder / utf8Path(stem + " new.zst");

    const auto apply = runCompanion(dir, {"--apply-to", state, "-o", patched, cheat});
    EXPECT_EQ(apply.status, 0);
    EXPECT_EQ(apply.err, "tallowmerebrook-cli: wrote \"" + pathText(patched) +
                             "\": 1 code applied, 0 already equal, 0 outside work RAM, 0 "
                             "positions written twice" +
                             kTextLineEnd);
    std::string expected = saveState();
    // Position of 7E:1234 in the state: 3091 + 0x1234 = 0x1E47.
    expected[0x1E47] = 0x63;
    // Compared inside EXPECT_TRUE so that a failure does not print two whole states, as EXPECT_EQ
    // would.
    EXPECT_TRUE(readBytes(patched) == expected);
    EXPECT_TRUE(readBytes(state) == saveState());

    const auto show = runCompanion(dir, {"--show-state", patched, cheat});
    EXPECT_EQ(show.status, 0);
    EXPECT_EQ(show.out, "No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus" + kTextLineEnd +
                            "001\tLives\t7E:1234\t0x1E47\t63\t63\tsame" + kTextLineEnd);
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiStateTest, testing::ValuesIn(kNonAsciiNames),
                         [](const auto& info) { return info.param.name; });

// gzip and RZIP states through the Windows build's own zlib, in both modes.
TEST(CompanionStateWindowsTest, CompressedStatesAreListedAndPatchedInTheirKind) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", cheatCode(0x63, 0x7E, 0x1234, "Lives"));
    // Positions count in the uncompressed stream. The RASTATE wrapping moves the byte by 0x20,
    // from 0x129F to 0x12BF. The function pointer unpacks files of the case's own kind.
    const struct {
        const char* name;
        std::string file;
        std::string kind;
        std::string position;
        std::string (*uncompressed)(std::string_view);
    } cases[] = {
        {"Gzip", gzipped(freezeStream()), "snes9x freeze file, gzip", "0x129F", gunzipped},
        {"RastateRzip", rzipped(rastate(freezeStream())), "RetroArch state, RASTATE, compressed",
         "0x12BF", unrzipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = dir.write(std::string(c.name) + ".state", c.file);
        const auto patched = dir / (std::string(c.name) + " new.state");
        const std::string kindLine = "tallowmerebrook-cli: The file \"" + pathText(state) +
                                     "\" is a " + c.kind +
                                     "; positions count in its uncompressed stream" + kTextLineEnd;
        const auto show = runCompanion(dir, {"--show-state", state, cheat});
        EXPECT_EQ(show.status, 0);
        // The note about the kind goes to standard error, which keeps the table on standard output
        // free of it.
        EXPECT_EQ(show.err, kindLine);
        EXPECT_EQ(show.out, "No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus" +
                                kTextLineEnd + "001\tLives\t7E:1234\t" + c.position +
                                "\t26\t63\tdiffers" + kTextLineEnd);

        const auto apply = runCompanion(dir, {"--apply-to", state, "-o", patched, cheat});
        EXPECT_EQ(apply.status, 0);
        // One changed byte can alter much of the compressed file, so the comparison is made on the
        // unpacked streams. Using the same unpacker for both files also checks that the copy kept
        // the state's kind.
        const auto before = c.uncompressed(c.file);
        const auto after = c.uncompressed(readBytes(patched));
        // Base 16 accepts the 0x prefix, so the text expected in the listing also serves as the
        // key: "0x129F" becomes 4767.
        const auto at = std::stoul(c.position, nullptr, 16);
        EXPECT_EQ(changedBytes(before, after), (ChangedBytes{{at, 0x63}}));
        EXPECT_EQ(after.size(), before.size());
    }
}

TEST(CompanionStateWindowsTest, NewStateThatIsTheStateSpeltInOtherCaseIsRefused) {
    const TempDir dir;
    const auto state = dir.write("game.zst", saveState());
    const auto cheat = dir.write("game.cht", cheatCode(0x63, 0x7E, 0x1234, "Lives"));
    // No second file is made. Windows ignores case in file names by default, so this path reaches
    // game.zst although the texts differ.
    const auto upper = dir / "GAME.ZST";
    const auto run = runCompanion(dir, {"--apply-to", state, "-o", upper, cheat});
    EXPECT_EQ(run.status, 1);
    // The message repeats the output path as it was typed, not the state's spelling.
    EXPECT_EQ(run.err, "tallowmerebrook-cli: The output file \"" + pathText(upper) +
                           "\" is the save state itself; choose another output file." +
                           kTextLineEnd);
    EXPECT_TRUE(readBytes(state) == saveState());
}

} // namespace
} // namespace tmb::test

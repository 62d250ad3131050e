/*
 * Runs the companion with various arguments and compares its exit status, standard output and
 * standard error with the expected text. Status 0 goes with a report, the help or the version, 1
 * with a file that cannot be used, and 2 with wrong usage. Messages end with kTextLineEnd, report
 * rows with CR LF whatever the platform. The fixture gives each test a folder of its own, but the
 * cases within a test share it, so a run must leave the cheat file unchanged.
 */
#include "CompanionRun.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb::test {
namespace {

class CompanionTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(CompanionTest, WritesTheSameReportToStandardOutputAndToAFile) {
    // The second record has no description and shows N/A; its address gives 0xFFFF + 0xC13 =
    // 0x10C12, or 68626, the wider form of both columns. The two bytes xx are too short for a
    // record and add no row.
    const auto cheat = dir.write("game.cht", cheatRecord(0x1234, "Caf\xE9 \x81\x01") +
                                                 cheatRecord(0xFFFF, "") + "xx");
    // The description has 7 bytes, so 11 spaces fill the field of 18. Its control byte and the
    // bytes above 0x7F pass through unchanged.
    const std::string expected = reportHeader() + "001  Caf\xE9 \x81\x01" + std::string(11, ' ') +
                                 "    7751       1E47      \r\n"
                                 "002  N/A                   68626      010C12    \r\n";

    const auto toStdout = runCompanion(dir, {cheat});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, expected);
    EXPECT_EQ(toStdout.err, "");

    const auto report = dir / "game.txt";
    const auto toFile = runCompanion(dir, {"-o", report, cheat});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readBytes(report), expected);
}

TEST_F(CompanionTest, ShortFileGivesHeaderOnly) {
    // Three bytes are less than a record, which is no failure, whereas a file of no bytes is one
    // in the next test.
    const auto cheat = dir.write("short.cht", "abc");
    const auto run = runCompanion(dir, {cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, reportHeader());
}

TEST_F(CompanionTest, FailuresGoToStandardErrorWithStatusOne) {
    const auto empty = dir.write("empty.cht", "");
    const auto cheat = dir.write("game.cht", cheatRecord(0, "A"));
    const auto missing = dir / "missing.cht";
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> arguments;
        std::string err;
    } cases[] = {
        {"Empty", {empty}, "tallowmerebrook-cli: The selected file is empty" + kTextLineEnd},
        {"Missing",
         {missing},
         "tallowmerebrook-cli: The file \"" + pathText(missing) +
             "\" could not be opened: " + missingFileReason() + kTextLineEnd},
        {"OutputIsCheatFile",
         {"-o", cheat, cheat},
         "tallowmerebrook-cli: The output file \"" + pathText(cheat) +
             "\" is the cheat file itself; choose another output file." + kTextLineEnd},
        {"OutputFolder",
         {"-o", dir.path(), cheat},
         "tallowmerebrook-cli: The file \"" + pathText(dir.path()) +
             "\" could not be saved: Is a directory" + kTextLineEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // OutputIsCheatFile names this file as its own output, so its contents would be lost if it
    // were opened for writing before the refusal.
    EXPECT_EQ(readBytes(cheat), cheatRecord(0, "A"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CompanionTest, UsageErrorsGiveStatusTwoAndHelpGivesZero) {
    const auto cheat = dir.write("game.cht", cheatRecord(0, "A"));
    const struct {
        const char* name;
        std::vector<std::filesystem::path> arguments;
        std::string firstLine;
    } cases[] = {
        {"NoCheatFile", {}, "no cheat file given"},
        {"EmptyOutputName", {"-o", "", cheat}, "option -o needs a file name"},
        {"EmptyCheatFileName", {""}, "the cheat file's name is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 2);
        // A blank line parts the reason from the usage text. Only the start is compared, so the
        // rest of that text can change without breaking this test.
        EXPECT_TRUE(run.err.starts_with("tallowmerebrook-cli: " + c.firstLine + kTextLineEnd +
                                        kTextLineEnd + "Usage: tallowmerebrook-cli"))
            << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(readBytes(cheat), cheatRecord(0, "A"));

    // Help that was asked for goes to standard output, the usage text after an error to standard
    // error.
    const auto help = runCompanion(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(
        help.out.starts_with("Usage: tallowmerebrook-cli [-o REPORT] CHEATFILE" + kTextLineEnd));
    EXPECT_EQ(help.err, "");
}

TEST_F(CompanionTest, VersionPrintsNameAndVersionOnOneLine) {
    const auto cheat = dir.write("game.cht", cheatRecord(0, "A"));
    // In WithACheatFile the option comes last and still wins: the exact output leaves no room for
    // a report.
    struct Case {
        const char* name;
        std::vector<std::filesystem::path> arguments;
    } cases[] = {
        {"Alone", {"--version"}},
        {"WithACheatFile", {cheat, "--version"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "tallowmerebrook-cli 1.2" + kTextLineEnd);
        EXPECT_EQ(run.err, "");
    }
}

} // namespace
} // namespace tmb::test

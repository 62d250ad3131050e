#include "BuildSettings.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace tmb {
namespace {

using test::cheatRecord;
using test::TempDir;

struct Run {
    int status;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

// Runs the built companion with the given arguments, already quoted.
Run runCompanion(const TempDir& dir, const std::string& arguments) {
    const auto out = dir / "stdout";
    const auto err = dir / "stderr";
    const std::string command = quoted(TMB_CLI_PATH) + " " + arguments + " >" +
                                quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readBytes(out),
            test::readBytes(err)};
}

std::string header() {
    return "Tallowmerebrook v1.2    \r\nby: Quorn_Wimble, Oskelt\r\n" + std::string(kWebAddress) +
           "\r\n\r\nNo.  Description           Decimal    Hex\r\n"
           "-------------------------------------------\r\n";
}

class CompanionTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(CompanionTest, WritesTheSameReportToStandardOutputAndToAFile) {
    const auto cheat = dir.write("game.cht", cheatRecord(0x1234, "Caf\xE9 \x81\x01") +
                                                 cheatRecord(0xFFFF, "") + "xx");
    const std::string expected = header() + "001  Caf\xE9 \x81\x01" + std::string(11, ' ') +
                                 "    7751       1E47      \r\n"
                                 "002  N/A                   68626      010C12    \r\n";

    const auto toStdout = runCompanion(dir, quoted(cheat.string()));
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, expected);
    EXPECT_EQ(toStdout.err, "");

    const auto report = dir / "game.txt";
    const auto toFile =
        runCompanion(dir, "-o " + quoted(report.string()) + " " + quoted(cheat.string()));
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(test::readBytes(report), expected);
}

TEST_F(CompanionTest, ShortFileGivesHeaderOnly) {
    const auto cheat = dir.write("short.cht", "abc");
    const auto run = runCompanion(dir, quoted(cheat.string()));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, header());
}

TEST_F(CompanionTest, FailuresGoToStandardErrorWithStatusOne) {
    const auto empty = dir.write("empty.cht", "");
    const auto cheat = dir.write("game.cht", cheatRecord(0, "A"));
    const auto missing = dir / "missing.cht";
    struct Case {
        const char* name;
        std::string arguments;
        std::string err;
    } cases[] = {
        {"Empty", quoted(empty.string()), "tallowmerebrook-cli: The selected file is empty\n"},
        {"Missing", quoted(missing.string()),
         "tallowmerebrook-cli: The file \"" + missing.string() +
             "\" could not be opened: No such file or directory\n"},
        {"OutputIsCheatFile", "-o " + quoted(cheat.string()) + " " + quoted(cheat.string()),
         "tallowmerebrook-cli: The output file \"" + cheat.string() +
             "\" is the cheat file itself; choose another output file.\n"},
        {"EmptyOutput", "-o '' " + quoted(cheat.string()),
         "tallowmerebrook-cli: No output file.\n"},
        {"OutputFolder", "-o " + quoted(dir.path().string()) + " " + quoted(cheat.string()),
         "tallowmerebrook-cli: The file \"" + dir.path().string() +
             "\" could not be saved: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(test::readBytes(cheat), cheatRecord(0, "A"));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CompanionTest, UsageErrorsGiveStatusTwoAndHelpGivesZero) {
    const auto none = runCompanion(dir, "");
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.starts_with(
        "tallowmerebrook-cli: no cheat file given\n\nUsage: tallowmerebrook-cli"));

    const auto help = runCompanion(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: tallowmerebrook-cli [-o REPORT] CHEATFILE\n"));
    EXPECT_EQ(help.err, "");
}

TEST_F(CompanionTest, FullStandardOutputIsAFailure) {
    const auto cheat = dir.write("game.cht", cheatRecord(0, "A"));
    const std::string command =
        quoted(TMB_CLI_PATH) + " " + quoted(cheat.string()) + " >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
}

} // namespace
} // namespace tmb

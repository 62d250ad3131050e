#include "CheatEntryBytes.h"
#include "CompanionRun.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

class CompanionExportPosixTest : public testing::Test {
protected:
    TempDir dir;
    const std::string bytes = cheatEntryRecord(true, 0x09, 0x7E, 0x0DBE, "Lives");
    const std::filesystem::path cheat = dir.write("game.cht", bytes);
};

std::string refusal(const std::filesystem::path& path) {
    return "tallowmerebrook-cli: The output file \"" + path.string() +
           "\" is the cheat file itself; choose another output file.\n";
}

TEST_F(CompanionExportPosixTest, OutputThatIsTheCheatFileIsRefused) {
    std::filesystem::create_symlink("game.cht", dir / "symlink.cht");
    std::filesystem::create_hard_link(cheat, dir / "hardlink.cht");
    const struct {
        const char* name;
        std::string script;
        std::string err;
    } cases[] = {
        {"AppendedToTheCheatFile", "\"$0\" --export par \"$1\" >>\"$1\"", refusal(cheat)},
        {"AppendedToAHardLink", "\"$0\" --export snes9x \"$1\" >>\"$3\"", refusal(cheat)},
        {"OpenedForReadingAndWriting", "\"$0\" --export retroarch \"$1\" 1<>\"$1\"",
         refusal(cheat)},
        {"SymbolicLinkAsOutput", "\"$0\" --export par -o \"$2\" \"$1\"",
         refusal(dir / "symlink.cht")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = runProgram(
            "/bin/sh",
            {"-c", c.script, TMB_CLI_PATH, cheat, dir / "symlink.cht", dir / "hardlink.cht"},
            dir / "stdout", dir / "stderr");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(readBytes(dir / "stderr"), c.err);
        EXPECT_EQ(readBytes(cheat), bytes);
    }
}

TEST_F(CompanionExportPosixTest, FullStandardOutputIsAFailure) {
    const int status =
        runProgram(TMB_CLI_PATH, {"--export", "par", cheat}, "/dev/full", dir / "stderr");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readBytes(dir / "stderr"), "tallowmerebrook-cli: the codes could not be written to "
                                         "standard output: No space left on device\n");
}

} // namespace
} // namespace tmb::test

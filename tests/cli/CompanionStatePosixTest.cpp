/*
 * Runs the command-line program on POSIX systems against a save state and a one-code cheat file,
 * in cases where the path text alone does not show the problem: a symlink to the state, standard
 * output redirected into an input, a FIFO and a full device. The fixture writes fresh inputs for
 * each test. The runs must exit with 1 and give the reason on standard error, and the two refusal
 * tests also compare the inputs' bytes afterwards.
 */
#include "CompanionRun.h"
#include "state/StateBytes.h"
#include "support/CheatBytes.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tmb::test {
namespace {

class CompanionStatePosixTest : public testing::Test {
protected:
    // Must stay ahead of state and cheat: members are built in declaration order, and their
    // initializers write into this folder.
    TempDir dir;
    const std::filesystem::path state = dir.write("game.zst", saveState());
    const std::filesystem::path cheat = dir.write("game.cht", cheatCode(0x63, 0x7E, 0x1234, "A"));
};

TEST_F(CompanionStatePosixTest, NewStateThatLinksToTheStateIsRefused) {
    const auto link = dir / "link.zst";
    std::filesystem::create_symlink("game.zst", link);
    const auto run = runCompanion(dir, {"--apply-to", state, "-o", link, cheat});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tallowmerebrook-cli: The output file \"" + link.string() +
                           "\" is the save state itself; choose another output file.\n");
    EXPECT_EQ(readBytes(state), saveState());
    EXPECT_EQ(dir.list(),
              (std::vector<std::string>{"game.cht", "game.zst", "link.zst", "stderr", "stdout"}));
}

TEST_F(CompanionStatePosixTest, StandardOutputThatIsAnInputIsRefused) {
    const auto link = dir / "link.cht";
    std::filesystem::create_hard_link(cheat, link);
    const auto refusal = [](const std::filesystem::path& path, const std::string& what) {
        return "tallowmerebrook-cli: The output file \"" + path.string() + "\" is the " + what +
               " itself; choose another output file.\n";
    };
    // sh -c binds $0 to the program, $1 to the state, $2 to the cheat file and $3 to its hard
    // link. The scripts use >> and 1<> because both open without truncating; a plain > would empty
    // the input before the program starts. The message names the input's own path, even when the
    // output went through the link.
    const struct {
        const char* name;
        std::string script;
        std::string err;
    } cases[] = {
        {"AppendedToTheCheatFile", "\"$0\" --show-state \"$1\" \"$2\" >>\"$2\"",
         refusal(cheat, "cheat file")},
        {"AppendedToALinkOfTheCheatFile", "\"$0\" --show-state \"$1\" \"$2\" >>\"$3\"",
         refusal(cheat, "cheat file")},
        {"AppendedToTheState", "\"$0\" --show-state \"$1\" \"$2\" >>\"$1\"",
         refusal(state, "save state")},
        {"TheStateOpenedForReadingAndWriting", "\"$0\" --show-state \"$1\" \"$2\" 1<>\"$1\"",
         refusal(state, "save state")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = runProgram("/bin/sh", {"-c", c.script, TMB_CLI_PATH, state, cheat, link},
                                      dir / "stdout", dir / "stderr");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(readBytes(dir / "stderr"), c.err);
        EXPECT_EQ(readBytes(cheat), cheatCode(0x63, 0x7E, 0x1234, "A"));
        EXPECT_EQ(readBytes(state), saveState());
    }
}

TEST_F(CompanionStatePosixTest, StateThatIsAPipeIsNotRead) {
    const auto pipe = dir / "pipe.zst";
    // Nothing opens the pipe for writing, so an ordinary blocking open for reading would hang here
    // instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto run = runCompanion(dir, {"--show-state", pipe, cheat});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tallowmerebrook-cli: The file \"" + pipe.string() +
                           "\" could not be opened: it is not a regular file\n");
}

TEST_F(CompanionStatePosixTest, FullStandardOutputIsAFailure) {
    // Writes to /dev/full fail with ENOSPC, which gives the reason text expected below.
    const int status =
        runProgram(TMB_CLI_PATH, {"--show-state", state, cheat}, "/dev/full", dir / "stderr");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readBytes(dir / "stderr"), "tallowmerebrook-cli: the listing could not be written "
                                         "to standard output: No space left on device\n");
}

} // namespace
} // namespace tmb::test

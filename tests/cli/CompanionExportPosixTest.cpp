/*
 * Checks failures that take POSIX means to bring about: output that is the cheat file by
 * redirection or link, a full device, and a target the companion's user may write but not read.
 * The programs are started through runProgram, so that a shell, a device or setpriv can take part.
 */
#include "CheatEntryBytes.h"
#include "CompanionRun.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmb::test {
namespace {

class CompanionExportPosixTest : public testing::Test {
protected:
    TempDir dir;
    // Must stay between the folder and the cheat file: members are initialised in order of
    // declaration, and the file is written from both.
    const std::string bytes = cheatEntryRecord(true, 0x09, 0x7E, 0x0DBE, "Lives");
    const std::filesystem::path cheat = dir.write("game.cht", bytes);
};

// Takes the path the message is to show. For a redirection that is the cheat file as given, even
// when the shell opened it by the hard link.
std::string refusal(const std::filesystem::path& path) {
    return "tallowmerebrook-cli: The output file \"" + path.string() +
           "\" is the cheat file itself; choose another output file.\n";
}

TEST_F(CompanionExportPosixTest, OutputThatIsTheCheatFileIsRefused) {
    std::filesystem::create_symlink("game.cht", dir / "symlink.cht");
    std::filesystem::create_hard_link(cheat, dir / "hardlink.cht");
    const struct {
        const char* name;
        // The arguments after the script become $0 the companion, $1 the cheat file, $2 the
        // symbolic link and $3 the hard link. The redirections are >> and 1<> because a plain >
        // would empty the file before the companion starts.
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
    // Writing to /dev/full fails with ENOSPC. So short a text may wait in a buffer until the end,
    // and the failure must be noticed even there.
    const int status =
        runProgram(TMB_CLI_PATH, {"--export", "par", cheat}, "/dev/full", dir / "stderr");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readBytes(dir / "stderr"), "tallowmerebrook-cli: the codes could not be written to "
                                         "standard output: No space left on device\n");
}

// A write-only file in a folder that takes no new files can only be written
// in place, and its earlier contents cannot be read to keep them: the save
// is refused, naming what it is, whichever command saves.
TEST_F(CompanionExportPosixTest, SaveThatCannotKeepTheEarlierContentsSaysSo) {
    // Root passes permission checks, so the refusal can only be had as another user.
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs root, to make files of another user, and setpriv, to run the "
                        "companion as nobody";
    }
    // Lets nobody enter the folder and reach the files in it.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const auto list = dir.write("codes.txt", "7E0DBE09 : Lives\n");
    const auto target = dir / "w" / "codes.out";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"Export", {"--export", "par", "-o", target.string(), cheat.string()}},
        {"Import", {"--import", list.string(), "-o", target.string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "w");
        std::filesystem::create_directory(dir / "w");
        dir.write("w/codes.out", "old");
        // Set with chmod since the umask can alter a mode given at creation. To nobody, 0222
        // leaves writing alone, and 0755 leaves listing and entering the folder.
        ASSERT_EQ(::chmod(target.c_str(), 0222), 0);
        ASSERT_EQ(::chmod((dir / "w").c_str(), 0755), 0);
        std::vector<std::filesystem::path> arguments{"--reuid=nobody", "--regid=nogroup",
                                                     "--clear-groups", TMB_CLI_PATH};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const int status =
            runProgram("/usr/bin/setpriv", arguments, dir / "stdout", dir / "stderr");
        EXPECT_EQ(status, 1);
        EXPECT_EQ(readBytes(dir / "stderr"),
                  "tallowmerebrook-cli: The file \"" + target.string() +
                      "\" could not be saved: no copy of the file's earlier contents could be "
                      "kept: Permission denied\n");
        EXPECT_EQ(readBytes(target), "old");
    }
}

} // namespace
} // namespace tmb::test

#include "CompanionRun.h"
#include "support/CheatBytes.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

TEST(CompanionPosixTest, FullStandardOutputIsAFailure) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", cheatRecord(0, "A"));
    EXPECT_EQ(runProgram(TMB_CLI_PATH, {cheat}, "/dev/full", dir / "stderr"), 1);
    EXPECT_EQ(readBytes(dir / "stderr"), "tallowmerebrook-cli: the report could not be written to "
                                         "standard output: No space left on device\n");
}

// POSIX names are bytes: any of them may reach a message.
TEST(CompanionPosixTest, NamesInMessagesCannotPassForOtherTextOrDriveTheTerminal) {
    const TempDir dir;
    const struct {
        const char* name;
        std::string fileName;
        std::string shown;
    } cases[] = {
        {"Backslash", "back\\nslash", "back\\\\nslash"},
        {"Newline", "new\nline", "new\\nline"},
        {"C1AsOneByte", "csi\x9bm", "csi\\x9Bm"},
        {"C1AsUtf8", "csi\xc2\x9bm", "csi\\xC2\\x9Bm"},
        {"Latin1", "caf\xe9", "caf\\xE9"},
        {"Utf8", "caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto missing = dir / c.fileName;
        const auto run = runCompanion(dir, {missing});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tallowmerebrook-cli: The file \"" + (dir / c.shown).string() +
                               "\" could not be opened: No such file or directory\n");
    }
}

#ifndef __SANITIZE_ADDRESS__
// The address sanitizer reserves more address space than any limit here.
TEST(CompanionPosixTest, RunningOutOfMemoryIsAFailureNotACrash) {
    const TempDir dir;
    std::string bytes;
    for (std::uint32_t i = 0; i < 1000000; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "Code");
    }
    const auto cheat = dir.write("big.cht", bytes);
    // The companion streams in about 1 MiB whatever the file's size: give it
    // the least room it starts in (found with --help) and half a MiB more.
    const std::string script =
        "{ for kb in $(seq 1024 256 262144); do"
        " (ulimit -v $kb && exec \"$0\" --help) >/dev/null && break; done; } 2>/dev/null;"
        " ulimit -v $((kb + 512)) && exec \"$0\" \"$1\"";
    const int status =
        runProgram("/bin/sh", {"-c", script, TMB_CLI_PATH, cheat}, dir / "stdout", dir / "stderr");
    EXPECT_EQ(status, 1);
    const auto err = readBytes(dir / "stderr");
    EXPECT_TRUE(err == "tallowmerebrook-cli: there is not enough memory to finish\n" ||
                err == "tallowmerebrook-cli: The file \"" + cheat.string() +
                           "\" could not be read: there is not enough memory to hold it\n")
        << err;
}
#endif

} // namespace
} // namespace tmb::test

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

#ifndef __SANITIZE_ADDRESS__
// The address sanitizer reserves more address space than any limit here.
std::filesystem::path writeMillionRecords(const TempDir& dir) {
    std::string bytes;
    for (std::uint32_t i = 0; i < 1000000; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "Code");
    }
    return dir.write("big.cht", bytes);
}

int runUnderAddressSpaceLimit(const TempDir& dir, const std::filesystem::path& cheat,
                              std::size_t limitKb) {
    return runProgram("/bin/sh",
                      {"-c", "ulimit -v " + std::to_string(limitKb) + " && exec \"$0\" \"$1\"",
                       TMB_CLI_PATH, cheat},
                      dir / "stdout", dir / "stderr");
}

// The file's 28 MB and its rows and index (51 bytes a record) need 77,149 KiB.
constexpr std::size_t kNeededKb = (28 * 1000000 + 51 * 1000000) / 1024 + 1;

TEST(CompanionPosixTest, FileLargerThanTheAddressSpaceLimitIsRefusedBeforeReading) {
    const TempDir dir;
    const auto cheat = writeMillionRecords(dir);
    EXPECT_EQ(runUnderAddressSpaceLimit(dir, cheat, (16 + 28 + 20) * 1024), 1);
    EXPECT_EQ(readBytes(dir / "stderr"),
              "tallowmerebrook-cli: The file \"" + cheat.string() +
                  "\" could not be read: it is too large for this machine's memory\n");
}

TEST(CompanionPosixTest, RunningOutOfMemoryIsAFailureNotACrash) {
    const TempDir dir;
    const auto cheat = writeMillionRecords(dir);
    // Room for the file's bytes and its rows, but not for the program too.
    const int status = runUnderAddressSpaceLimit(dir, cheat, kNeededKb + 1024);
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

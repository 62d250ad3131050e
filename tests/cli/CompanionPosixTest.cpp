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

} // namespace
} // namespace tmb::test

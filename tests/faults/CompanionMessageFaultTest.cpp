// Each read of the companion failing in turn: every message it then gives
// names the file it is about.

#include "faults/CompanionProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>

namespace tmb::test {
namespace {

// Stops the loop if faults never cease to strike: at then reaches 61 and the last check fails.
constexpr long kMaxReads = 60;

TEST(CompanionMessageFaultTest, ImportNamesTheFileOfEveryFailedRead) {
    const TempDir dir;
    const auto list = dir.write("codes.txt", "7E0DBE09 : Infinite lives\n");
    const auto log = dir / "strike.log";
    static const std::regex named(R"(tallowmerebrook-cli: The file "[^"]+" [^\n]*\n)");
    long at = 1;
    for (; at <= kMaxReads; ++at) {
        SCOPED_TRACE("read " + std::to_string(at));
        // The log's presence is the only sign that the fault struck, so one left by the round
        // before would hide the end of the reads.
        std::filesystem::remove(log);
        std::filesystem::remove(dir / "new.cht");
        CompanionProcess run(
            {"--import", list.string(), "-o", (dir / "new.cht").string()},
            withFaultShim({"TMB_FAULT_CALL=read", "TMB_FAULT_AT=" + std::to_string(at),
                           "TMB_FAULT_EFFECT=5", "TMB_FAULT_LOG=" + log.string()}),
            dir / "out", dir / "err");
        const int status = run.wait();
        ASSERT_TRUE(WIFEXITED(status));
        const auto err = readBytes(dir / "err");
        // With no log the run made fewer than at reads, so each read has had its turn and this
        // run, free of faults, must succeed.
        if (!std::filesystem::exists(log)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << err;
            break;
        }
        if (WEXITSTATUS(status) == 0) {
            continue;
        }
        // regex_match takes the whole of err, so a second line or stray text fails too.
        EXPECT_TRUE(std::regex_match(err, named)) << err;
    }
    EXPECT_LE(at, kMaxReads) << "more reads than expected";
}

} // namespace
} // namespace tmb::test

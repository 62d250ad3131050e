// A save in place that is given up part way, whose undo then fails too: in
// every mode the companion names the target and where its earlier
// contents are kept, and that copy holds them whole.

#include "faults/CompanionProcess.h"
#include "state/StateBytes.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>

namespace tmb::test {
namespace {

// Several of the companion's pieces of the cheat file and of the state, so
// that one of them fails once the target has been emptied.
constexpr std::size_t kRecords = 60000;
constexpr std::size_t kStateTail = std::size_t{3} << 20;
constexpr long kMaxCalls = 200;

enum class Mode { Report, Export, ApplyTo };

struct UndoCase {
    const char* name;
    Mode mode;
    // The failing call that gives the save up.
    const char* call;
};

void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class CompanionUndoFaultTest : public testing::TestWithParam<UndoCase> {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir / "save");
        std::string codes;
        for (std::size_t i = 0; i < kRecords; ++i) {
            codes += GetParam().mode == Mode::ApplyTo
                         ? cheatCode(0x55, 0x7E, static_cast<std::uint16_t>(i), "Code")
                         : cheatRecord(static_cast<std::uint16_t>(i), "Code " + std::to_string(i));
        }
        cheat = dir.write("game.cht", codes);
        state = dir.write("game.000", saveState(kStateTail));
    }

    std::vector<std::string> arguments() const {
        switch (GetParam().mode) {
        case Mode::Report:
            return {"-o", target().string(), cheat.string()};
        case Mode::Export:
            return {"--export", "snes9x", "-o", target().string(), cheat.string()};
        case Mode::ApplyTo:
            break;
        }
        return {"--apply-to", state.string(), "-o", target().string(), cheat.string()};
    }

    // Written in place with a kept copy, as the target has a second name.
    void resetTarget() const {
        for (const auto& name : dir.list("save")) {
            std::filesystem::remove(dir / "save" / name);
        }
        dir.write("save/out", kEarlier);
        std::filesystem::create_hard_link(target(), dir / "save" / "linked");
    }

    std::filesystem::path target() const { return dir / "save" / "out"; }

    static constexpr std::string_view kEarlier = "the earlier contents, whole\n";

    TempDir dir;
    std::filesystem::path cheat;
    std::filesystem::path state;
};

TEST_P(CompanionUndoFaultTest, FailedUndoNamesTheKeptCopy) {
    const auto& c = GetParam();
    const auto log = dir / "strike.log";
    int damaged = 0;
    long at = 1;
    for (; at <= kMaxCalls; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        resetTarget();
        std::filesystem::remove(log);
        // The save's first ftruncate empties the target; the second is the
        // undo's, which would put the earlier contents back.
        CompanionProcess run(arguments(),
                             {"LD_PRELOAD=" TMB_FAULT_SHIM_PATH,
                              "ASAN_OPTIONS=verify_asan_link_order=0",
                              std::string("TMB_FAULT_CALL=") + c.call,
                              "TMB_FAULT_AT=" + std::to_string(at), "TMB_FAULT_EFFECT=5",
                              "TMB_FAULT_LOG=" + log.string(), "TMB_SECOND_FAULT_CALL=ftruncate",
                              "TMB_SECOND_FAULT_AT=2", "TMB_SECOND_FAULT_EFFECT=5"},
                             dir / "out", dir / "err");
        const int status = run.wait();
        ASSERT_TRUE(WIFEXITED(status));
        const auto err = readBytes(dir / "err");
        if (!std::filesystem::exists(log)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << err;
            break;
        }
        if (WEXITSTATUS(status) == 0 || readBytes(target()) == kEarlier) {
            continue;
        }
        ++damaged;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        static const std::regex kept("tallowmerebrook-cli: The file \"([^\"]*)\" could not be "
                                     "saved: (.*; )?its earlier contents are kept in \"([^\"]*)\", "
                                     "as they could not be put back: Input/output error\n$");
        std::smatch match;
        ASSERT_TRUE(std::regex_search(err, match, kept)) << err;
        EXPECT_EQ(match[1].str(), target().string());
        EXPECT_EQ(readBytes(match[3].str()), kEarlier);
    }
    EXPECT_LE(at, kMaxCalls) << "more calls than expected";
    EXPECT_GT(damaged, 0) << "no fault struck after the target was emptied";
}

INSTANTIATE_TEST_SUITE_P(Modes, CompanionUndoFaultTest,
                         testing::Values(UndoCase{"ReportRead", Mode::Report, "read"},
                                         UndoCase{"ReportWrite", Mode::Report, "write"},
                                         UndoCase{"ExportRead", Mode::Export, "read"},
                                         UndoCase{"ApplyToRead", Mode::ApplyTo, "read"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb::test

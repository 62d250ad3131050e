// A save in place that is given up part way, whose undo then fails too: in
// every mode the companion names the target and where its earlier
// contents are kept, and that copy holds them whole.

#include "faults/CompanionProcess.h"
#include "state/StateBytes.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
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
        CompanionProcess run(
            arguments(),
            withFaultShim({std::string("TMB_FAULT_CALL=") + c.call,
                           "TMB_FAULT_AT=" + std::to_string(at), "TMB_FAULT_EFFECT=5",
                           "TMB_FAULT_LOG=" + log.string(), "TMB_SECOND_FAULT_CALL=ftruncate",
                           "TMB_SECOND_FAULT_AT=2", "TMB_SECOND_FAULT_EFFECT=5"}),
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

namespace tmb::test {
namespace {

// A report saved in place over a target with a second name, under one
// fault; the earlier contents are big enough to take several writes to copy.
class KeptCopyScene {
public:
    KeptCopyScene() {
        std::filesystem::create_directory(dir.path() / "save");
        std::string codes;
        for (std::uint16_t i = 0; i < 100; ++i) {
            codes += cheatRecord(i, "Code");
        }
        cheat = dir.write("game.cht", codes);
        for (int i = 0; earlier.size() < (std::size_t{1} << 20); ++i) {
            earlier += "earlier line " + std::to_string(i) + "\n";
        }
    }

    int save(const std::vector<std::string>& fault) {
        for (const auto& name : dir.list("save")) {
            std::filesystem::remove(dir.path() / "save" / name);
        }
        dir.write("save/out", earlier);
        std::filesystem::create_hard_link(target(), dir.path() / "save" / "linked");
        const auto environment = withFaultShim({fault.begin(), fault.end()});
        CompanionProcess run({"-o", target().string(), cheat.string()}, environment,
                             dir.path() / "stdout", dir.path() / "stderr");
        return run.wait();
    }

    std::filesystem::path target() const { return dir.path() / "save" / "out"; }
    std::string err() const { return readBytes(dir.path() / "stderr"); }

    TempDir dir;
    std::filesystem::path cheat;
    std::string earlier;
};

// After a good save the copy is removed; a removal that fails is told, and
// one that a signal interrupts is made again.
TEST(CompanionKeptCopyFaultTest, FailedRemovalOfTheCopyIsTold) {
    const struct {
        const char* name;
        const char* effect;
        bool copyStays;
    } cases[] = {{"IoError", "5", true}, {"Interrupted", "4", false}};
    KeptCopyScene scene;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = scene.save({"TMB_FAULT_CALL=unlink", "TMB_FAULT_AT=1",
                                       std::string("TMB_FAULT_EFFECT=") + c.effect});
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << scene.err();
        EXPECT_NE(readBytes(scene.target()), scene.earlier);
        const auto names = scene.dir.list("save");
        ASSERT_EQ(names.size(), c.copyStays ? 3U : 2U);
        if (!c.copyStays) {
            EXPECT_EQ(scene.err(), "");
            continue;
        }
        const auto kept = scene.dir.path() / "save" / names[2];
        EXPECT_TRUE(names[2].starts_with("out~earlier-")) << names[2];
        EXPECT_TRUE(readBytes(kept) == scene.earlier);
        EXPECT_EQ(scene.err(), "tallowmerebrook-cli: The file \"" + kept.string() +
                                   "\" could not be removed: Input/output error\n");
    }
}

// Killed at each write in turn, from the copy's first to the report's last:
// a file named as a kept copy always holds the earlier contents whole.
TEST(CompanionKeptCopyFaultTest, KillWhileCopyingLeavesNoPartialCopyUnderTheCopysName) {
    KeptCopyScene scene;
    static const std::regex keptName("out~earlier-[0-9a-f]{12}");
    int copies = 0;
    for (int at = 1; at <= 24; ++at) {
        SCOPED_TRACE("write " + std::to_string(at));
        const int status = scene.save({"TMB_FAULT_CALL=write", "TMB_FAULT_AT=" + std::to_string(at),
                                       "TMB_FAULT_EFFECT=kill"});
        if (!WIFSIGNALED(status)) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << scene.err();
            break;
        }
        for (const auto& name : scene.dir.list("save")) {
            if (name == "out" || name == "linked") {
                continue;
            }
            EXPECT_TRUE(std::regex_match(name, keptName)) << name;
            // Compared whole, not shown: the contents are a megabyte.
            EXPECT_TRUE(readBytes(scene.dir.path() / "save" / name) == scene.earlier) << name;
            ++copies;
        }
    }
    EXPECT_GT(copies, 0) << "no kill came after the copy was whole";
}

} // namespace
} // namespace tmb::test

namespace tmb::test {
namespace {

// A replacing save killed while its temporary file has a name: the next
// save of the target removes that file once nothing has written to it for
// a minute, and leaves it while it is fresh, as a save that runs may still
// be using it.
TEST(CompanionLeftoverFaultTest, NextSaveRemovesTemporaryFilesThatKilledSavesLeft) {
    const struct {
        const char* name;
        std::vector<std::string> kill;
        bool aged;
    } cases[] = {
        {"PartialWithoutUnnamedFiles",
         {"TMB_FAULT_CALL=tmpfile", "TMB_FAULT_AT=1", "TMB_FAULT_EFFECT=95",
          "TMB_SECOND_FAULT_CALL=write", "TMB_SECOND_FAULT_AT=1", "TMB_SECOND_FAULT_EFFECT=kill"},
         true},
        {"WholeBeforeTheRename",
         {"TMB_FAULT_CALL=rename", "TMB_FAULT_AT=1", "TMB_FAULT_EFFECT=kill"},
         true},
        {"Fresh", {"TMB_FAULT_CALL=rename", "TMB_FAULT_AT=1", "TMB_FAULT_EFFECT=kill"}, false},
    };
    const TempDir dir;
    std::filesystem::create_directory(dir / "save");
    const auto cheat = dir.write("game.cht", cheatRecord(1, "Code"));
    const auto target = dir / "save" / "out.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : dir.list("save")) {
            std::filesystem::remove(dir / "save" / name);
        }
        dir.write("save/out.txt", "earlier");
        const auto environment = withFaultShim({c.kill.begin(), c.kill.end()});
        {
            CompanionProcess killed({"-o", target.string(), cheat.string()}, environment,
                                    dir / "out", dir / "err");
            ASSERT_TRUE(WIFSIGNALED(killed.wait()));
        }
        const auto left = dir.list("save");
        ASSERT_EQ(left.size(), 2U);
        ASSERT_TRUE(left[0].starts_with(".out.txt.") && left[0].ends_with(".tmp")) << left[0];
        if (c.aged) {
            const timespec times[2] = {{std::time(nullptr) - 120, 0},
                                       {std::time(nullptr) - 120, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "save" / left[0]).c_str(), times, 0), 0);
        }
        CompanionProcess next({"-o", target.string(), cheat.string()}, {}, dir / "out",
                              dir / "err");
        EXPECT_EQ(next.wait(), 0) << readBytes(dir / "err");
        EXPECT_EQ(dir.list("save"), c.aged ? std::vector<std::string>{"out.txt"} : left);
    }
}

} // namespace
} // namespace tmb::test

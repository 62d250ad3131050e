// The companion's save with one system call failing (through FaultShim),
// killed at random moments, and ended by signals at random moments.

#include "faults/CompanionProcess.h"
#include "files/OutputFile.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <system_error>
#include <thread>

namespace tmb::test {
namespace {

std::string cheatBytes(std::size_t records, std::uint16_t first) {
    std::string bytes;
    for (std::size_t i = 0; i < records; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(first + i), "Code " + std::to_string(i));
    }
    return bytes;
}

// A cheat file and an earlier report of other codes at save/game.txt; the
// companion's outputs go beside the folder, so that the folder shows every
// file a save leaves.
class CompanionSaveScene : public testing::Test {
protected:
    void arrange(std::size_t records) {
        std::filesystem::create_directory(dir / "save");
        const auto other = dir.write("other.cht", cheatBytes(records, 7));
        cheat = dir.write("save/game.cht", cheatBytes(records, 0));
        oldReport = reportOf(other);
        newReport = reportOf(cheat);
        ASSERT_NE(oldReport, newReport);
        resetTarget();
    }

    std::string reportOf(const std::filesystem::path& file) {
        CompanionProcess run({file.string()}, {}, dir / "out", dir / "err");
        EXPECT_EQ(run.wait(), 0);
        return readBytes(dir / "out");
    }

    void resetTarget() const {
        dir.write("save/game.txt", oldReport);
        for (const auto& name : extraNames) {
            std::filesystem::remove(dir / "save" / name);
            std::filesystem::create_hard_link(target(), dir / "save" / name);
        }
        if (givenAway) {
            ASSERT_EQ(::chown(target().c_str(), kNobody, kNobody), 0);
        }
        if (noted) {
            ASSERT_EQ(::setxattr(target().c_str(), "user.note", "x", 1, 0), 0);
        }
    }

    // What resetTarget gave the target, and a save must keep.
    void expectOwnerAndNoteKept() const {
        struct stat status = {};
        ASSERT_EQ(::stat(target().c_str(), &status), 0);
        if (givenAway) {
            EXPECT_EQ(status.st_uid, kNobody);
            EXPECT_EQ(status.st_gid, kNobody);
        }
        if (noted) {
            char note[8] = {};
            EXPECT_EQ(::getxattr(target().c_str(), "user.note", note, sizeof(note)), 1);
            EXPECT_EQ(std::string(note), "x");
        }
    }

    std::vector<std::string> arguments() const { return {"-o", target().string(), cheat.string()}; }

    std::filesystem::path target() const { return dir / "save" / "game.txt"; }

    std::vector<std::string> expectedNames() const {
        std::vector<std::string> names{"game.cht", "game.txt"};
        names.insert(names.end(), extraNames.begin(), extraNames.end());
        std::sort(names.begin(), names.end());
        return names;
    }

    void removeTemporaryFiles() const {
        for (const auto& name : dir.list("save")) {
            if (name.starts_with(".")) {
                std::filesystem::remove(dir / "save" / name);
            }
        }
    }

    TempDir dir;
    std::filesystem::path cheat;
    std::string oldReport;
    std::string newReport;
    // Other names of the target, hard links made by resetTarget.
    std::vector<std::string> extraNames;
    // The target belongs to another user (root only), or has a user
    // attribute.
    bool givenAway = false;
    bool noted = false;

    static constexpr uid_t kNobody = 65534;
};

enum class Outcome { Fails, Succeeds, EitherWay };

// Replaced: the target is replaced. HardLinked: written in place, as it has
// another name. GivenAway: replaced, taking another user's ownership.
// Noted: replaced, taking a user attribute. LongReplaced, LongHardLinked:
// the same with a report of several chunks, which the save writes as they
// are, asking the disk to start on them as it goes.
enum class Scene { Replaced, HardLinked, GivenAway, Noted, LongReplaced, LongHardLinked };

constexpr std::size_t kShortReportRecords = 3000;
// About 3 MiB, past the point where the save first asks the disk to start.
constexpr std::size_t kLongReportRecords = 60000;

struct FaultCase {
    const char* name;
    const char* call;
    std::string effect;
    Outcome outcome;
    std::string reason;
    Scene scene;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CompanionFaultTest : public CompanionSaveScene,
                           public testing::WithParamInterface<FaultCase> {};

constexpr long kMaxCalls = 80;

std::string reasonOf(int error) {
    return std::generic_category().message(error);
}

std::string strikeKind(const std::filesystem::path& log) {
    if (!std::filesystem::exists(log)) {
        return "";
    }
    const auto line = readBytes(log);
    return line.substr(line.rfind(' ') + 1, line.size() - line.rfind(' ') - 2);
}

// Each call of the kind fails in turn, from the first to the last the save
// makes: the target is then the whole old report, or (where the call is
// retried, or fails once the new report has its name) the whole new one,
// and no other file is left.
TEST_P(CompanionFaultTest, TargetIsWholeAndNothingIsLeftBehind) {
    const auto& c = GetParam();
    const bool hardLinked = c.scene == Scene::HardLinked || c.scene == Scene::LongHardLinked;
    const bool longReport = c.scene == Scene::LongReplaced || c.scene == Scene::LongHardLinked;
    if (hardLinked) {
        extraNames = {"linked.txt"};
    }
    if (c.scene == Scene::GivenAway && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    givenAway = c.scene == Scene::GivenAway;
    noted = c.scene == Scene::Noted;
    if (noted && ::setxattr(dir.path().c_str(), "user.probe", "x", 1, 0) != 0) {
        GTEST_SKIP() << "the test folder's file system keeps no user attributes";
    }
    arrange(longReport ? kLongReportRecords : kShortReportRecords);
    const auto log = dir / "strike.log";
    bool sawFolder = false;
    long at = 1;
    for (; at <= kMaxCalls; ++at) {
        SCOPED_TRACE("call " + std::to_string(at));
        resetTarget();
        std::filesystem::remove(log);
        CompanionProcess run(
            arguments(),
            withFaultShim({std::string("TMB_FAULT_CALL=") + c.call,
                           "TMB_FAULT_AT=" + std::to_string(at), "TMB_FAULT_EFFECT=" + c.effect,
                           "TMB_FAULT_LOG=" + log.string()}),
            dir / "out", dir / "err");
        const int status = run.wait();
        const auto kind = strikeKind(log);
        sawFolder = sawFolder || kind == "folder";
        ASSERT_TRUE(WIFEXITED(status));
        const auto err = readBytes(dir / "err");
        EXPECT_EQ(dir.list("save"), expectedNames());
        expectOwnerAndNoteKept();
        if (kind.empty()) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << err;
            EXPECT_EQ(readBytes(target()), newReport);
            break;
        }
        const bool failed = WEXITSTATUS(status) != 0;
        if (hardLinked && kind == "folder") {
            // The sweep for copies that interrupted saves left: the report
            // is on the disk by then, and a folder that cannot be read only
            // keeps them for the next save.
            EXPECT_FALSE(failed) << err;
            EXPECT_EQ(readBytes(target()), newReport);
            continue;
        }
        if (kind == "folder" && std::string(c.call) == "open" && !failed &&
            readBytes(target()) == newReport) {
            // A replacement's sweep for the temporary files that killed
            // saves left, once the report has its name: a folder that
            // cannot be listed keeps them for the next save.
            EXPECT_EQ(err, "");
            continue;
        }
        if (c.outcome != Outcome::EitherWay) {
            EXPECT_EQ(failed, c.outcome == Outcome::Fails) << kind << ": " << err;
        }
        if (!failed) {
            EXPECT_EQ(err, "");
            EXPECT_EQ(readBytes(target()), newReport);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_TRUE(err.ends_with(": " + c.reason + "\n")) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // The folder is opened before the replacement is made, and synced
        // after the rename.
        const bool renamed = kind == "folder" && std::string(c.call) != "open";
        EXPECT_EQ(readBytes(target()), renamed ? newReport : oldReport) << kind;
        for (const auto& name : extraNames) {
            EXPECT_EQ(readBytes(dir / "save" / name), readBytes(target()));
        }
    }
    EXPECT_GT(at, 1) << "the save made no call of the kind";
    // A replacement opens and syncs its folder, so that the new name
    // survives a power cut; a save in place has no new name to keep, and
    // holds its folder open only to name the kept copy in it and to read it
    // for leftover copies.
    const std::string call = c.call;
    EXPECT_EQ(sawFolder, call == "open" || call == "close" || (!hardLinked && call == "fsync"));
    EXPECT_LE(at, kMaxCalls) << "more calls than expected";
}

std::vector<FaultCase> faultCases() {
    std::vector<FaultCase> cases;
    static std::deque<std::string> names;
    const struct {
        const char* prefix;
        Scene scene;
    } scenes[] = {{"Replaced", Scene::Replaced}, {"HardLinked", Scene::HardLinked}};
    for (const auto& scene : scenes) {
        auto add = [&](const char* name, const char* call, std::string effect, Outcome outcome,
                       std::string reason) {
            names.push_back(std::string(scene.prefix) + name);
            cases.push_back({names.back().c_str(), call, std::move(effect), outcome,
                             std::move(reason), scene.scene});
        };
        for (const char* call : {"open", "read", "write", "fsync", "close", "rename"}) {
            // Written in place, a hard-linked report is never renamed.
            if (scene.scene == Scene::HardLinked && std::string(call) == "rename") {
                continue;
            }
            const std::string title(1, static_cast<char>(std::toupper(call[0])));
            const std::string rest = call + 1;
            add(("NoSpaceAt" + title + rest).c_str(), call, std::to_string(ENOSPC),
                std::string(call) == "close" ? Outcome::EitherWay : Outcome::Fails,
                reasonOf(ENOSPC));
            add(("IoErrorAt" + title + rest).c_str(), call, std::to_string(EIO),
                std::string(call) == "close" ? Outcome::EitherWay : Outcome::Fails, reasonOf(EIO));
            if (std::string(call) != "rename") {
                add(("InterruptedAt" + title + rest).c_str(), call, std::to_string(EINTR),
                    Outcome::Succeeds, "");
            }
        }
        add("ShortWrite", "write", "short", Outcome::Succeeds, "");
        add("WriteOfNothing", "write", "zero", Outcome::Fails, std::string(kNothingWrittenReason));
    }
    // The calls that only a replacement makes, each in a scene that makes it.
    const struct {
        const char* name;
        const char* call;
        int error;
        Outcome outcome;
        Scene scene;
    } replacementCases[] = {
        {"ReplacedIoErrorAtFchmod", "fchmod", EIO, Outcome::Fails, Scene::Replaced},
        {"ReplacedRefusedAtFchmod", "fchmod", EPERM, Outcome::Fails, Scene::Replaced},
        {"ReplacedInterruptedAtFchmod", "fchmod", EINTR, Outcome::Succeeds, Scene::Replaced},
        // Only a privileged user may give a file away: the save goes in place.
        {"GivenAwayRefusedAtFchown", "fchown", EPERM, Outcome::Succeeds, Scene::GivenAway},
        {"GivenAwayIoErrorAtFchown", "fchown", EIO, Outcome::Fails, Scene::GivenAway},
        {"GivenAwayInterruptedAtFchown", "fchown", EINTR, Outcome::Succeeds, Scene::GivenAway},
        {"NotedRefusedAtFsetxattr", "fsetxattr", EPERM, Outcome::Succeeds, Scene::Noted},
        {"NotedIoErrorAtFsetxattr", "fsetxattr", EIO, Outcome::Succeeds, Scene::Noted},
        // Another file took the name meanwhile: the next name is tried.
        {"ReplacedNameTakenAtLink", "link", EEXIST, Outcome::Succeeds, Scene::Replaced},
        {"ReplacedNoSpaceAtLink", "link", ENOSPC, Outcome::Fails, Scene::Replaced},
        {"ReplacedIoErrorAtLink", "link", EIO, Outcome::Fails, Scene::Replaced},
        {"ReplacedInterruptedAtLink", "link", EINTR, Outcome::Succeeds, Scene::Replaced},
        // What systems without unnamed files answer: a named file instead.
        {"ReplacedUnsupportedAtTmpfile", "tmpfile", EOPNOTSUPP, Outcome::Succeeds, Scene::Replaced},
        {"ReplacedFolderAtTmpfile", "tmpfile", EISDIR, Outcome::Succeeds, Scene::Replaced},
        {"ReplacedInvalidAtTmpfile", "tmpfile", EINVAL, Outcome::Succeeds, Scene::Replaced},
        // A folder that takes no new files: the save goes in place.
        {"ReplacedRefusedAtTmpfile", "tmpfile", EACCES, Outcome::Succeeds, Scene::Replaced},
        {"ReplacedIoErrorAtTmpfile", "tmpfile", EIO, Outcome::Fails, Scene::Replaced},
        // Each chunk of a long report, failing in turn.
        {"LongReplacedNoSpaceAtWrite", "write", ENOSPC, Outcome::Fails, Scene::LongReplaced},
        {"LongHardLinkedNoSpaceAtWrite", "write", ENOSPC, Outcome::Fails, Scene::LongHardLinked},
        {"LongReplacedInterruptedAtWrite", "write", EINTR, Outcome::Succeeds, Scene::LongReplaced},
        // Starting the write-back is a hint: a refusal or an error leaves the
        // save to its fsync.
        {"LongReplacedRefusedAtSyncFileRange", "sync_file_range", EINVAL, Outcome::Succeeds,
         Scene::LongReplaced},
        {"LongReplacedIoErrorAtSyncFileRange", "sync_file_range", EIO, Outcome::Succeeds,
         Scene::LongReplaced},
        {"LongHardLinkedIoErrorAtSyncFileRange", "sync_file_range", EIO, Outcome::Succeeds,
         Scene::LongHardLinked},
    };
    for (const auto& c : replacementCases) {
        cases.push_back({c.name, c.call, std::to_string(c.error), c.outcome,
                         c.outcome == Outcome::Fails ? reasonOf(c.error) : "", c.scene});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachCall, CompanionFaultTest, testing::ValuesIn(faultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CompanionInterruptionTest : public CompanionSaveScene {
protected:
    // How long one whole save takes here, so that the moments drawn fall
    // inside it.
    std::chrono::microseconds timeOfOneSave() {
        const auto start = std::chrono::steady_clock::now();
        CompanionProcess run(arguments(), {}, dir / "out", dir / "err");
        EXPECT_EQ(run.wait(), 0);
        const auto took = std::chrono::steady_clock::now() - start;
        resetTarget();
        return std::chrono::duration_cast<std::chrono::microseconds>(took);
    }

    void signalAtRandomMoments();

    std::mt19937 random{20261222};
};

// Signals SIGTERM, SIGINT and SIGHUP in turn at random moments of a save:
// each ends the companion as it would have, or comes once the save is
// over; the target is then whole and no other file is left.
void CompanionInterruptionTest::signalAtRandomMoments() {
    const auto took = timeOfOneSave();
    std::uniform_int_distribution<long> moment(0, took.count() * 11 / 10);
    for (int round = 0; round < 24; ++round) {
        const int number = round % 3 == 0 ? SIGTERM : round % 3 == 1 ? SIGINT : SIGHUP;
        SCOPED_TRACE("round " + std::to_string(round) + ", signal " + std::to_string(number));
        resetTarget();
        CompanionProcess run(arguments(), {}, dir / "out", dir / "err");
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        run.signal(number);
        const int status = run.wait();
        const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == number;
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        EXPECT_TRUE(ended || finished) << status;
        const auto now = readBytes(target());
        EXPECT_TRUE(now == oldReport || now == newReport) << now.size() << " bytes";
        EXPECT_EQ(dir.list("save"), expectedNames());
    }
}

// A save of some 10 MB, smaller under the sanitizers, which slow it down
// many times: the kills and signals stay within seconds.
#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t kLargeRecords = 40000;
#else
constexpr std::size_t kLargeRecords = 200000;
#endif

TEST_F(CompanionInterruptionTest, KilledAtAnyMomentLeavesTheOldReportOrTheNewOneWhole) {
    arrange(kLargeRecords);
    const auto took = timeOfOneSave();
    std::uniform_int_distribution<long> moment(0, took.count() * 11 / 10);
    int old = 0;
    int whole = 0;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        resetTarget();
        CompanionProcess run(arguments(), {}, dir / "out", dir / "err");
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        run.signal(SIGKILL);
        run.wait();
        const auto now = readBytes(target());
        EXPECT_TRUE(now == oldReport || now == newReport) << now.size() << " bytes";
        (now == oldReport ? old : whole) += 1;
        // A killed process cannot clean up; only its hidden file may stay.
        removeTemporaryFiles();
        EXPECT_EQ(dir.list("save"), expectedNames());
    }
    std::printf("30 kills over a save of %ld us: %d left the old report, %d the new one\n",
                static_cast<long>(took.count()), old, whole);
}

// The replacement has no name until just before it takes the target's, so
// a killed save leaves no file behind; only a kill between those two steps
// leaves the whole new report under its hidden name.
TEST_F(CompanionInterruptionTest, KilledDuringASaveLeavesNoTemporaryFile) {
    const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "the test folder's file system makes no unnamed files: " << reasonOf(errno);
    }
    ::close(probe);
    arrange(kLargeRecords);
    const auto took = timeOfOneSave();
    std::uniform_int_distribution<long> moment(0, took.count() * 11 / 10);
    int named = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        resetTarget();
        CompanionProcess run(arguments(), {}, dir / "out", dir / "err");
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        run.signal(SIGKILL);
        run.wait();
        auto names = dir.list("save");
        if (names != expectedNames()) {
            named += 1;
            EXPECT_EQ(readBytes(target()), oldReport);
            for (const auto& name : names) {
                if (name.starts_with(".")) {
                    EXPECT_EQ(readBytes(dir / "save" / name), newReport) << name;
                }
            }
            removeTemporaryFiles();
        }
        EXPECT_EQ(dir.list("save"), expectedNames());
    }
    std::printf("50 kills over a save of %ld us: %d between naming and renaming\n",
                static_cast<long>(took.count()), named);
}

// Where the system makes no unnamed files, the hidden file is open to
// no one but its maker until it takes the target's place, though the
// folder's default ACL gives another user access to new files: the save is
// stopped whenever the file is seen, and the file looked at.
TEST_F(CompanionInterruptionTest, NamedReplacementIsPrivateWhileItIsWritten) {
    // Owner rw, the user nobody rw, group r, mask rw, others r.
    const std::uint32_t version = 2;
    std::string acl(reinterpret_cast<const char*>(&version), sizeof(version));
    for (const auto& [tag, permissions, id] :
         {std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>{0x01, 6, 0xffffffff},
          {0x02, 6, kNobody},
          {0x04, 4, 0xffffffff},
          {0x10, 6, 0xffffffff},
          {0x20, 4, 0xffffffff}}) {
        acl.append(reinterpret_cast<const char*>(&tag), sizeof(tag));
        acl.append(reinterpret_cast<const char*>(&permissions), sizeof(permissions));
        acl.append(reinterpret_cast<const char*>(&id), sizeof(id));
    }
    arrange(kLargeRecords);
    if (::setxattr((dir / "save").c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) !=
        0) {
        GTEST_SKIP() << "the test folder's file system keeps no ACLs: " << reasonOf(errno);
    }
    int privateSeen = 0;
    for (int round = 0; round < 10; ++round) {
        const bool existing = round % 2 == 0;
        SCOPED_TRACE("round " + std::to_string(round) + (existing ? ", over a report" : ", new"));
        resetTarget();
        if (!existing) {
            std::filesystem::remove(target());
        }
        CompanionProcess run(arguments(),
                             withFaultShim({"TMB_FAULT_CALL=tmpfile", "TMB_FAULT_AT=1",
                                            "TMB_FAULT_EFFECT=" + std::to_string(EOPNOTSUPP)}),
                             dir / "out", dir / "err");
        // Until the hidden file came and went, looking every 0.2 ms.
        bool came = false;
        bool gone = false;
        for (int look = 0; look < 20000 && !gone; ++look) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            gone = came;
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(dir / "save", error)) {
                if (!entry.path().filename().string().starts_with(".")) {
                    continue;
                }
                came = true;
                gone = false;
                run.signal(SIGSTOP);
                struct stat status = {};
                if (::stat(entry.path().c_str(), &status) == 0) {
                    // With an ACL the group bits are its mask, which bounds
                    // every named user and group: an entry inherited at the
                    // creation but masked to nothing opens the file to no one.
                    const bool open = (status.st_mode & 077) != 0;
                    // Widened only once it holds the whole report, just
                    // before it takes the target's place.
                    if (open) {
                        EXPECT_EQ(static_cast<std::size_t>(status.st_size), newReport.size())
                            << std::oct << status.st_mode;
                    } else {
                        privateSeen += 1;
                    }
                }
                run.signal(SIGCONT);
                break;
            }
        }
        ASSERT_EQ(run.wait(), 0) << readBytes(dir / "err");
        EXPECT_EQ(readBytes(target()), newReport);
        EXPECT_EQ(dir.list("save"), expectedNames());
    }
    std::printf("10 saves without unnamed files: the hidden file seen private %d times\n",
                privateSeen);
    EXPECT_GT(privateSeen, 0) << "no save was seen while it wrote its hidden file";
}

TEST_F(CompanionInterruptionTest, SignalAtAnyMomentLeavesNoTemporaryFile) {
    arrange(kLargeRecords);
    signalAtRandomMoments();
}

// Written into the target itself, the save holds signals back until the
// target is whole again, new or old, and the kept copy is gone.
TEST_F(CompanionInterruptionTest, SignalDuringASaveInPlaceWaitsUntilTheTargetIsWhole) {
    extraNames = {"linked.txt"};
    arrange(kLargeRecords);
    signalAtRandomMoments();
    EXPECT_EQ(readBytes(dir / "save" / "linked.txt"), readBytes(target()));
}

// Two companions save into one target at once, in place (the target has a
// second hard link) or by replacing it: the target is then one report
// whole, the one or the other, and both succeed. The second report is the
// shorter, so that writes of the two into one file would leave a mix, and
// emptying the file is slowed, so that two saves in place would meet.
class CompanionRaceTest : public CompanionSaveScene, public testing::WithParamInterface<bool> {};

// Fewer records and rounds under the sanitizers, which slow each companion
// down many times; the slowed emptying still makes the two saves meet.
#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t kRaceRecords = 1000;
constexpr int kRaceRounds = 40;
#else
constexpr std::size_t kRaceRecords = 4000;
constexpr int kRaceRounds = 200;
#endif

TEST_P(CompanionRaceTest, TwoSavesOfOneTargetLeaveOneReportWhole) {
    if (GetParam()) {
        extraNames = {"linked.txt"};
    }
    arrange(kRaceRecords);
    const auto shorter = dir.write("shorter.cht", cheatBytes(kRaceRecords / 2, 7));
    const auto shorterReport = reportOf(shorter);
    const std::vector<std::string> slowTruncate = withFaultShim({"TMB_SLOW_TRUNCATE_US=5000"});
    int first = 0;
    for (int round = 0; round < kRaceRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        dir.write("save/game.txt", "earlier");
        CompanionProcess one(arguments(), slowTruncate, dir / "out1", dir / "err1");
        CompanionProcess two({"-o", target().string(), shorter.string()}, slowTruncate,
                             dir / "out2", dir / "err2");
        EXPECT_EQ(one.wait(), 0) << readBytes(dir / "err1");
        EXPECT_EQ(two.wait(), 0) << readBytes(dir / "err2");
        const auto now = readBytes(target());
        ASSERT_TRUE(now == newReport || now == shorterReport) << now.size() << " bytes";
        first += now == newReport ? 1 : 0;
        for (const auto& name : extraNames) {
            EXPECT_EQ(readBytes(dir / "save" / name), now);
        }
        EXPECT_EQ(dir.list("save"), expectedNames());
    }
    std::printf("%d races: the first companion's report stayed %d times\n", kRaceRounds, first);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CompanionRaceTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InPlace" : "Replacing"; });

// A companion killed while it writes a hard-linked target in place: the
// target is half-written, and the earlier report is whole in a copy that
// only its owner may read, named for the user to find; the next save of the
// target, once its report is whole, removes that copy, and only copies of
// that very file.
class CompanionKilledInPlaceTest : public CompanionSaveScene {
protected:
    // Kills the companion once the target is shorter than the earlier
    // report, so part way through writing the new one; false if the save
    // was over before that was seen.
    bool killWhileWriting(const std::vector<std::string>& environment) {
        CompanionProcess run(arguments(), environment, dir / "out", dir / "err");
        for (;;) {
            struct stat status = {};
            if (::stat(target().c_str(), &status) == 0 &&
                static_cast<std::size_t>(status.st_size) < oldReport.size()) {
                run.signal(SIGKILL);
                run.wait();
                return true;
            }
            // The one child has ended; it is left for wait to collect.
            siginfo_t ended{};
            if (::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0) {
                run.wait();
                return false;
            }
        }
    }

    std::vector<std::string> keptCopies(const std::filesystem::path& folder = "save") const {
        static const std::regex kept(R"(game\.txt~earlier-[0-9a-f]{12})");
        std::vector<std::string> names;
        for (const auto& name : dir.list(folder)) {
            if (std::regex_match(name, kept)) {
                names.push_back(name);
            }
        }
        return names;
    }
};

// The name of a copy of another file also called game.txt.
std::string copyOfAnotherFile(std::string name) {
    const auto at = name.find("~earlier-") + 9;
    name[at] = name[at] == '0' ? '1' : '0';
    return name;
}

TEST_F(CompanionKilledInPlaceTest, EarlierReportIsKeptWholeAndPrivateTillTheNextSave) {
    extraNames = {"linked.txt"};
    arrange(kLargeRecords);
    std::filesystem::create_directory(dir / "tmp");
    const std::vector<std::string> environment{"TMPDIR=" + (dir / "tmp").string()};
    bool killed = false;
    for (int round = 0; round < 20 && !killed; ++round) {
        resetTarget();
        killed = killWhileWriting(environment);
    }
    ASSERT_TRUE(killed) << "every save was over before it could be killed";
    EXPECT_NE(readBytes(target()), oldReport);
    const auto kept = keptCopies();
    ASSERT_EQ(kept.size(), 1U) << testing::PrintToString(dir.list("save"));
    const auto copy = dir / "save" / kept.front();
    EXPECT_EQ(readBytes(copy), oldReport);
    struct stat status = {};
    ASSERT_EQ(::stat(copy.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600U);

    // A copy the same save left in the temporary folder goes too; copies of
    // other files, and names that only look alike, stay.
    const std::vector<std::string> others{copyOfAnotherFile(kept.front()), "game.txt~earlier-",
                                          kept.front() + "0",
                                          "linked.txt" + kept.front().substr(8)};
    for (const auto& name : others) {
        dir.write("save/" + name, "other");
        dir.write("tmp/" + name, "other");
    }
    dir.write("tmp/" + kept.front(), oldReport);

    CompanionProcess again(arguments(), environment, dir / "out", dir / "err");
    EXPECT_EQ(again.wait(), 0) << readBytes(dir / "err");
    EXPECT_EQ(readBytes(target()), newReport);
    EXPECT_EQ(readBytes(dir / "save" / "linked.txt"), newReport);
    auto expected = expectedNames();
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.list("save"), expected);
    auto sortedOthers = others;
    std::sort(sortedOthers.begin(), sortedOthers.end());
    EXPECT_EQ(dir.list("tmp"), sortedOthers);
}

} // namespace
} // namespace tmb::test

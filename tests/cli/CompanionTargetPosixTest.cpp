// What the companion does with targets that are not plain files of its own:
// standard output that is the cheat file, links to pipes, files and folders
// of other users.

#include "CompanionRun.h"
#include "support/CheatBytes.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmb::test {
namespace {

// The cheat file of most tests here: two records with different addresses, compared again
// afterwards where the file must stay unchanged.
const std::string kCheatBytes = cheatRecord(0x1234, "Lives") + cheatRecord(0, "Time");

// Without -o the report goes to standard output, and the tests take that text as the expected
// result of other ways of saving. The run leaves the files stdout and stderr in dir.
std::string reportOfCheatBytes(const TempDir& dir, const std::filesystem::path& cheat) {
    const auto run = runCompanion(dir, {cheat});
    return run.out;
}

// Runs script with sh, "$0" being the companion and "$1" the cheat file.
CompanionRun runScript(const TempDir& dir, const std::string& script,
                       const std::filesystem::path& cheat) {
    // The paths are operands after -c, not part of the script text, so the shell does not parse
    // the characters in them. The status returned is the shell's own; a script that needs the
    // companion's prints it with echo.
    const int status =
        runProgram("/bin/sh", {"-c", script, TMB_CLI_PATH, cheat}, dir / "out", dir / "err");
    return {status, readBytes(dir / "out"), readBytes(dir / "err")};
}

// Without -o the report goes to standard output, which the shell has opened on the cheat file. The
// cases use >> and 1<> because a plain > would empty the file before the companion starts.
TEST(CompanionTargetPosixTest, StandardOutputThatIsTheCheatFileIsRefused) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", kCheatBytes);
    const std::string refusal = "tallowmerebrook-cli: The output file \"" + pathText(cheat) +
                                "\" is the cheat file itself; choose another output file.\n";
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"Appended", "\"$0\" \"$1\" >>\"$1\"; echo \"status $?\""},
        {"OpenedForReadingAndWriting", "\"$0\" \"$1\" 1<>\"$1\"; echo \"status $?\""},
        {"ThroughALink",
         "ln -s \"$1\" \"$1.link\"; \"$0\" \"$1\" >>\"$1.link\"; echo \"status $?\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runScript(dir, c.script, cheat);
        // The echo stands outside the redirection, so it lands in the script's own output; the
        // exact match also shows that no report text went there.
        EXPECT_EQ(run.out, "status 1\n");
        EXPECT_EQ(run.err, refusal);
        EXPECT_EQ(readBytes(cheat), kCheatBytes);
    }
}

// /dev/stdout and /dev/fd/N stand for the shell's descriptor: the report
// goes after what the shell wrote there, and the file stays the one the
// shell holds, with its other bytes.
TEST(CompanionTargetPosixTest, DescriptorLinksAreWrittenThroughNotReplaced) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", kCheatBytes);
    const auto report = reportOfCheatBytes(dir, cheat);
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"StandardOutputAppended",
         "echo header >log.txt; \"$0\" -o /dev/stdout \"$1\" >>log.txt; echo trailer >>log.txt"},
        {"StandardOutputBetweenTheShellsLines",
         "{ echo header; \"$0\" -o /dev/stdout \"$1\"; echo trailer; } >log.txt"},
        {"AnotherDescriptor",
         "exec 3>log.txt; echo header >&3; \"$0\" -o /dev/fd/3 \"$1\"; echo trailer >&3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runScript(dir, "cd \"$(dirname \"$1\")\" && " + c.script, cheat);
        EXPECT_EQ(run.err, "");
        // A target that was emptied or replaced by a new file would lose the header. Where the
        // shell keeps its descriptor open, a report written through a separate file position would
        // be overwritten by the trailer.
        EXPECT_EQ(readBytes(dir / "log.txt"), "header\n" + report + "trailer\n");
    }
}

// Past the file size limit a write fails; the save is undone, as for a full
// disk, instead of the program ending with the target half-written.
TEST(CompanionTargetPosixTest, FileSizeLimitFailsTheSaveAndKeepsTheTarget) {
    const TempDir dir;
    std::string bytes;
    // A report row takes about 50 bytes, so 4000 records give some 200,000. The limit of 50 blocks
    // is 25,600 bytes with blocks of 512 and 51,200 with blocks of 1024, so the save fails
    // part-way in either case.
    for (int i = 0; i < 4000; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "A code");
    }
    const auto cheat = dir.write("big.cht", bytes);
    const std::string earlier(300, 'e');
    const struct {
        const char* name;
        // Replacing a file that has a second hard link would part the two names, so it is written
        // in place, and its earlier contents have to be put back after the failure.
        const char* link;
    } cases[] = {{"Replaced", nullptr}, {"InPlace", "linked.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = dir.write("out.txt", earlier);
        if (c.link != nullptr) {
            std::filesystem::create_hard_link(target, dir / c.link);
        }
        const auto run = runScript(
            dir,
            "ulimit -f 50 && \"$0\" -o \"$(dirname \"$1\")/out.txt\" \"$1\"; echo \"status $?\"",
            cheat);
        // Passing the limit raises SIGXFSZ, which by default ends a process, and the shell would
        // then print a status above 128. Status 1 shows that the companion outlived the signal and
        // saw the write fail.
        EXPECT_EQ(run.out, "status 1\n");
        EXPECT_TRUE(run.err.ends_with(": " + std::string(std::strerror(EFBIG)) + "\n")) << run.err;
        EXPECT_EQ(readBytes(target), earlier);
        // The whole listing in sorted order, so a leftover temporary file or copy would show. The
        // link belongs at index 2, between err and out.
        std::vector<std::string> names = {"big.cht", "err", "out", "out.txt"};
        if (c.link != nullptr) {
            names.insert(names.begin() + 2, c.link);
        }
        EXPECT_EQ(dir.list(), names);
        std::filesystem::remove(target);
        if (c.link != nullptr) {
            std::filesystem::remove(dir / c.link);
        }
    }
}

TEST(CompanionTargetPosixTest, LinksToAPipeAreWrittenThrough) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", kCheatBytes);
    const auto expected = reportOfCheatBytes(dir, cheat);
    // The status goes to standard error because standard output is the pipe into cat. In DevStderr
    // the redirections work from left to right: descriptor 2 takes the pipe, then 1 goes to
    // /dev/null, so only text written to descriptor 2 arrives.
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"DevStdout", "{ \"$0\" -o /dev/stdout \"$1\"; echo \"status $?\" >&2; } | cat"},
        {"DevFd1", "{ \"$0\" -o /dev/fd/1 \"$1\"; echo \"status $?\" >&2; } | cat"},
        {"ProcSelfFd1", "{ \"$0\" -o /proc/self/fd/1 \"$1\"; echo \"status $?\" >&2; } | cat"},
        {"DevStderr",
         "{ \"$0\" -o /dev/stderr \"$1\" 2>&1 >/dev/null; echo \"status $?\" >&2; } | cat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runScript(dir, c.script, cheat);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "status 0\n");
    }
    // The files err and out come from runScript, stderr and stdout from the run in
    // reportOfCheatBytes; one more would be a file made by a save.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"err", "game.cht", "out", "stderr", "stdout"}));
}

TEST(CompanionTargetPosixTest, ControlCharactersInNamesAreShownEscaped) {
    const TempDir dir;
    const auto missing = dir / "two\nlines\t.cht";
    const auto run = runCompanion(dir, {missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tallowmerebrook-cli: The file \"" + pathText(dir.path()) +
                  "/two\\nlines\\t.cht\" could not be opened: No such file or directory\n");

    // Printed raw, ESC [2J would clear a terminal's screen. A bad option is a usage error, hence
    // status 2 where the missing file gave 1.
    const auto usage = runCompanion(dir, {"-x\x1b[2J"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.starts_with("tallowmerebrook-cli: unknown option -x\\x1B[2J\n\nUsage"))
        << usage.err;
}

// Each case runs the companion as the unprivileged user nobody, saving into
// a folder "w" or onto "w/report.txt" that root made.
struct PermissionCase {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> arrange;
    int status;
    // With {folder} for the folder's path; empty on success.
    std::string reason;
    // What the target holds afterwards: "old", "report" or "none".
    std::string target;
};

void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

class CompanionPermissionTest : public testing::TestWithParam<PermissionCase> {};

// The mode is set after writing, so the umask takes nothing from it. The stream is a temporary
// that closes at the end of its statement, before chmod.
void makeFile(const std::filesystem::path& path, mode_t mode) {
    std::ofstream(path, std::ios::binary) << "old";
    ::chmod(path.c_str(), mode);
}

void makeFolder(const std::filesystem::path& folder, mode_t mode) {
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), mode);
}

// Changes the first occurrence only, and returns text as it is when key is absent, as for a plain
// "Permission denied".
std::string replaced(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) {
        text.replace(at, key.size(), value);
    }
    return text;
}

TEST_P(CompanionPermissionTest, SavesWhereAPlainWriteWouldAndRefusesWhereItWouldNot) {
    const auto& c = GetParam();
    if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs root, to make files of another user, and setpriv, to run the "
                        "companion as nobody";
    }
    const TempDir dir;
    // Lets the user nobody pass through this folder to the cheat file and the target, without
    // letting it make files here.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const auto cheat = dir.write("game.cht", kCheatBytes);
    const auto expected = reportOfCheatBytes(dir, cheat);
    const auto folder = dir / "w";
    const auto target = folder / "report.txt";
    c.arrange(folder);
    struct stat before = {};
    const bool existed = ::stat(target.c_str(), &before) == 0;

    // setpriv changes user and group and then becomes the companion, so the status is the
    // companion's. Clearing the supplementary groups keeps those of root from still granting
    // access.
    const int status = runProgram(
        "/usr/bin/setpriv",
        {"--reuid=nobody", "--regid=nogroup", "--clear-groups", TMB_CLI_PATH, "-o", target, cheat},
        dir / "stdout", dir / "stderr");
    EXPECT_EQ(status, c.status);
    const std::string err =
        c.reason.empty()
            ? ""
            : "tallowmerebrook-cli: The file \"" + pathText(target) +
                  "\" could not be saved: " + replaced(c.reason, "{folder}", pathText(folder)) +
                  "\n";
    EXPECT_EQ(readBytes(dir / "stderr"), err);
    if (c.target == "none") {
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(dir.list("w"), std::vector<std::string>{});
        return;
    }
    EXPECT_EQ(readBytes(target), c.target == "old" ? "old" : expected);
    EXPECT_EQ(dir.list("w"), std::vector<std::string>{"report.txt"});
    struct stat after = {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    ASSERT_TRUE(existed);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The same inode means that the file was written into; a replacement would be a new file
    // belonging to nobody.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    AsNobody, CompanionPermissionTest,
    testing::Values(PermissionCase{"ReadOnlyFileOfItsOwn",
                                   [](const auto& folder) {
                                       // The folder would allow a replacement, but 0444 denies
                                       // writing even to the file's owner, and the save follows
                                       // the file's mode.
                                       makeFolder(folder, 0777);
                                       makeFile(folder / "report.txt", 0444);
                                       ::chown((folder / "report.txt").c_str(), 65534, 65534);
                                   },
                                   1, "Permission denied", "old"},
                    PermissionCase{"AnotherUsersFileInAFolderItMayWrite",
                                   [](const auto& folder) {
                                       makeFolder(folder, 0777);
                                       makeFile(folder / "report.txt", 0644);
                                   },
                                   1, "Permission denied", "old"},
                    PermissionCase{"AnotherUsersWritableFileKeepsItsOwner",
                                   [](const auto& folder) {
                                       makeFolder(folder, 0777);
                                       makeFile(folder / "report.txt", 0666);
                                   },
                                   0, "", "report"},
                    PermissionCase{"WritableFileInAFolderThatTakesNoNewFiles",
                                   [](const auto& folder) {
                                       // With 0755 the user nobody can neither create a temporary
                                       // file here nor rename one over the target, which leaves
                                       // writing into the file itself.
                                       makeFolder(folder, 0755);
                                       makeFile(folder / "report.txt", 0666);
                                   },
                                   0, "", "report"},
                    PermissionCase{"WritableFileInAnotherUsersStickyFolder",
                                   [](const auto& folder) {
                                       // In a sticky folder new files may be made, but another
                                       // user's file may not be removed or renamed over, so a
                                       // replacement would fail at its last step.
                                       makeFolder(folder, 01777);
                                       makeFile(folder / "report.txt", 0666);
                                   },
                                   0, "", "report"},
                    PermissionCase{"WriteOnlyFileInAFolderThatTakesNoNewFiles",
                                   [](const auto& folder) {
                                       // Mode 0222 permits the write but not the read that a copy
                                       // of the earlier contents needs, so the save is refused
                                       // before the file is touched. The 0666 file in a like
                                       // folder above can be read, and is saved.
                                       makeFolder(folder, 0755);
                                       makeFile(folder / "report.txt", 0222);
                                   },
                                   1,
                                   "no copy of the file's earlier contents could be kept: "
                                   "Permission denied",
                                   "old"},
                    PermissionCase{"NewFileInAFolderThatTakesNoNewFiles",
                                   [](const auto& folder) { makeFolder(folder, 0755); }, 1,
                                   "its folder \"{folder}\" takes no new files: Permission denied",
                                   "none"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb::test

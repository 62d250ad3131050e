/*
 * Runs writeCodeReport against what POSIX systems add to saving: modes, owners, symbolic and hard
 * links, pipes, and writes that fail part way. Most tests prepare a destination in the fixture's
 * folder, save through a view, then compare the bytes, the messages and the folder's listing,
 * where a forgotten helper file would show up. Failures are forced by FileSizeLimit, which acts on
 * the whole process and so must be lifted before anything larger is written. The shared suites for
 * same-file refusals and failed saves get their POSIX cases here too.
 */
#include "SameFileRefusalTest.h"
#include "SaveFailureTest.h"
#include "SaveReportTest.h"
#include "report/CodeReport.h"
#include "support/RecordingView.h"
#include "support/ReportText.h"
#include "text/Message.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tmb::test {
namespace {

// The mode a file keeps through a plain write ("cat new > file") by this
// user: the system clears the set-user-ID and set-group-ID bits unless the
// writer is privileged.
mode_t modeAfterAPlainWrite(const std::filesystem::path& path, mode_t before) {
    // O_EXCL insists on a new file, so no earlier mode or contents can affect the measurement.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    EXPECT_GE(fd, 0);
    // The mode is set by fchmod because the umask would take bits away from a mode given to open.
    EXPECT_EQ(::fchmod(fd, before), 0);
    EXPECT_EQ(::ftruncate(fd, 0), 0);
    // Writing a byte is what makes the system drop the special bits, so the mode is read only
    // afterwards.
    EXPECT_EQ(::write(fd, "x", 1), 1);
    struct stat status = {};
    EXPECT_EQ(::fstat(fd, &status), 0);
    ::close(fd);
    // The next mode in the caller's loop uses the same path, and O_EXCL would fail if the file
    // were still there.
    std::filesystem::remove(path);
    return status.st_mode & 07777;
}

TEST_F(SaveReportTest, ReplacedReportKeepsTheModeAPlainWriteKeeps) {
    // The expected mode is measured for each entry rather than written down, as a privileged user
    // keeps bits that others lose. 02644 has set-group-ID without group execute, which a system
    // can treat differently from 02755.
    for (const mode_t before : {0640, 0600, 04755, 02755, 06755, 02644, 01777}) {
        SCOPED_TRACE(testing::Message() << std::oct << before);
        const auto output = dir.write("game.txt", "old");
        ASSERT_EQ(::chmod(output.c_str(), before), 0);
        const mode_t after = modeAfterAPlainWrite(dir / "plain.txt", before);
        auto view = viewFor(output);
        writeCodeReport(view);
        struct stat status = {};
        ASSERT_EQ(::stat(output.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, after);
        EXPECT_EQ(readBytes(output), expectedReport());
    }
}

TEST_F(SaveReportTest, SymbolicLinkStaysALinkAndItsTargetGetsTheReport) {
    std::filesystem::create_directory(dir / "real");
    const auto target = dir.write("real/report.txt", "old");
    // The link's text is relative, so it has to be resolved from the link's folder and not from
    // the working directory.
    std::filesystem::create_symlink("real/report.txt", dir / "link.txt");
    auto view = viewFor(dir / "link.txt");
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readBytes(target), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "link.txt", "real"}));
}

TEST_F(SaveReportTest, NameAtTheSystemsLengthLimitIsSaved) {
    // 251 + 4 = 255 characters, the usual limit for one name. A helper file named by adding to the
    // whole name could not be created.
    const std::string name = std::string(251, 'r') + ".txt";
    auto view = viewFor(dir / name);
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(dir / name), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", name}));
}

TEST_F(SaveReportTest, DanglingLinkCreatesTheFileItNames) {
    std::filesystem::create_symlink("made.txt", dir / "link.txt");
    auto view = viewFor(dir / "link.txt");
    writeCodeReport(view);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readBytes(dir / "made.txt"), expectedReport());
}

TEST_F(SaveReportTest, PipeIsWrittenInPlace) {
    const auto fifo = dir / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for reading waits for a writer, and the read ends when the writer closes it.
    // That is why this runs on its own thread.
    std::thread reader([&] { received = readBytes(fifo); });
    // The writer opens without waiting, so let the reader get there first.
    for (int i = 0; i < 500 && received.empty(); ++i) {
        // A new view for each attempt keeps the message of a failed one from hiding a later
        // success.
        auto view = viewFor(fifo);
        writeCodeReport(view);
        if (view.messages.empty()) {
            break;
        }
        // 500 attempts with 10 ms between them give the reader about five seconds to open the
        // pipe.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // received belongs to the thread until it has ended, so it is compared only after the join.
    reader.join();
    EXPECT_EQ(received, expectedReport());
    // A save that renamed a new file over the path would leave a regular file here.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

INSTANTIATE_TEST_SUITE_P(Posix, SameFileRefusalTest,
                         testing::Values(SameFileCase{"SymbolicLink", "link.txt", true, false}),
                         [](const auto& info) { return info.param.name; });

// On Linux, /dev/full fails every write with ENOSPC, whose text is the one expected.
INSTANTIATE_TEST_SUITE_P(Posix, SaveFailureTest,
                         testing::Values(SaveFailureCase{"DiskFull", "/dev/full",
                                                         "No space left on device"}),
                         [](const auto& info) { return info.param.name; });

// Makes every write past a few bytes fail, as a full disk does, for root too.
class FileSizeLimit {
public:
    // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, write fails with EFBIG instead, "File too large".
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Only the soft limit is changed; the hard one is kept, so the destructor can raise the
        // soft limit again without privilege.
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes first, so the signal is still ignored for as long as the low limit holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    void (*oldHandler_)(int);
    rlimit old_{};
};

TEST_F(SaveReportTest, FailedWriteKeepsTheEarlierReportAndLeavesNoTemporaryFile) {
    auto view = viewFor(dir / "game.txt");
    writeCodeReport(view);
    view.rows.assign(100, kRowC);
    {
        // The limit covers the save alone. 100 rows need thousands of bytes, so the write fails
        // after a few of them.
        const FileSizeLimit limit(100);
        writeCodeReport(view);
    }
    ASSERT_EQ(view.messages,
              (std::vector<std::string>{saveFailure(dir / "game.txt", "File too large")}));
    EXPECT_EQ(readBytes(dir / "game.txt"), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));

    view.messages.clear();
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    // Each line is 3 digits, 2 spaces, 43 bytes of row and CR LF, 50 bytes together.
    EXPECT_EQ(readBytes(dir / "game.txt").size(), reportHeader().size() + 100 * 50);
}

TEST_F(SaveReportTest, FailedWriteIntoAHardLinkedReportPutsTheOldOneBack) {
    const auto output = dir.write("game.txt", "old report");
    // With a second name for the file, replacing it would part the two, so the report has to go
    // into the existing file and a failure has to be undone there.
    std::filesystem::create_hard_link(output, dir / "linked.txt");
    auto view = viewFor(output);
    view.rows.assign(100, kRowC);
    {
        const FileSizeLimit limit(100);
        writeCodeReport(view);
    }
    EXPECT_EQ(view.messages, (std::vector<std::string>{saveFailure(output, "File too large")}));
    // The old report is 10 bytes long, so it can be put back even under the limit of 100.
    EXPECT_EQ(readBytes(output), "old report");
    EXPECT_EQ(std::filesystem::hard_link_count(output), 2U);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt", "linked.txt"}));
}

// A list that fails on its second row, as a cheat file read as it goes can,
// once the limit is set: putting the earlier report back fails as well.
class FailingListView final : public ReportView {
public:
    FailingListView(std::filesystem::path output, std::filesystem::path input)
        : output_(std::move(output)), input_(std::move(input)) {}
    std::filesystem::path outputPath() const override { return output_; }
    std::filesystem::path inputPath() const override { return input_; }
    std::size_t rowCount() const override { return 2; }
    void selectRow(std::size_t row) override { row_ = row; }
    std::string_view selectedRowText() const override {
        if (row_ == 1) {
            // Set only when the second row is asked for, so the 300 bytes of the earlier report
            // are already copied whole, while putting them back stops at 100.
            limit.emplace(100);
            throw std::runtime_error("the list failed");
        }
        return kRowA;
    }
    void showMessage(const Message& message) override { messages.push_back(messageLine(message)); }

    // Mutable because the const selectedRowText sets it. As a member it outlasts the exception, so
    // the undo still meets the limit; the test lifts it.
    mutable std::optional<FileSizeLimit> limit;
    std::vector<std::string> messages;

private:
    std::filesystem::path output_;
    std::filesystem::path input_;
    std::size_t row_ = 0;
};

TEST_F(SaveReportTest, GivenUpSaveWhoseUndoFailsNamesTheKeptCopy) {
    // Longer than the limit of 100, unlike the short report of the test above, so that the undo
    // fails too.
    const std::string earlier(300, 'e');
    const auto output = dir.write("game.txt", earlier);
    std::filesystem::create_hard_link(output, dir / "linked.txt");
    FailingListView view(output, dir / "game.cht");
    // The view's own exception must still reach the caller, besides the message about the kept
    // copy.
    EXPECT_THROW(writeCodeReport(view), std::runtime_error);
    view.limit.reset();
    const auto names = dir.list();
    ASSERT_EQ(names.size(), 3U);
    EXPECT_EQ(names[0], "game.txt");
    EXPECT_EQ(names[2], "linked.txt");
    // The names come sorted, and "game.txt~earlier-" falls between "game.txt" and "linked.txt".
    const auto kept = names[1];
    EXPECT_TRUE(kept.starts_with("game.txt~earlier-")) << kept;
    EXPECT_EQ(readBytes(dir / kept), earlier);
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{
                  saveFailure(output, "its earlier contents are kept in \"" + pathText(dir / kept) +
                                          "\", as they could not be put back: File too large")}));
}

TEST_F(SaveReportTest, ReplacedReportKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const auto output = dir.write("game.txt", "old");
    // Any user and group other than root's would do: a new file made by root would belong to root
    // unless the save hands it over.
    const uid_t owner = 65534;
    const gid_t group = 65534;
    ASSERT_EQ(::chown(output.c_str(), owner, group), 0);
    auto view = viewFor(output);
    writeCodeReport(view);
    struct stat status = {};
    ASSERT_EQ(::stat(output.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
    EXPECT_EQ(readBytes(output), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N lead to a pipe that no path
// names: the link's text is "pipe:[inode]".
TEST_F(SaveReportTest, LinkToAPipeIsWrittenThrough) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::filesystem::path link = "/proc/self/fd/" + std::to_string(ends[1]);
    auto view = viewFor(link);
    // Nothing reads during the save, so the report has to fit in the pipe's buffer.
    writeCodeReport(view);
    ::close(ends[1]);
    std::string received;
    char chunk[4096];
    // read gives 0 only once no write end is open, so the test closes its own before this loop.
    for (ssize_t got = 0; (got = ::read(ends[0], chunk, sizeof(chunk))) > 0;) {
        received.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(received, expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht"}));
}

} // namespace
} // namespace tmb::test

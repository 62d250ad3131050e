#include "report/CodeReport.h"

#include "BuildSettings.h"
#include "support/ListReportView.h"
#include "support/TempDir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tmb {
namespace {

using test::ListReportView;
using test::TempDir;

const std::string kRowA = "Infinite lives        3092       0C14      ";
const std::string kRowB = "N/A                   68626      010C12    ";
const std::string kRowC = "ABCDEFGHIJKLMNOPQR    7751       1E47      ";

std::string header() {
    return "Tallowmerebrook v1.2    \r\n"
           "by: Quorn_Wimble, Oskelt\r\n" +
           std::string(kWebAddress) +
           "\r\n"
           "\r\n"
           "No.  Description           Decimal    Hex\r\n"
           "-------------------------------------------\r\n";
}

class StringSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_ += bytes; }
    std::string bytes_;
};

std::string reportLines(ListReportView& view) {
    StringSink sink;
    writeReportLines(view, sink);
    return sink.bytes_;
}

TEST(ReportLinesTest, HeaderThenNumberedRowsEachEndedByCrLf) {
    ListReportView view;
    view.rows = {kRowA, kRowB, kRowC};
    EXPECT_EQ(reportLines(view), header() + "001  " + kRowA + "\r\n" + "002  " + kRowB + "\r\n" +
                                     "003  " + kRowC + "\r\n");
    EXPECT_EQ(view.selections, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(ReportLinesTest, EmptyListGivesTheHeaderOnly) {
    ListReportView view;
    EXPECT_EQ(reportLines(view), header());
    EXPECT_TRUE(view.selections.empty());
}

TEST(ReportLinesTest, HeaderCaptionsStandOverTheFields) {
    const std::string captions = "No.  Description           Decimal    Hex";
    EXPECT_EQ(captions.find("Description"), 5u);
    EXPECT_EQ(captions.find("Decimal"), 27u);
    EXPECT_EQ(captions.find("Hex"), 38u);
    EXPECT_EQ(std::string(kWebAddress).find_first_of("\r\n"), std::string::npos);
}

TEST(ReportLinesTest, NumbersKeepThreeDigitsAtLeastAndGrowPast999) {
    ListReportView view;
    view.rows.assign(1001, kRowA);
    const auto bytes = reportLines(view);
    for (const std::string number : {"001", "010", "099", "100", "999", "1000", "1001"}) {
        EXPECT_NE(bytes.find("\r\n" + number + "  " + kRowA + "\r\n"), std::string::npos) << number;
    }
    EXPECT_EQ(bytes.size(), header().size() + 999 * 50 + 2 * 51);
}

class SaveReportTest : public testing::Test {
protected:
    ListReportView viewFor(const std::filesystem::path& output) {
        ListReportView view;
        view.output = output;
        view.input = dir.write("game.cht", "cheat bytes");
        view.rows = {kRowA, kRowB};
        return view;
    }
    std::string expectedReport() const {
        return header() + "001  " + kRowA + "\r\n" + "002  " + kRowB + "\r\n";
    }
    std::string failure(const std::filesystem::path& path, std::string_view reason) const {
        return "message Error|critical|The file \"" + path.string() +
               "\" could not be saved: " + std::string(reason);
    }

    TempDir dir;
};

TEST_F(SaveReportTest, WritesTheReportAndSelectsTheFirstRow) {
    auto view = viewFor(dir / "game.txt");
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(test::readBytes(dir / "game.txt"), expectedReport());
    EXPECT_EQ(view.selections, (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

TEST_F(SaveReportTest, EmptyListWritesHeaderAndSelectsNothing) {
    auto view = viewFor(dir / "game.txt");
    view.rows.clear();
    writeCodeReport(view);
    EXPECT_EQ(test::readBytes(dir / "game.txt"), header());
    EXPECT_TRUE(view.selections.empty());
}

TEST_F(SaveReportTest, EmptyOutputPathIsRefused) {
    auto view = viewFor("");
    writeCodeReport(view);
    EXPECT_EQ(view.messages, (std::vector<std::string>{"message Wendlarn|none|No output file."}));
    EXPECT_TRUE(view.selections.empty());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht"}));
}

TEST_F(SaveReportTest, SavingTwiceReplacesTheFirstReportWhole) {
    const auto output = dir.write("game.txt", std::string(10000, 'x'));
    auto view = viewFor(output);
    writeCodeReport(view);
    view.rows = {kRowC};
    writeCodeReport(view);
    EXPECT_EQ(test::readBytes(output), header() + "001  " + kRowC + "\r\n");
}

TEST_F(SaveReportTest, ReplacedReportKeepsItsPermissions) {
    const auto output = dir.write("game.txt", "old");
    ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
    auto view = viewFor(output);
    writeCodeReport(view);
    struct stat status {};
    ASSERT_EQ(::stat(output.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(SaveReportTest, SymbolicLinkStaysALinkAndItsTargetGetsTheReport) {
    std::filesystem::create_directory(dir / "real");
    const auto target = dir.write("real/report.txt", "old");
    std::filesystem::create_symlink("real/report.txt", dir / "link.txt");
    auto view = viewFor(dir / "link.txt");
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(test::readBytes(target), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "link.txt", "real"}));
}

TEST_F(SaveReportTest, DanglingLinkCreatesTheFileItNames) {
    std::filesystem::create_symlink("made.txt", dir / "link.txt");
    auto view = viewFor(dir / "link.txt");
    writeCodeReport(view);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(test::readBytes(dir / "made.txt"), expectedReport());
}

TEST_F(SaveReportTest, PipeIsWrittenInPlace) {
    const auto fifo = dir / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = test::readBytes(fifo); });
    // The writer opens without waiting, so let the reader get there first.
    for (int i = 0; i < 500 && received.empty(); ++i) {
        auto view = viewFor(fifo);
        writeCodeReport(view);
        if (view.messages.empty()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_EQ(received, expectedReport());
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

struct SameFileCase {
    const char* name;
    std::string outputSpelling; // relative to the test folder; the cheat file is game.cht
    bool link;                  // make outputSpelling a symbolic link to the cheat file
    bool hardLink;              // make outputSpelling a hard link to the cheat file
};

void PrintTo(const SameFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SameFileRefusalTest : public testing::TestWithParam<SameFileCase> {
protected:
    TempDir dir;
};

TEST_P(SameFileRefusalTest, NeverReplacesTheCheatFile) {
    const auto& c = GetParam();
    std::filesystem::create_directory(dir / "sub");
    const auto cheat = dir.write("game.cht", "cheat bytes");
    const auto output = dir / c.outputSpelling;
    if (c.link) {
        std::filesystem::create_symlink(cheat, output);
    }
    if (c.hardLink) {
        std::filesystem::create_hard_link(cheat, output);
    }
    ListReportView view;
    view.input = cheat;
    view.output = output;
    view.rows = {kRowA};
    writeCodeReport(view);
    EXPECT_EQ(view.messages, (std::vector<std::string>{
                                 "message Error|critical|The output file \"" + output.string() +
                                 "\" is the cheat file itself; choose another output file."}));
    EXPECT_EQ(test::readBytes(cheat), "cheat bytes");
    EXPECT_TRUE(view.selections.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameFileRefusalTest,
    testing::Values(SameFileCase{"SamePath", "game.cht", false, false},
                    SameFileCase{"DotDotSpelling", "sub/../game.cht", false, false},
                    SameFileCase{"DotSpelling", "./sub/.././game.cht", false, false},
                    SameFileCase{"SymbolicLink", "link.txt", true, false},
                    SameFileCase{"HardLink", "hard.txt", false, true}),
    [](const auto& info) { return info.param.name; });

struct SaveFailureCase {
    const char* name;
    std::string output; // relative to the test folder, or absolute
    std::string reason;
};

void PrintTo(const SaveFailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFailureTest : public testing::TestWithParam<SaveFailureCase> {
protected:
    TempDir dir;
};

TEST_P(SaveFailureTest, ShowsTheReasonAndLeavesNothingBehind) {
    std::filesystem::create_directory(dir / "folder");
    const auto output = GetParam().output.starts_with('/')
                            ? std::filesystem::path(GetParam().output)
                            : dir / GetParam().output;
    ListReportView view;
    view.output = output;
    view.rows = {kRowA};
    writeCodeReport(view);
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{"message Error|critical|The file \"" + output.string() +
                                        "\" could not be saved: " + GetParam().reason}));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"folder"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFailureTest,
    testing::Values(SaveFailureCase{"MissingFolder", "nowhere/report.txt",
                                    "No such file or directory"},
                    SaveFailureCase{"TargetIsAFolder", "folder", "Is a directory"},
                    SaveFailureCase{"TargetIsAFolderWithSlash", "folder/", "Is a directory"},
                    SaveFailureCase{"DiskFull", "/dev/full", "No space left on device"}),
    [](const auto& info) { return info.param.name; });

// Makes every write past a few bytes fail, as a full disk does, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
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
        const FileSizeLimit limit(100);
        writeCodeReport(view);
    }
    ASSERT_EQ(view.messages,
              (std::vector<std::string>{failure(dir / "game.txt", "File too large")}));
    EXPECT_EQ(test::readBytes(dir / "game.txt"), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));

    view.messages.clear();
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(test::readBytes(dir / "game.txt").size(), header().size() + 100 * 50);
}

} // namespace
} // namespace tmb

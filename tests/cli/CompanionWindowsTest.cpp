#include "CompanionRun.h"
#include "support/CheatBytes.h"
#include "support/FileLock.h"
#include "support/NonAsciiName.h"
#include "support/ProgramRun.h"
#include "support/ReportText.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "text/Message.h"
#include "text/WindowsText.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string_view>
#include <windows.h>

namespace tmb::test {
namespace {

const std::string kLivesLine =
    "001  Lives" + std::string(13, ' ') + "    7751       1E47      \r\n";

class NonAsciiArgumentTest : public testing::TestWithParam<NonAsciiName> {
protected:
    TempDir dir;
};

TEST_P(NonAsciiArgumentTest, CheatFileAndReportNamedInWideArguments) {
    const auto folder = utf8Path(GetParam().folder);
    std::filesystem::create_directory(dir / folder);
    const auto cheat = dir.write(folder / utf8Path(GetParam().stem + std::string(".cht")),
                                 cheatRecord(0x1234, "Lives"));
    const auto report = dir / folder / utf8Path(GetParam().stem + std::string(".txt"));

    const auto toFile = runCompanion(dir, {"-o", report, cheat});
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(toFile.err, "");
    EXPECT_EQ(readBytes(report), reportHeader() + kLivesLine);

    const auto toStdout = runCompanion(dir, {cheat});
    EXPECT_EQ(toStdout.status, 0);
    EXPECT_EQ(toStdout.out, reportHeader() + kLivesLine);
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiArgumentTest, testing::ValuesIn(kNonAsciiNames),
                         [](const auto& info) { return info.param.name; });

class CompanionWindowsTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(CompanionWindowsTest, StandardOutputKeepsLineEndAndEndOfFileBytes) {
    const auto cheat = dir.write("bytes.cht", cheatRecord(0, "\n\r\n\x1A\xFF"));
    const auto run = runCompanion(dir, {cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, reportHeader() + "001  \n\r\n\x1A\xFF" + std::string(13, ' ') +
                           "    3091       0C13      \r\n");
}

TEST_F(CompanionWindowsTest, CheatFileHeldByAnotherProgramIsReported) {
    const auto cheat = dir.write("held.cht", cheatRecord(0x1234, "Lives"));
    const FileLock lock(cheat);
    const auto run = runCompanion(dir, {"-o", dir / "held.txt", cheat});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tallowmerebrook-cli: The file \"" + pathText(cheat) +
                           "\" could not be opened: " + windowsReason(ERROR_SHARING_VIOLATION) +
                           kTextLineEnd);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"held.cht", "stderr", "stdout"}));
}

TEST_F(CompanionWindowsTest, UnpairedSurrogateInAnArgumentIsNamedNotFatal) {
    const auto missing = dir / std::wstring(L"lone\xD800.cht");
    const auto run = runCompanion(dir, {missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tallowmerebrook-cli: The file \"" + pathText(dir.path()) +
                           "\\lone\xEF\xBF\xBD.cht\" could not be opened: " + missingFileReason() +
                           kTextLineEnd);
}

// Ctrl+C reaches every program of a console. This one keeps running.
BOOL WINAPI ignoreConsoleEvent(DWORD) {
    return TRUE;
}

// A console of the test's own, which the companion it starts shares, so
// that the test can press Ctrl+C in it.
bool openSharedConsole() {
    ::FreeConsole();
    return ::AllocConsole() != 0 && ::SetConsoleCtrlHandler(ignoreConsoleEvent, TRUE) != 0;
}

bool hasNameWith(const TempDir& dir, const std::filesystem::path& folder, std::string_view part) {
    for (const auto& name : dir.list(folder)) {
        if (name.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct InterruptedSaveCase {
    const char* name;
    // A second name for the target makes the save write into it in place.
    bool secondName;
    // Part of the name of the file that shows the save under way.
    const char* underWay;
    // In place, Ctrl+C waits until the new report is whole; a replacement
    // is dropped.
    bool endsWithNewReport;
};

void PrintTo(const InterruptedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class InterruptedSaveTest : public testing::TestWithParam<InterruptedSaveCase> {
protected:
    // One save of cheat into a target in folder (a folder of dir's), with
    // Ctrl+C pressed once the save is seen under way; false when the save
    // had ended before the key was pressed, so that nothing was tried.
    bool pressCtrlCDuringASave(const std::filesystem::path& folder,
                               const std::filesystem::path& cheat) {
        const auto& param = GetParam();
        std::filesystem::create_directory(dir / folder);
        const auto target = dir.write(folder / "game.txt", "earlier report");
        if (param.secondName) {
            EXPECT_TRUE(
                ::CreateHardLinkW((dir / folder / "link.txt").c_str(), target.c_str(), nullptr));
        }
        void* const process = startProgram(TMB_CLI_PATH, {"-o", target, cheat},
                                           dir / folder / "stdout", dir / folder / "stderr");
        EXPECT_NE(process, nullptr);
        if (process == nullptr) {
            return false;
        }
        bool underWay = false;
        for (int wait = 0; wait < 60000 && !underWay; ++wait) {
            underWay = hasNameWith(dir, folder, param.underWay);
            if (!underWay) {
                ::Sleep(1);
            }
        }
        const bool sent = underWay && ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
        const bool sentDuringTheSave = sent && hasNameWith(dir, folder, param.underWay);
        waitForProgram(process);
        return sentDuringTheSave;
    }

    TempDir dir;
};

TEST_P(InterruptedSaveTest, CtrlCLeavesTheTargetWholeAndNothingElse) {
    const auto& param = GetParam();
    // A report of about 100 MB, which takes the companion seconds.
    const auto record = cheatRecord(0x1234, "Lives");
    std::string records;
    records.reserve(record.size() * 2000000);
    for (int i = 0; i < 2000000; ++i) {
        records += record;
    }
    const auto cheat = dir.write("big.cht", records);
    records = {};
    ASSERT_EQ(runCompanion(dir, {"-o", dir / "whole.txt", cheat}).status, 0);
    const auto whole = readBytes(dir / "whole.txt");
    ASSERT_TRUE(openSharedConsole());

    // On a loaded machine the save may end between being seen and the key
    // reaching it; such a try shows nothing, and the next one starts afresh.
    std::filesystem::path folder;
    bool pressed = false;
    for (int attempt = 1; attempt <= 3 && !pressed; ++attempt) {
        folder = "try" + std::to_string(attempt);
        pressed = pressCtrlCDuringASave(folder, cheat);
    }
    ASSERT_TRUE(pressed);

    const auto expected = param.endsWithNewReport ? whole : std::string("earlier report");
    EXPECT_TRUE(readBytes(dir / folder / "game.txt") == expected);
    std::vector<std::string> names = {"game.txt", "stderr", "stdout"};
    if (param.secondName) {
        EXPECT_TRUE(readBytes(dir / folder / "link.txt") == expected);
        names.insert(names.begin() + 1, "link.txt");
    }
    EXPECT_EQ(dir.list(folder), names);
}

INSTANTIATE_TEST_SUITE_P(Windows, InterruptedSaveTest,
                         testing::Values(InterruptedSaveCase{"Replacement", false, ".tmp", false},
                                         InterruptedSaveCase{"InPlace", true, "~earlier-", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb::test

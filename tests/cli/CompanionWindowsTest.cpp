#include "CompanionRun.h"
#include "support/CheatBytes.h"
#include "support/FileLock.h"
#include "support/NonAsciiName.h"
#include "support/ReportText.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "text/Message.h"
#include "text/WindowsText.h"

#include <gtest/gtest.h>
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

} // namespace
} // namespace tmb::test

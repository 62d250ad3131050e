#include "SameFileRefusalTest.h"
#include "SaveFailureTest.h"
#include "SaveReportTest.h"
#include "report/CodeReport.h"
#include "support/FileLock.h"
#include "support/NonAsciiName.h"
#include "support/Utf8Path.h"
#include "text/WindowsText.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace tmb::test {
namespace {

class NonAsciiReportTest : public testing::TestWithParam<NonAsciiName> {
protected:
    TempDir dir;
};

TEST_P(NonAsciiReportTest, ReplacesTheEarlierReportAndLeavesNothingElse) {
    const auto folder = utf8Path(GetParam().folder);
    const std::string stem = GetParam().stem;
    std::filesystem::create_directory(dir / folder);
    ListReportView view;
    view.input = dir.write(folder / utf8Path(stem + ".cht"), "cheat bytes");
    view.output = dir.write(folder / utf8Path(stem + ".txt"), "earlier report");
    view.rows = {kRowA, kRowB};
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(view.output), expectedReport());
    EXPECT_EQ(dir.list(folder), (std::vector<std::string>{stem + ".cht", stem + ".txt"}));
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiReportTest, testing::ValuesIn(kNonAsciiNames),
                         [](const auto& info) { return info.param.name; });

// Sets the read-only attribute for as long as the object lives, so that the
// folder can be removed afterwards.
class ReadOnlyAttribute {
public:
    explicit ReadOnlyAttribute(std::filesystem::path path) : path_(std::move(path)) {
        ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    ReadOnlyAttribute(const ReadOnlyAttribute&) = delete;
    ReadOnlyAttribute& operator=(const ReadOnlyAttribute&) = delete;
    ~ReadOnlyAttribute() { ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }

private:
    std::filesystem::path path_;
};

TEST_F(SaveReportTest, ReportHeldOpenWithoutSharingIsLeftAsItWas) {
    auto view = viewFor(dir / "game.txt");
    writeCodeReport(view);
    view.rows = {kRowC};
    {
        const FileLock lock(view.output);
        writeCodeReport(view);
    }
    // Refused as a plain write would be, before any byte is written.
    EXPECT_EQ(view.messages, (std::vector<std::string>{saveFailure(
                                 view.output, windowsReason(ERROR_SHARING_VIOLATION))}));
    EXPECT_EQ(readBytes(view.output), expectedReport());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

TEST_F(SaveReportTest, ReadOnlyReportIsLeftAsItWas) {
    const auto output = dir.write("game.txt", "earlier report");
    const ReadOnlyAttribute readOnly(output);
    auto view = viewFor(output);
    writeCodeReport(view);
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{saveFailure(output, windowsReason(ERROR_ACCESS_DENIED))}));
    EXPECT_EQ(readBytes(output), "earlier report");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

TEST_F(SaveReportTest, DeviceIsWrittenInPlace) {
    auto view = viewFor(dir / "NUL");
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.selections, (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht"}));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SameFileRefusalTest,
    testing::Values(SameFileCase{"OtherLetterCase", "GAME.CHT", false, false},
                    SameFileCase{"BackslashDotDot", "sub\\..\\game.cht", false, false},
                    SameFileCase{"OtherCaseThroughDotDot", "SUB\\..\\Game.Cht", false, false}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Windows, SaveFailureTest,
                         testing::Values(SaveFailureCase{"InvalidName", "a<b>.txt",
                                                         windowsReason(ERROR_INVALID_NAME)}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb::test

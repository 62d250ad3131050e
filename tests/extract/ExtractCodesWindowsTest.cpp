/*
 * Checks extraction on Windows: names outside ASCII, files held by another handle, devices, pipes,
 * and handles left open. Most tests compare the recorded view operations with a listing or with
 * one error message, whose reason is either the system's own or a fixed text. Paths must appear in
 * messages as UTF-8, even where the name is not valid UTF-16.
 */
#include "extract/ExtractCodes.h"
#include "support/CheatBytes.h"
#include "support/FileLock.h"
#include "support/NonAsciiName.h"
#include "support/RecordingView.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "text/WindowsText.h"

#include <gtest/gtest.h>
#include <memory>
#include <windows.h>

namespace tmb {
namespace {

using test::cheatRecord;
using test::extractOperations;
using test::NonAsciiName;
using test::RecordingView;
using test::utf8Path;
using Operations = std::vector<std::string>;

// The row of code word 0x1234: 4660 + 3091 = 7751, or 1E47.
const std::string kLivesRow = "Lives" + std::string(13, ' ') + "    7751       1E47      ";

std::string openFailure(const std::filesystem::path& path, const std::string& reason) {
    return "message Error|critical|The file \"" + pathText(path) +
           "\" could not be opened: " + reason;
}

class NonAsciiCheatFileTest : public testing::TestWithParam<NonAsciiName> {
protected:
    test::TempDir dir;
};

TEST_P(NonAsciiCheatFileTest, OpensAndIsListed) {
    std::filesystem::create_directory(dir / utf8Path(GetParam().folder));
    const auto file =
        dir.write(utf8Path(GetParam().folder) / utf8Path(GetParam().stem + std::string(".cht")),
                  cheatRecord(0x1234, "Lives"));
    EXPECT_EQ(extractOperations(file), (Operations{"count 1", "clear", "row " + kLivesRow}));
}

TEST_P(NonAsciiCheatFileTest, MessageNamesThePathAsUtf8) {
    // The folder has to exist, so that the reason is a missing file and not a missing folder.
    std::filesystem::create_directory(dir / utf8Path(GetParam().folder));
    const auto missing = dir / utf8Path(GetParam().folder) / utf8Path(GetParam().stem);
    EXPECT_EQ(extractOperations(missing),
              (Operations{"message Error|critical|The file \"" + pathText(dir.path()) + "\\" +
                          GetParam().folder + "\\" + GetParam().stem +
                          "\" could not be opened: " + test::missingFileReason()}));
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiCheatFileTest, testing::ValuesIn(test::kNonAsciiNames),
                         [](const auto& info) { return info.param.name; });

class ExtractWindowsTest : public testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(ExtractWindowsTest, FileHeldWithoutSharingIsReportedAndTouchesNothing) {
    const auto file = dir.write("held.cht", cheatRecord(0x1234, "Lives"));
    // Must stay in scope during the extraction, as the file is held only while the lock lives.
    const test::FileLock lock(file);
    EXPECT_EQ(extractOperations(file),
              (Operations{openFailure(file, windowsReason(ERROR_SHARING_VIOLATION))}));
}

TEST_F(ExtractWindowsTest, NameWithAnUnpairedSurrogateIsNamedWithAReplacementCharacter) {
    // 0xD800 is a high surrogate with no low one after it, so it has no UTF-8 form. The message
    // shows U+FFFD in its place, the bytes EF BF BD.
    const auto missing = dir / std::wstring(L"lone\xD800.cht");
    EXPECT_EQ(
        extractOperations(missing),
        (Operations{"message Error|critical|The file \"" + pathText(dir.path()) +
                    "\\lone\xEF\xBF\xBD.cht\" could not be opened: " + test::missingFileReason()}));
}

TEST_F(ExtractWindowsTest, DeviceIsRefused) {
    EXPECT_EQ(extractOperations("NUL"),
              (Operations{openFailure("NUL", "it is not a regular file")}));
}

TEST_F(ExtractWindowsTest, PipeIsRefusedWithoutWaitingForTheServer) {
    // The process id keeps test processes that run at the same time from using the same pipe name.
    const std::wstring name =
        L"\\\\.\\pipe\\tallowmerebrook-test-" + std::to_wstring(::GetCurrentProcessId());
    const std::unique_ptr<void, decltype(&::CloseHandle)> server(
        ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr),
        &::CloseHandle);
    // CreateNamedPipeW reports failure as INVALID_HANDLE_VALUE, which is not null, so a null check
    // would miss it.
    ASSERT_NE(server.get(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(extractOperations(name), (Operations{openFailure(name, "it is not a regular file")}));
}

TEST_F(ExtractWindowsTest, NoPathLeavesTheFileOpen) {
    const auto listed = dir.write("listed.cht", cheatRecord(0, "A"));
    const auto empty = dir.write("empty.cht", "");
    const auto shrinks = dir.write("shrinks.cht", cheatRecord(1, "A") + cheatRecord(2, "B"));
    extractOperations(listed);
    extractOperations(empty);
    RecordingView view;
    extractCodes(shrinks, view, [&] { std::filesystem::resize_file(shrinks, 30); });
    // One operation means the run ended in the message, so the handle check below does cover the
    // failed read.
    ASSERT_EQ(view.operations.size(), 1u);
    for (const auto& file : {listed, empty, shrinks}) {
        EXPECT_FALSE(test::isOpenSomewhere(file)) << pathText(file);
    }
}

} // namespace
} // namespace tmb

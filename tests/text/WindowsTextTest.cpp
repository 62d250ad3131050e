/*
 * Checks the conversion of wide text to UTF-8 and the wording for Windows error codes, each as a
 * parameterised suite over named cases. A case's name serves twice: as the suffix of the test's
 * name and, through PrintTo, as what GoogleTest prints for the parameter.
 */
#include "text/WindowsText.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace tmb {
namespace {

struct Utf8Case {
    const char* name;
    std::wstring wide;
    std::string utf8;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// Utf8Case; without it a failure would show the struct as raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8TextTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, GivesTheUtf8Bytes) {
    EXPECT_EQ(utf8Text(GetParam().wide), GetParam().utf8);
}

// Wide text is UTF-16 on Windows, so D83D DE00 is one character, 0x10000 + 0xF400 + 0x200 =
// U+1F600, and gives four bytes. Half a pair on its own becomes U+FFFD, and the text after it goes
// on.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8TextTest,
    testing::Values(Utf8Case{"Empty", L"", ""}, Utf8Case{"Ascii", L"game.cht", "game.cht"},
                    Utf8Case{"Accented", L"Caf\u00e9", "Caf\xC3\xA9"},
                    Utf8Case{"Cjk", L"\u65e5\u672c", "\xE6\x97\xA5\xE6\x9C\xAC"},
                    Utf8Case{"SurrogatePair", L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
                    Utf8Case{"UnpairedHighSurrogate", L"a\xD800z", "a\xEF\xBF\xBDz"},
                    Utf8Case{"UnpairedLowSurrogate", L"\xDC00", "\xEF\xBF\xBD"}),
    [](const auto& info) { return info.param.name; });

struct ReasonCase {
    const char* name;
    unsigned long error;
    std::string wineText;
    std::string windowsText;
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowsReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(WindowsReasonTest, IsTheSystemsTextWithoutPeriodOrLineEnd) {
    const auto reason = windowsReason(GetParam().error);
    // Wine and Windows word the same code differently, so either text will do. The reason is
    // streamed because EXPECT_TRUE would show only that the condition failed.
    EXPECT_TRUE(reason == GetParam().wineText || reason == GetParam().windowsText) << reason;
}

// 0x12345 is 74565 in decimal, the form in which an unknown code is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsReasonTest,
    testing::Values(
        ReasonCase{"FileNotFound", ERROR_FILE_NOT_FOUND, "File not found",
                   "The system cannot find the file specified"},
        ReasonCase{"PathNotFound", ERROR_PATH_NOT_FOUND, "Path not found",
                   "The system cannot find the path specified"},
        ReasonCase{"AccessDenied", ERROR_ACCESS_DENIED, "Access denied", "Access is denied"},
        ReasonCase{"SharingViolation", ERROR_SHARING_VIOLATION, "Sharing violation",
                   "The process cannot access the file because it is being used by another "
                   "process"},
        ReasonCase{"UnknownCode", 0x12345, "Unknown error 74565", "Unknown error 74565"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb

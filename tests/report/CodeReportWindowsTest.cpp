/*
 * Checks how a save behaves on Windows, where the system's own file rules decide the outcome. One
 * group makes the target impossible to write and expects the system's reason in the message and
 * the old bytes on disk. Another gives the target access rules or attributes, saves over it, and
 * expects those to be kept although the file index shows a new file. The helpers in between turn
 * security data into text, so that rules can be compared before and after the save. The last two
 * instantiations add Windows cases to parameterised tests whose bodies stand elsewhere.
 */
#include "SameFileRefusalTest.h"
#include "SaveFailureTest.h"
#include "SaveReportTest.h"
#include "report/CodeReport.h"
#include "support/FileLock.h"
#include "support/NonAsciiName.h"
#include "support/Utf8Path.h"
#include "text/WindowsText.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <windows.h>
// After windows.h, whose types they use.
#include <aclapi.h>
#include <sddl.h>

namespace tmb::test {
namespace {

class NonAsciiReportTest : public testing::TestWithParam<NonAsciiName> {
protected:
    TempDir dir;
};

TEST_P(NonAsciiReportTest, ReplacesTheEarlierReportAndLeavesNothingElse) {
    const auto folder = utf8Path(GetParam().folder);
    const std::string stem = GetParam().stem;
    // The folder must exist before the two files are written into it; its name and theirs carry
    // the characters under test.
    std::filesystem::create_directory(dir / folder);
    ListReportView view;
    view.input = dir.write(folder / utf8Path(stem + ".cht"), "cheat bytes");
    view.output = dir.write(folder / utf8Path(stem + ".txt"), "earlier report");
    view.rows = {kRowA, kRowB};
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(view.output), expectedReport());
    // The full list shows that both names came through unchanged and that no temporary file stayed
    // beside them.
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
    // A copy's destructor would clear the attribute while the first object still relies on it.
    ReadOnlyAttribute(const ReadOnlyAttribute&) = delete;
    ReadOnlyAttribute& operator=(const ReadOnlyAttribute&) = delete;
    ~ReadOnlyAttribute() { ::SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }

private:
    std::filesystem::path path_;
};

TEST_F(SaveReportTest, ReportHeldOpenWithoutSharingIsLeftAsItWas) {
    auto view = viewFor(dir / "game.txt");
    writeCodeReport(view);
    // Other rows than the first save had, so a write that got through the lock would change the
    // bytes compared below.
    view.rows = {kRowC};
    {
        // The lock ends with this block; the report could not be read back below while it was
        // held.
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
    // Declared after the file is written, since the attribute would refuse that write too, and
    // destroyed before the fixture removes its folder.
    const ReadOnlyAttribute readOnly(output);
    auto view = viewFor(output);
    writeCodeReport(view);
    EXPECT_EQ(view.messages,
              (std::vector<std::string>{saveFailure(output, windowsReason(ERROR_ACCESS_DENIED))}));
    EXPECT_EQ(readBytes(output), "earlier report");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

using LocalMemory = std::unique_ptr<void, decltype(&::LocalFree)>;

// The user the tests run as, as a security identifier's text.
std::wstring currentUser() {
    HANDLE token = nullptr;
    // The helpers that return a value use EXPECT, because ASSERT returns without one and compiles
    // only in void functions.
    EXPECT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    // Asked twice: the first call has no buffer, so it fails but stores the needed size, and the
    // second fills a buffer of that size.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    EXPECT_TRUE(::GetTokenInformation(token, TokenUser, user.data(), size, &size));
    ::CloseHandle(token);
    LPWSTR text = nullptr;
    // The Sid pointer leads into the user buffer itself, so the buffer must live until the text is
    // made.
    EXPECT_TRUE(
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text));
    // Copied first, because the text is the system's allocation and is released by the next call.
    const std::wstring result = text;
    ::LocalFree(text);
    return result;
}

// A file's access rules as SDDL text ("D:P(A;;FA;;;...)").
std::wstring accessRulesOf(const std::filesystem::path& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Asks for the access list alone, so owner and group take no part in the comparisons. The
    // descriptor is allocated by the call and belongs to the caller.
    EXPECT_EQ(::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                      nullptr, nullptr, nullptr, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    const LocalMemory held(descriptor, &::LocalFree);
    LPWSTR text = nullptr;
    EXPECT_TRUE(::ConvertSecurityDescriptorToStringSecurityDescriptorW(
        descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr));
    // A failed conversion leaves text null, which a wstring cannot be built from; the empty result
    // then goes with the failure already recorded.
    const std::wstring result = text == nullptr ? L"" : text;
    ::LocalFree(text);
    return result;
}

// Through the low-level call, which keeps a protection the rules ask for.
void setAccessRules(const std::filesystem::path& path, const std::wstring& rules) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // A failed ASSERT leaves only this function, not the test that called it; the test's own check
    // that the rules have changed stops it in that case.
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        rules.c_str(), SDDL_REVISION_1, &descriptor, nullptr));
    const LocalMemory held(descriptor, &::LocalFree);
    ASSERT_TRUE(::SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor));
}

// The number the system tells a file by, which a replacement changes and a
// write in place keeps.
std::uint64_t fileIndexOf(const std::filesystem::path& path) {
    // An access of 0 is enough to query the file and asks for no right to its contents, so the
    // index can be read even under narrow rules.
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION information{};
    EXPECT_TRUE(::GetFileInformationByHandle(file, &information));
    ::CloseHandle(file);
    // The cast comes before the shift, since shifting a 32-bit value by 32 is undefined. A high
    // part of 1 and a low part of 2 give 0x100000002.
    return (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
           information.nFileIndexLow;
}

struct AccessRulesCase {
    const char* name;
    // SDDL with USER for the user the tests run as.
    std::wstring rules;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name in
// place of the struct's raw bytes.
void PrintTo(const AccessRulesCase& c, std::ostream* os) {
    *os << c.name;
}

std::wstring withUser(std::wstring rules) {
    const std::wstring user = currentUser();
    // Each search starts at the front again, and the loop ends because a security identifier's
    // text, such as S-1-5-18, never contains USER. "D:P(A;;FA;;;USER)" becomes
    // "D:P(A;;FA;;;S-1-...)".
    for (auto at = rules.find(L"USER"); at != std::wstring::npos; at = rules.find(L"USER")) {
        rules.replace(at, 4, user);
    }
    return rules;
}

class ReplacementAccessRulesTest : public testing::TestWithParam<AccessRulesCase> {
protected:
    TempDir dir;
};

// A replacement that took its folder's rules would let in whoever the
// target had shut out, or shut out whoever it let in. The system may word
// the rules it was given in its own way, so they are compared as it words
// them.
TEST_P(ReplacementAccessRulesTest, ReplacementHasTheTargetsOwnRules) {
    ListReportView view;
    view.input = dir.write("game.cht", "cheat bytes");
    view.output = dir.write("game.txt", "earlier report");
    view.rows = {kRowA, kRowB};
    // Read before the rules are set: these are the rules a file newly made in this folder gets.
    const auto folderRules = accessRulesOf(view.output);
    setAccessRules(view.output, withUser(GetParam().rules));
    const auto targetRules = accessRulesOf(view.output);
    // Otherwise the case shows nothing.
    ASSERT_NE(targetRules, folderRules);
    // Taken just before the save, as the old file can no longer be asked once it has been
    // replaced.
    const auto earlierIndex = fileIndexOf(view.output);
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(view.output), expectedReport());
    EXPECT_EQ(accessRulesOf(view.output), targetRules);
    // Replaced, not written in place.
    EXPECT_NE(fileIndexOf(view.output), earlierIndex);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

// A grants and D denies, FA is full access and BG the built-in guests. P protects the list from
// inherited entries, so the second case differs from the first only in leaving that out. In the
// third the denial stands before the grant, the order in which Windows expects them.
INSTANTIATE_TEST_SUITE_P(
    Windows, ReplacementAccessRulesTest,
    testing::Values(AccessRulesCase{"OwnerAlone", L"D:P(A;;FA;;;USER)"},
                    AccessRulesCase{"OwnerAloneInheritable", L"D:(A;;FA;;;USER)"},
                    AccessRulesCase{"GuestsRefused", L"D:P(D;;FA;;;BG)(A;;FA;;;USER)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AttributesCase {
    const char* name;
    DWORD attributes;
};

void PrintTo(const AttributesCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplacementAttributesTest : public testing::TestWithParam<AttributesCase> {
protected:
    TempDir dir;
};

// A plain write keeps them: a hidden report stays hidden.
TEST_P(ReplacementAttributesTest, ReplacementKeepsHiddenAndSystem) {
    // Only these two bits are compared, because the system may set others, such as the archive
    // bit, on a new file. For Plain, FILE_ATTRIBUTE_NORMAL has neither bit, so the expected value
    // is 0.
    constexpr DWORD kShown = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ListReportView view;
    view.input = dir.write("game.cht", "cheat bytes");
    view.output = dir.write("game.txt", "earlier report");
    view.rows = {kRowA, kRowB};
    // Set after the file is written, so that the earlier report already has them when the save
    // begins.
    ASSERT_TRUE(::SetFileAttributesW(view.output.c_str(), GetParam().attributes));
    const auto earlierIndex = fileIndexOf(view.output);
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(view.output), expectedReport());
    EXPECT_EQ(::GetFileAttributesW(view.output.c_str()) & kShown, GetParam().attributes & kShown);
    EXPECT_NE(fileIndexOf(view.output), earlierIndex);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Windows, ReplacementAttributesTest,
                         testing::Values(AttributesCase{"Plain", FILE_ATTRIBUTE_NORMAL},
                                         AttributesCase{"Hidden", FILE_ATTRIBUTE_HIDDEN},
                                         AttributesCase{"System", FILE_ATTRIBUTE_SYSTEM},
                                         AttributesCase{"HiddenAndSystem",
                                                        FILE_ATTRIBUTE_HIDDEN |
                                                            FILE_ATTRIBUTE_SYSTEM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveReportTest, DeviceIsWrittenInPlace) {
    // NUL takes bytes and keeps none, so there is nothing to read back: success shows in the
    // missing message and in the return to row 0, and the folder gains no file.
    auto view = viewFor(dir / "NUL");
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.selections, (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht"}));
}

// The prefix must differ from the one used for the common cases, or the test names would clash.
// These spellings reach game.cht because Windows ignores letter case and takes the backslash as a
// separator.
INSTANTIATE_TEST_SUITE_P(
    Windows, SameFileRefusalTest,
    testing::Values(SameFileCase{"OtherLetterCase", "GAME.CHT", false, false},
                    SameFileCase{"BackslashDotDot", "sub\\..\\game.cht", false, false},
                    SameFileCase{"OtherCaseThroughDotDot", "SUB\\..\\Game.Cht", false, false}),
    [](const auto& info) { return info.param.name; });

// Windows allows neither < nor > in a file name, so this output can never be created.
INSTANTIATE_TEST_SUITE_P(Windows, SaveFailureTest,
                         testing::Values(SaveFailureCase{"InvalidName", "a<b>.txt",
                                                         windowsReason(ERROR_INVALID_NAME)}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb::test

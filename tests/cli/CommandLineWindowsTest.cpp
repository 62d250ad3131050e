/*
 * Checks that wide command-line arguments reach the parsed paths with their code units intact, and
 * that an unknown option outside ASCII is reported in UTF-8.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace tmb {
namespace {

CommandLine parse(std::vector<const wchar_t*> arguments) {
    arguments.insert(arguments.begin(), L"tallowmerebrook-cli.exe");
    return parseCommandLine(arguments);
}

TEST(CommandLineWindowsTest, WideArgumentsBecomePathsUnchanged) {
    const wchar_t* const cheat = L"C:\\Spiele\\Caf\u00e9\\\u65e5\u672c \U0001F3AE.cht";
    // A lone surrogate has no valid UTF-8 form, so this path survives only if it is not converted
    // on the way.
    const wchar_t* const report = L"D:\\lone\xD800\\r.txt";
    const auto parsed = parse({L"-o", report, cheat});
    EXPECT_EQ(parsed.usageError, "");
    EXPECT_EQ(parsed.cheatFile.native(), cheat);
    ASSERT_TRUE(parsed.output.has_value());
    EXPECT_EQ(parsed.output->native(), report);
}

TEST(CommandLineWindowsTest, UnknownOptionIsNamedInUtf8) {
    EXPECT_EQ(parse({L"-\u00e9", L"a.cht"}).usageError, "unknown option -\xC3\xA9");
}

} // namespace
} // namespace tmb

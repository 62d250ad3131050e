/*
 * Imports a list into a new cheat file where the folder and both file names come from
 * kNonAsciiNames, then checks the summary and the record's bytes.
 */
#include "CompanionRun.h"
#include "support/NonAsciiName.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "text/Message.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

class ImportNonAsciiPathTest : public testing::TestWithParam<NonAsciiName> {
protected:
    TempDir dir;
};

TEST_P(ImportNonAsciiPathTest, ListAndNewCheatFileNamedInWideArguments) {
    const auto folder = utf8Path(GetParam().folder);
    std::filesystem::create_directory(dir / folder);
    // The UTF-8 description is 18 bytes long here but takes 11 in windows-1252, so it is neither
    // cut nor given a "?".
    const auto list = dir.write(folder / utf8Path(GetParam().stem + std::string(".txt")),
                                "cheats = 1\r\ncheat0_desc = \"Caf\xC3\xA9 \xE2\x82\xAC "
                                "\xE2\x80\x9Cok\xE2\x80\x9D\"\r\ncheat0_code = \"7E0DBE09\"\r\n"
                                "cheat0_enable = true\r\n");
    const auto cheat = dir / folder / utf8Path(GetParam().stem + std::string(".cht"));

    const auto run = runCompanion(dir, {"--import", list, "-o", cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tallowmerebrook-cli: wrote \"" + pathText(cheat) +
                           "\": 1 code in 1 record, 0 cheats skipped, 0 descriptions cut to 18 "
                           "bytes, 0 "
                           "descriptions with characters windows-1252 lacks (now \"?\")" +
                           kTextLineEnd);
    // The length 19 is 8 bytes ahead of the description plus its 11, and must be given because the
    // literal starts with a zero. Nine more zeros fill the record to 28 bytes.
    EXPECT_EQ(readBytes(cheat), std::string("\0\x09\xBE\x0D\x7E\0\0\0Caf\xE9 \x80 \x93ok\x94", 19) +
                                    std::string(9, '\0'));
}

INSTANTIATE_TEST_SUITE_P(Names, ImportNonAsciiPathTest, testing::ValuesIn(kNonAsciiNames),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb::test

/*
 * Checks that importCheatFile turns the text of each format into the exact bytes of a cheat file.
 * record() builds the expected 28-byte records by hand, without the program's own reader, and a
 * case joins as many of them as its text should yield. One parameterised test runs two suites:
 * Formats covers the code syntax and the on/off state, Descriptions the conversion from UTF-8 to
 * the code page and the cut to 18 bytes.
 */
#include "exchange/ImportedCheatFile.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tmb {
namespace {

// A record as the cheat file holds it: flags, value, address (low byte
// first), bank, then the description padded with NULs.
std::string record(bool off, unsigned value, unsigned address, unsigned bank,
                   const std::string& description) {
    std::string bytes{static_cast<char>(off ? 0x04 : 0), static_cast<char>(value),
                      static_cast<char>(address & 0xFF), static_cast<char>(address >> 8),
                      static_cast<char>(bank)};
    // Fills bytes 5 to 7 with NUL, so that the description starts at byte 8.
    bytes.resize(8, '\0');
    bytes += description;
    // Pads the record to its full 28 bytes. An 18-byte description therefore leaves two NULs at
    // the end.
    bytes.resize(28, '\0');
    return bytes;
}

struct FileCase {
    const char* name;
    std::string text;
    CodePage page;
    std::string records;
    // Number of records whose description lost its end, either at 18 bytes or at a NUL.
    std::size_t cut;
    // Number of records in which a character became '?', however many characters that were: two
    // lacking characters in one description count as 1.
    std::size_t replaced;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the case.
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class ImportedCheatFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ImportedCheatFileTest, MakesTheExactRecords) {
    const auto& c = GetParam();
    const ImportedCheatFile file = importCheatFile(c.text, c.page);
    // The reason is read only when the check fails, that is, when failure holds a value. ASSERT
    // ends the test there, as the records would mean nothing.
    ASSERT_FALSE(file.summary.failure) << file.summary.failure->reason;
    EXPECT_EQ(file.records, c.records);
    EXPECT_EQ(file.cut, c.cut);
    EXPECT_EQ(file.replaced, c.replaced);
}

// 17 bytes, so that the next character straddles the 18th.
const std::string kSeventeen = "Seventeen bytes: ";

// Parts joined by '+' become separate records with the same description and state:
// 7FFFFF80+FF0000FF gives value 80 at 7F:FFFF and value FF at FF:0000. The dashed code C2A6-6D0F
// decodes to value AD at 00:C681. A Snes9x node without "enable" gives records that are off, both
// parts of the joined code included.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImportedCheatFileTest,
    testing::Values(
        FileCase{"ParListBanksAndEnds",
                 "7E0DBE09 : Infinite lives\n00000000 : \n7FFFFF80+FF0000FF : Both parts\n"
                 "C2A6-6D0F : Genie\n",
                 CodePage::Windows1252,
                 record(false, 0x09, 0x0DBE, 0x7E, "Infinite lives") + record(false, 0, 0, 0, "") +
                     record(false, 0x80, 0xFFFF, 0x7F, "Both parts") +
                     record(false, 0xFF, 0x0000, 0xFF, "Both parts") +
                     record(false, 0xAD, 0xC681, 0x00, "Genie"),
                 0, 0},
        FileCase{"Snes9xOnAndOff",
                 "cheat\n  name: On\n  code: 7e0dbe=09\n  enable\n\n"
                 "cheat\n  name: Off\n  code: 7f0000=00+ffffff=ff\n",
                 CodePage::Windows1252,
                 record(false, 0x09, 0x0DBE, 0x7E, "On") + record(true, 0x00, 0x0000, 0x7F, "Off") +
                     record(true, 0xFF, 0xFFFF, 0xFF, "Off"),
                 0, 0},
        FileCase{"RetroArchOnAndOff",
                 "cheats = 2\n\ncheat0_desc = \"Off\"\ncheat0_code = \"FFFFFFFF\"\n"
                 "cheat0_enable = false\n\ncheat1_desc = \"On\"\ncheat1_code = \"7E000001\"\n"
                 "cheat1_enable = true\n",
                 CodePage::Windows1252,
                 record(true, 0xFF, 0xFFFF, 0xFF, "Off") + record(false, 0x01, 0x0000, 0x7E, "On"),
                 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit counts bytes in the target code page and never splits a character. After 17 bytes,
// U+00E9 fits in windows-1252 as the single byte E9, but needs two bytes in UTF-8 and is dropped
// whole, as is the two-byte GBK character. What lies behind a NUL is cut before it can count as
// replaced, so CutAtANul expects 2 cut and 0 replaced. Its text has an explicit length of 31,
// since a plain literal would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ImportedCheatFileTest,
    testing::Values(
        FileCase{"Cp1252Characters",
                 "7E0DBE09 : caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cok\xE2\x80\x9D\n",
                 CodePage::Windows1252,
                 record(false, 0x09, 0x0DBE, 0x7E, "caf\xE9 \x80 \x93ok\x94"), 0, 0},
        FileCase{"EighteenBytesWithoutNul", "7E0DBE09 : " + std::string(18, 'x') + "\n",
                 CodePage::Windows1252, record(false, 0x09, 0x0DBE, 0x7E, std::string(18, 'x')), 0,
                 0},
        FileCase{"CutAfterACp1252Character", "7E0DBE09 : " + kSeventeen + "\xC3\xA9z\n",
                 CodePage::Windows1252, record(false, 0x09, 0x0DBE, 0x7E, kSeventeen + "\xE9"), 1,
                 0},
        FileCase{"GbkCharacterStraddlingTheCut",
                 "7E0DBE09 : " + kSeventeen + "\xE4\xB8\xAD\n7E0DBE09 : \xE4\xB8\xAD\xE6\x96\x87\n",
                 CodePage::Gbk,
                 record(false, 0x09, 0x0DBE, 0x7E, kSeventeen) +
                     record(false, 0x09, 0x0DBE, 0x7E, "\xD6\xD0\xCE\xC4"),
                 1, 0},
        FileCase{"Utf8CharacterStraddlingTheCut", "7E0DBE09 : " + kSeventeen + "\xC3\xA9\n",
                 CodePage::Utf8, record(false, 0x09, 0x0DBE, 0x7E, kSeventeen), 1, 0},
        FileCase{"CharactersTheCodePageLacks",
                 "7E0DBE09 : \xE4\xB8\xAD\xE6\x96\x87 lives\n7E0DBE09 : plain\n",
                 CodePage::Windows1252,
                 record(false, 0x09, 0x0DBE, 0x7E, "?? lives") +
                     record(false, 0x09, 0x0DBE, 0x7E, "plain"),
                 0, 1},
        FileCase{"CutAtANul", std::string("7E0DBE09 : ab\0\xE4\xB8\xAD\n7E0DBE09 : \0\n", 31),
                 CodePage::Windows1252,
                 record(false, 0x09, 0x0DBE, 0x7E, "ab") + record(false, 0x09, 0x0DBE, 0x7E, ""), 2,
                 0},
        FileCase{"CutAndLacking", "7E0DBE09 : \xED\x95\x9C" + kSeventeen + "x\n", CodePage::Cp932,
                 record(false, 0x09, 0x0DBE, 0x7E, "?" + kSeventeen), 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb

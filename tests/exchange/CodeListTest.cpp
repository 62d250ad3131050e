/*
 * Checks the reading of cheat lists in three text formats: PAR lists, Snes9x cheat nodes and
 * RetroArch settings. Each row of good text is read once whole through readCodeList and again in
 * small pieces through a CodeListReader, where take() gets the pieces and finish() closes the
 * list. A second table holds texts that are refused outright, with the line and reason expected.
 * The memory tests feed generated lists to a sink that only counts, and compare the peak of
 * bytesHeld() for short and long lists.
 */
#include "exchange/CodeList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tmb {
namespace {

using Codes = std::vector<ImportedCode>;
using Skips = std::vector<ImportFailure>;

// A part is bank, address and value, so 7E0DBE09 is bank 7E, address 0DBE and value 09.
const CodePart kLives{0x7E, 0x0DBE, 0x09};
const CodePart kTime{0x7E, 0x0DBF, 0x63};
// The decoded form of C2A6-6D0F, which the rows use wherever they need a Game Genie code.
const CodePart kGenie{0x00, 0xC681, 0xAD};
const CodePart kHp{0x7E, 0x00D2, 0xFF};
const CodePart kHpHigh{0x7E, 0x00D3, 0xFF};

// Rows of all three formats expect this text, so the reason for a skipped code must not depend on
// the format it came in.
const std::string kPickAValue =
    "\"7FC136XX\" is not a code: the code \"7FC136XX\" is not hexadecimal";

// A row that leaves out the last fields still checks them: it demands that nothing was skipped,
// empty or past the count.
struct ListCase {
    // This becomes part of the test's name, so it may hold only letters, digits and underscores
    // and must be unique within its suite.
    const char* name;
    std::string text;
    Codes codes;
    // Each entry is the line of the code that could not be decoded, counted from 1 with blank
    // lines and comments included, and the reason.
    Skips skipped = {};
    // Cheats whose code is there but empty are counted here and not among the skipped ones. In
    // EmptyCodesPassedOver the codes "", "  " and a bare "cheat3_code =" give 3.
    std::size_t withoutCode = 0;
    // Counts cheats, not settings, whose number is at or above the stated count. With "cheats =
    // 1", a code and a description for cheat 1 and a code for cheat 2 give 2.
    std::size_t pastCount = 0;

    // GoogleTest finds this through the argument's type and prints the row's name in failure
    // messages in place of a dump of the struct's contents.
    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

// Carries no state. Every row of the three suites below runs through both tests on this fixture.
class CodeListReadTest : public testing::TestWithParam<ListCase> {};

TEST_P(CodeListReadTest, GivesEachCodeWithItsPartsDescriptionAndState) {
    const auto& c = GetParam();
    const ImportedCodes result = readCodeList(c.text);
    // Stops here on a refused list, as the comparisons below would only add noise. The streamed
    // text is evaluated only when the assertion fails, so reading through failure is valid there.
    ASSERT_FALSE(result.summary.failure)
        << result.summary.failure->line << ": " << result.summary.failure->reason;
    EXPECT_EQ(result.codes, c.codes);
    EXPECT_EQ(result.skipped, c.skipped);
    // The summary is kept beside the lists, so its counts are checked against their sizes.
    EXPECT_EQ(result.summary.codes, c.codes.size());
    EXPECT_EQ(result.summary.skipped, c.skipped.size());
    EXPECT_EQ(result.summary.withoutCode, c.withoutCode);
    EXPECT_EQ(result.summary.pastCount, c.pastCount);
}

// Where one piece ends and the next begins must not change the result. Rows with a byte order
// mark, CR LF or multi-byte UTF-8 characters are the ones most easily broken by a cut.
TEST_P(CodeListReadTest, ReadsTheSameInPiecesOfAnySize) {
    const auto& c = GetParam();
    // Size 1 cuts between every two bytes, so it splits each key, code and line ending; the other
    // sizes put several bytes in a piece and move the cuts around.
    for (const std::size_t size : {1, 2, 3, 7}) {
        SCOPED_TRACE(size);
        // The whole reading is the yardstick here, and the test above has already compared it with
        // the row's expected codes.
        ImportedCodes whole = readCodeList(c.text);
        ImportedCodes pieces;
        CodeCollector collector(pieces);
        CodeListReader reader(collector, CodePage::Utf8, c.text.size());
        // The last piece may be shorter than size, because substr stops at the end of the text.
        for (std::size_t at = 0; at < c.text.size(); at += size) {
            ASSERT_TRUE(reader.take(std::string_view(c.text).substr(at, size)));
        }
        // Has to follow the last piece: a final line without a newline, such as "7E0DBF63 : Time"
        // in the second row of the PAR list, is known to be complete only now.
        EXPECT_FALSE(reader.finish().failure);
        EXPECT_EQ(pieces.codes, whole.codes);
        EXPECT_EQ(pieces.skipped, whole.skipped);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ParList, CodeListReadTest,
    testing::Values(
        ListCase{"EachForm",
                 "7E0DBE09 : Infinite lives\nC2A6-6D0F : Genie\n7e0dbf=63 : Time\n",
                 {{{kLives}, "Infinite lives", true},
                  {{kGenie}, "Genie", true},
                  {{kTime}, "Time", true}}},
        ListCase{"CommentsBlankLinesAndCrLf",
                 "\xEF\xBB\xBF# lives\r\n; and time\r\n\r\n  \r\n7E0DBE09 : Lives\r\n"
                 "7E0DBF63 : Time",
                 {{{kLives}, "Lives", true}, {{kTime}, "Time", true}}},
        ListCase{"SeveralParts",
                 "7E0DBE09+C2A6-6D0F + 7e0dbf=63 : Both\n",
                 {{{kLives, kGenie, kTime}, "Both", true}}},
        ListCase{"DescriptionAfterTheColonsOneSpace",
                 "7E0DBE09 :  two: \"quoted\"\t \n7E0DBE09:tight\n7E0DBE09 :\n7E0DBE09 : \n",
                 {{{kLives}, " two: \"quoted\"\t ", true},
                  {{kLives}, "tight", true},
                  {{kLives}, "", true},
                  {{kLives}, "", true}}},
        ListCase{"Utf8Description",
                 "00000000 : caf\xC3\xA9 \xE2\x82\xAC\nFFFFFFFF : \xE4\xB8\xAD\xE6\x96\x87\n",
                 {{{{0, 0, 0}}, "caf\xC3\xA9 \xE2\x82\xAC", true},
                  {{{0xFF, 0xFFFF, 0xFF}}, "\xE4\xB8\xAD\xE6\x96\x87", true}}},
        ListCase{"BankAddressColonValue",
                 "7E00D2:FF+7E00D3:FF : HP\nBFA2CD:60:tight\n7e0dbe:09 : a:b\n",
                 {{{kHp, kHpHigh}, "HP", true},
                  {{{0xBF, 0xA2CD, 0x60}}, "tight", true},
                  {{kLives}, "a:b", true}}},
        ListCase{
            "UndecodableCheatsSkippedWhole",
            "7E0DBE09 : Lives\n7E0DBF63+7FC136XX : Pick\n7E0DBE0 : short\n7E0DBE0Z : Z\n"
            "C2A6-6DXF : genie\n7e0dbe=1ff : big\n7E0DBE09+ : plus\n : none\n7E0DBF63 : Time\n",
            {{{kLives}, "Lives", true}, {{kTime}, "Time", true}},
            {{2, kPickAValue},
             {3, "\"7E0DBE0\" is not a code: a PAR code is 8 hexadecimal digits: bank, address "
                 "and value"},
             {4, "\"7E0DBE0Z\" is not a code: the code \"7E0DBE0Z\" is not hexadecimal"},
             {5, "\"C2A6-6DXF\" is not a code: 'X' is not a Game Genie letter (D F 4 7 0 9 1 5 6 "
                 "B C 8 A 2 3 E)"},
             {6, "\"7e0dbe=1ff\" is not a code: the value 1ff is out of range (at most FF)"},
             {7, "a \"+\" stands where a code should be"},
             {8, "there is no code"}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Snes9x, CodeListReadTest,
    testing::Values(ListCase{"OnAndOff",
                             "cheat\n  name: Infinite lives\n  code: 7e0dbe=09\n  enable\n\n"
                             "cheat\n  name: Time\n  code: 7e0dbf=63\n",
                             {{{kLives}, "Infinite lives", true}, {{kTime}, "Time", false}}},
                    ListCase{
                        "AnyFormAndSeveralParts",
                        "\xEF\xBB\xBF"
                        "cheat\r\n\tcode: C2A6-6D0F+7E0DBE09\r\n\tenable\r\n\tname:  padded  \r\n",
                        {{{kGenie, kLives}, "padded", true}}},
                    ListCase{"NoName",
                             "cheat\n  code: 7e0dbe=09\ncheat\n  name:\n  code: 7e0dbf=63\n",
                             {{{kLives}, "", false}, {{kTime}, "", false}}},
                    ListCase{"NameWithColonsAndQuotes",
                             "cheat\n  name: a: \"b\"\n  code: 7e0dbe=09\n",
                             {{{kLives}, "a: \"b\"", false}}},
                    ListCase{"CommentsAfterValues",
                             "cheat\n  name: HP // P1 only\n  code: 7e0dbe=09// lives\n"
                             "cheat\n  name: a / / b\n  code: 7e0dbf=63\n",
                             {{{kLives}, "HP", false}, {{kTime}, "a / / b", false}}},
                    ListCase{"UndecodableCheatsSkippedWhole",
                             "cheat\n  name: HP\n  code: 7E00D2:FF+7E00D3:FF\n  enable\n"
                             "cheat\n  name: a\n  code: 7e0dbe=0x9\n  enable\n"
                             "cheat\n  code:\n"
                             "cheat\n  code: 7E0DBE09+7FC136XX\n",
                             {{{kHp, kHpHigh}, "HP", true}},
                             {{7, "\"7e0dbe=0x9\" is not a code: the value \"0x9\" is not "
                                  "hexadecimal"},
                              {10, "there is no code"},
                              {12, kPickAValue}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Settings may come in any order with the count last, so cheats are put out by number: cheat 10
// stands before cheat 2 in the saved file but comes last in the result. Without an enable setting
// a cheat is off, and without a description it is "". A quoted value ends at the next quote, so
// "HP "max" here" gives "HP " with its blank. The first of two equal keys wins, and the later one
// isn't even judged: "cheat0_enable = maybe" is no error after a true.
INSTANTIATE_TEST_SUITE_P(
    RetroArch, CodeListReadTest,
    testing::Values(
        ListCase{"OnAndOff",
                 "cheats = 2\n\ncheat0_desc = \"Infinite lives\"\ncheat0_code = \"7E0DBE09\"\n"
                 "cheat0_enable = true\n\ncheat1_desc = \"Time\"\ncheat1_code = \"7E0DBF63\"\n"
                 "cheat1_enable = false\n",
                 {{{kLives}, "Infinite lives", true}, {{kTime}, "Time", false}}},
        ListCase{"AnyOrderOtherKeysNoDescriptionNoEnable",
                 "# made by hand\r\ncheats=2\r\ncheat1_code=\"C2A6-6D0F+7e0dbf=63\"\r\n"
                 "cheat0_handler = \"1\"\r\ncheat1_enable = \"true\"\r\ncheat0_code = 7E0DBE09\r\n"
                 "cheat1_desc = \"say \"hi\" \"\r\n",
                 {{{kLives}, "", false}, {{kGenie, kTime}, "say ", true}}},
        ListCase{"AsTheFrontendSavesIt",
                 "cheat0_address = \"0\"\ncheat0_big_endian = \"false\"\n"
                 "cheat0_cheat_type = \"1\"\ncheat0_code = \"7E0DBE09\"\n"
                 "cheat0_desc = \"Infinite lives\"\ncheat0_enable = \"false\"\n"
                 "cheat0_handler = \"0\"\ncheat1_address = \"0\"\ncheat1_code = \"7E0DBF63\"\n"
                 "cheat1_desc = \"Time\"\ncheat1_enable = \"true\"\ncheat1_handler = \"0\"\n"
                 "cheat10_code = \"C2A6-6D0F\"\ncheat10_enable = \"true\"\n"
                 "cheat2_code = \"7E0DBF63\"\ncheat3_code = \"7E0DBF63\"\n"
                 "cheat4_code = \"7E0DBF63\"\ncheat5_code = \"7E0DBF63\"\n"
                 "cheat6_code = \"7E0DBF63\"\ncheat7_code = \"7E0DBF63\"\n"
                 "cheat8_code = \"7E0DBF63\"\ncheat9_code = \"7E0DBE09\"\ncheats = \"11\"\n",
                 {{{kLives}, "Infinite lives", false},
                  {{kTime}, "Time", true},
                  {{kTime}, "", false},
                  {{kTime}, "", false},
                  {{kTime}, "", false},
                  {{kTime}, "", false},
                  {{kTime}, "", false},
                  {{kTime}, "", false},
                  {{kTime}, "", false},
                  {{kLives}, "", false},
                  {{kGenie}, "", true}}},
        ListCase{"EmptyCodesPassedOver",
                 "cheats = 4\ncheat0_desc = \"1st Slot\"\ncheat0_code = \"\"\n"
                 "cheat1_desc = \"Lives\"\ncheat1_code = \"7E0DBE09\"\ncheat1_enable = true\n"
                 "cheat2_desc = \"Spell 2\"\ncheat2_code = \"  \"\ncheat3_code =\n",
                 {{{kLives}, "Lives", true}},
                 {},
                 3},
        ListCase{"BankAddressColonValue",
                 "cheats = 2\ncheat0_code = \"7E00D2:FF+7E00D3:FF\"\ncheat1_code = BFA2CD:60\n",
                 {{{kHp, kHpHigh}, "", false}, {{{0xBF, 0xA2CD, 0x60}}, "", false}}},
        ListCase{"PlaceholdersInAMultiPartCode",
                 "cheats = 3\ncheat0_desc = \"Pick\"\ncheat0_code = \"7E0DBE09+7FC136XX\"\n"
                 "cheat0_enable = true\ncheat1_code = \"7E0DBF63\"\n"
                 "cheat2_code = \"##C4-A4AC+7E0DBE09\"\n",
                 {{{kTime}, "", false}},
                 {{3, kPickAValue},
                  {6, "\"##C4-A4AC\" is not a code: '#' is not a Game Genie letter (D F 4 7 0 9 "
                      "1 5 6 B C 8 A 2 3 E)"}}},
        ListCase{"DuplicatedSettingsKeepTheirFirstValue",
                 "cheats = 1\ncheats = 5\ncheat0_code = \"7E0DBE09\"\ncheat0_code = \"7E0DBF63\"\n"
                 "cheat0_desc = \"First\"\ncheat0_desc = \"Second\"\ncheat0_enable = true\n"
                 "cheat0_enable = maybe\ncheat1_code = \"7E0DBF63\"\n",
                 {{{kLives}, "First", true}},
                 {},
                 0,
                 1},
        ListCase{"QuoteInsideADescriptionEndsIt",
                 "cheats = 2\ncheat0_desc = \"HP \"max\" here\"\ncheat0_code = \"7E0DBE09\"\n"
                 "cheat1_desc = \"\"\"\ncheat1_code = \"7E0DBF63\" \"x\"\n",
                 {{{kLives}, "HP ", false}, {{kTime}, "", false}}},
        ListCase{"EnableOneAndZero",
                 "cheats = 2\ncheat0_code = \"7E0DBE09\"\ncheat0_enable = 1\n"
                 "cheat1_code = \"7E0DBF63\"\ncheat1_enable = \"0\"\n",
                 {{{kLives}, "", true}, {{kTime}, "", false}}},
        ListCase{"CheatsPastTheCountGivenFirst",
                 "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat1_code = \"7E0DBE09\"\n"
                 "cheat1_desc = \"x\"\ncheat2_code = \"7E0DBE09\"\n",
                 {{{kLives}, "", false}},
                 {},
                 0,
                 2},
        ListCase{"CheatsPastTheCountGivenLast",
                 "cheat0_code = \"7E0DBE09\"\ncheat3_code = \"7E0DBE09\"\ncheat3_desc = \"x\"\n"
                 "cheat99999999_code = \"7E0DBE09\"\ncheats = \"1\"\n",
                 {{{kLives}, "", false}},
                 {},
                 0,
                 2},
        ListCase{"CheatsPastTheCountOnBothSidesOfIt",
                 "cheat2_code = \"7E0DBE09\"\ncheat1_code = \"7E0DBE09\"\ncheats = 1\n"
                 "cheat2_desc = \"x\"\ncheat1_desc = \"y\"\ncheat0_code = \"7E0DBE09\"\n",
                 {{{kLives}, "", false}},
                 {},
                 0,
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string text;
    // It is 0 when the fault belongs to no single line, such as a text without codes or a
    // RetroArch file without its count.
    std::size_t line;
    std::string reason;

    // Prints the row's name on failure, as for ListCase.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class CodeListRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Refusal differs from skipping: a skipped code leaves the rest of the list usable and sets no
// failure, while these texts set one for the whole list.
TEST_P(CodeListRefusalTest, NamesTheLineAndWhatIsWrong) {
    const ImportedCodes result = readCodeList(GetParam().text);
    // The lines below read through failure, so the test has to stop here if it is not set.
    ASSERT_TRUE(result.summary.failure);
    EXPECT_EQ(result.summary.failure->line, GetParam().line);
    EXPECT_EQ(result.summary.failure->reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Everywhere, CodeListRefusalTest,
    testing::Values(RefusalCase{"Empty", "", 0, "there is no code in it"},
                    RefusalCase{"OnlyComments", "\xEF\xBB\xBF# none\r\n\r\n; none\r\n", 0,
                                "there is no code in it"},
                    RefusalCase{"NoRetroArchCheat", "cheats = 0\n", 0, "there is no code in it"},
                    RefusalCase{"OnlyUndecodableCodes", "7FC136XX : Pick\n7E9292?? : Pick\n", 0,
                                "there is no code in it"},
                    RefusalCase{"OnlyHeadings",
                                "cheats = \"1\"\ncheat0_desc = \"1st Slot\"\ncheat0_code = \"\"\n",
                                0, "there is no code in it"},
                    RefusalCase{"LineTooLong",
                                "7E0DBE09 : a\n7E0DBE09 : " + std::string(65536, 'x') + "\n", 2,
                                "the line is longer than 65536 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line without a colon breaks the form of the list, so it refuses the whole text, whereas a bad
// code before a colon would only be skipped.
INSTANTIATE_TEST_SUITE_P(ParList, CodeListRefusalTest,
                         testing::Values(RefusalCase{
                             "NoColon", "7E0DBE09 : a\n7E0DBF63 Time\n", 2,
                             "a line is \"code : description\" or a comment"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Snes9x, CodeListRefusalTest,
    testing::Values(RefusalCase{"OtherNode", "cheat\n  code: 7e0dbe=09\ncheats\n", 3,
                                "a node other than \"cheat\""},
                    RefusalCase{"NoCode", "cheat\n  code: 7e0dbe=09\n\ncheat\n  name: x\n\ncheat\n",
                                4, "this cheat has no code"},
                    RefusalCase{"LastHasNoCode", "cheat\n  code: 7e0dbe=09\ncheat\n  enable\n", 3,
                                "this cheat has no code"},
                    RefusalCase{"UnknownChild", "cheat\n  code: 7e0dbe=09\n  enabled\n", 3,
                                "a cheat's lines are \"name: ...\", \"code: ...\" and \"enable\""},
                    RefusalCase{"SecondCode", "cheat\n  code: 7e0dbe=09\n  code: 7e0dbe=09\n", 3,
                                "this cheat has a second code"},
                    RefusalCase{"SecondName", "cheat\n  name: a\n  name: b\n", 3,
                                "this cheat has a second name"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    RetroArch, CodeListRefusalTest,
    testing::Values(RefusalCase{"NotASetting",
                                "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat0_desc\n", 3,
                                "a line is \"key = value\" or a comment"},
                    RefusalCase{"CountNotANumber", "cheats = two\n", 1,
                                "the count of cheats \"two\" is not a number"},
                    RefusalCase{"NoCount", "cheat0_code = \"7E0DBE09\"\n", 0,
                                "there is no count of cheats (\"cheats = N\")"},
                    RefusalCase{"EntryWithoutCode",
                                "cheats = 2\ncheat0_code = \"7E0DBE09\"\n\ncheat1_desc = \"x\"\n",
                                4, "cheat 1 has no code (cheat1_code)"},
                    RefusalCase{"MissingEntry", "cheats = 3\ncheat0_code = \"7E0DBE09\"\n", 1,
                                "cheat 1 has no code (cheat1_code)"},
                    RefusalCase{"BadEnable",
                                "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat0_enable = yes\n", 3,
                                "cheat enable is true, false, 1 or 0, not \"yes\""},
                    RefusalCase{"LoneQuote", "cheats = 1\ncheat0_code = \"\n", 2,
                                "the value has no closing \""},
                    RefusalCase{"DescriptionWithoutItsClosingQuote",
                                "cheats = 1\ncheat0_desc = \"Lives\ncheat0_code = \"7E0DBE09\"\n",
                                2, "the value has no closing \""}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts what it is given and keeps nothing, as the cheat file's writer does.
class CountingSink final : public CodeSink {
public:
    // Adds the number of parts, so a code such as 7E0DBE09+7E0DBF63 counts as two records.
    void take(std::span<const CodePart> parts, const FittedDescription&, bool) override {
        records += parts.size();
    }
    void skip(std::size_t, std::string_view) override {}

    std::size_t records = 0;
};

struct Held {
    std::size_t records = 0;
    // The peak over the whole reading, not the amount left at its end.
    std::size_t mostHeld = 0;
};

// Feeds the list in pieces of 4 KiB and notes the most the reader held.
Held heldReading(const std::string& text) {
    CountingSink sink;
    // The reader passes its codes on to the sink, which is declared first so that it outlives the
    // reader.
    CodeListReader reader(sink, CodePage::Windows1252, text.size());
    Held held;
    for (std::size_t at = 0; at < text.size(); at += 4096) {
        EXPECT_TRUE(reader.take(std::string_view(text).substr(at, 4096)));
        // Measured after every piece, since the amount held can fall again before the end and one
        // reading at the end would miss the peak.
        held.mostHeld = std::max(held.mostHeld, reader.bytesHeld());
    }
    EXPECT_FALSE(reader.finish().failure);
    // Measured once more because finish() can change what is held, after the last reading in the
    // loop.
    held.mostHeld = std::max(held.mostHeld, reader.bytesHeld());
    // Read only after finish(), so codes handed to the sink at the very end are counted as well.
    held.records = sink.records;
    return held;
}

// These formats give each cheat complete in one place, so it can be passed on and forgotten. The
// test holds the reader to that: 20000 cheats may not raise the peak by a single byte over 10.
TEST(CodeListMemoryTest, AListOrAMarkupFileHoldsTheSameHoweverManyCodes) {
    const struct {
        const char* name;
        // Builds a list of the given number of cheats. The lambdas below capture nothing, which is
        // what lets them convert to this plain function pointer.
        std::string (*codes)(std::size_t);
    } formats[] = {
        {"ParList",
         [](std::size_t n) {
             std::string text;
             for (std::size_t i = 0; i < n; ++i) {
                 text += "7E0DBE09+7E0DBF63 : Infinite lives and time\n";
             }
             return text;
         }},
        {"Snes9x",
         [](std::size_t n) {
             std::string text;
             for (std::size_t i = 0; i < n; ++i) {
                 text += "cheat\n  name: Infinite lives and time\n  code: 7e0dbe=09+7e0dbf=63\n"
                         "  enable\n\n";
             }
             return text;
         }},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        // Ten cheats fit into one piece of 4096 bytes: a line of the PAR list is 44 bytes, so the
        // whole list is 440.
        const Held few = heldReading(format.codes(10));
        const Held many = heldReading(format.codes(20000));
        // Each cheat has two parts, so 10 cheats give 20 records and 20000 give 40000. This also
        // shows that the equal peaks don't come from a reading that stopped early.
        EXPECT_EQ(few.records, 20u);
        EXPECT_EQ(many.records, 40000u);
        // The long list is cut in the middle of lines, since 44 does not divide 4096, so a line
        // carried over from one piece to the next must not raise the peak either.
        EXPECT_EQ(many.mostHeld, few.mostHeld);
    }
}

// Here memory may grow with the number of cheats, because a cheat's settings can be scattered and
// the count can come last. The test limits the growth per cheat.
TEST(CodeListMemoryTest, ARetroArchFileHoldsASlotPerCheatAndItsParts) {
    // Saved by the frontend: sorted keys, so cheat 10 comes before cheat 2.
    const auto file = [](std::size_t n, const std::string& code) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < n; ++i) {
            const std::string cheat = "cheat" + std::to_string(i);
            keys.push_back(cheat + "_code = \"" + code + "\"\n" + cheat +
                           "_desc = \"Infinite lives and time\"\n" + cheat +
                           "_enable = \"true\"\n");
        }
        // Sorting compares characters, and '0' comes before '_', so cheat10's entry even lands
        // ahead of cheat1's. With 10 cheats the order stays numeric.
        std::sort(keys.begin(), keys.end());
        std::string text;
        for (const auto& key : keys) {
            text += key;
        }
        // With the count on the last line, the reader can't tell before then which cheats are past
        // it.
        return text + "cheats = \"" + std::to_string(n) + "\"\n";
    };
    const struct {
        const char* name;
        const char* code;
        std::size_t parts;
        // The growth allowed for each further cheat: 32 bytes with one part, and 6 more for each
        // of the parts when there are two, which makes 44.
        std::size_t bytesEach;
    } codes[] = {
        {"OnePartInTheSlot", "7E0DBE09", 1, 32},
        {"TwoPartsBesideIt", "7E0DBE09+7E0DBF63", 2, 32 + 2 * 6},
    };
    for (const auto& c : codes) {
        SCOPED_TRACE(c.name);
        const Held few = heldReading(file(10, c.code));
        const Held many = heldReading(file(20000, c.code));
        EXPECT_EQ(few.records, 10 * c.parts);
        EXPECT_EQ(many.records, 20000 * c.parts);
        // An upper limit, so holding less also passes. The 19990 further cheats may add 639680
        // bytes with one part each and 879560 with two.
        EXPECT_LE(many.mostHeld, few.mostHeld + (20000 - 10) * c.bytesEach);
    }
}

} // namespace
} // namespace tmb

#include "exchange/CodeList.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tmb {
namespace {

using Codes = std::vector<ImportedCode>;

const CodePart kLives{0x7E, 0x0DBE, 0x09};
const CodePart kTime{0x7E, 0x0DBF, 0x63};
const CodePart kGenie{0x00, 0xC681, 0xAD};

struct ListCase {
    const char* name;
    std::string text;
    Codes codes;

    friend void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
};

class CodeListReadTest : public testing::TestWithParam<ListCase> {};

TEST_P(CodeListReadTest, GivesEachCodeWithItsPartsDescriptionAndState) {
    const ImportedCodes result = readCodeList(GetParam().text);
    ASSERT_FALSE(result.failure) << result.failure->line << ": " << result.failure->reason;
    EXPECT_EQ(result.codes, GetParam().codes);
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
                  {{{0xFF, 0xFFFF, 0xFF}}, "\xE4\xB8\xAD\xE6\x96\x87", true}}}),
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
                             {{{kLives}, "a: \"b\"", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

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
                 {{{kLives}, "", false}, {{kGenie, kTime}, "say \"hi\" ", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    std::string text;
    std::size_t line;
    std::string reason;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class CodeListRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(CodeListRefusalTest, NamesTheLineAndWhatIsWrong) {
    const ImportedCodes result = readCodeList(GetParam().text);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->line, GetParam().line);
    EXPECT_EQ(result.failure->reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Everywhere, CodeListRefusalTest,
    testing::Values(RefusalCase{"Empty", "", 0, "there is no code in it"},
                    RefusalCase{"OnlyComments", "\xEF\xBB\xBF# none\r\n\r\n; none\r\n", 0,
                                "there is no code in it"},
                    RefusalCase{"NoRetroArchCheat", "cheats = 0\n", 0, "there is no code in it"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ParList, CodeListRefusalTest,
    testing::Values(
        RefusalCase{"NoColon", "7E0DBE09 : a\n7E0DBF63 Time\n", 2,
                    "a line is \"code : description\" or a comment"},
        RefusalCase{"NoCode", "\n : Lives\n", 2, "there is no code"},
        RefusalCase{"ShortCode", "# x\n7E0DBE0 : Lives\n", 2,
                    "\"7E0DBE0\" is not a code: a PAR code is 8 hexadecimal digits: bank, "
                    "address and value"},
        RefusalCase{"NotHexadecimal", "7E0DBE0Z : Lives\n", 1,
                    "\"7E0DBE0Z\" is not a code: the code \"7E0DBE0Z\" is not hexadecimal"},
        RefusalCase{"NotAGenieLetter", "7E0DBE09 : a\r\nC2A6-6DXF : b\r\n", 2,
                    "\"C2A6-6DXF\" is not a code: 'X' is not a Game Genie letter (D F 4 7 0 9 1 "
                    "5 6 B C 8 A 2 3 E)"},
        RefusalCase{"ValueOutOfRange", "7e0dbe=1ff : a\n", 1,
                    "\"7e0dbe=1ff\" is not a code: the value 1ff is out of range (at most FF)"},
        RefusalCase{"EmptyPart", "7E0DBE09+ : a\n", 1, "a \"+\" stands where a code should be"}),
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
                                "this cheat has a second name"},
                    RefusalCase{
                        "BadCode", "cheat\n  name: a\n  code: 7e0dbe=0x9\n", 3,
                        "\"7e0dbe=0x9\" is not a code: the value \"0x9\" is not hexadecimal"},
                    RefusalCase{"EmptyCode", "cheat\n  code:\n", 2, "there is no code"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    RetroArch, CodeListRefusalTest,
    testing::Values(
        RefusalCase{"NotASetting", "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat0_desc\n", 3,
                    "a line is \"key = value\" or a comment"},
        RefusalCase{"CountNotANumber", "cheats = two\n", 1,
                    "the count of cheats \"two\" is not a number"},
        RefusalCase{"SecondCount", "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheats = 2\n", 3,
                    "the count of cheats is given a second time"},
        RefusalCase{"PastTheCount",
                    "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat1_code = \"7E0DBE09\"\n", 3,
                    "cheat 1 is past the count, cheats = 1"},
        RefusalCase{"EntryWithoutCode",
                    "cheats = 2\ncheat0_code = \"7E0DBE09\"\n\ncheat1_desc = \"x\"\n", 4,
                    "cheat 1 has no code (cheat1_code)"},
        RefusalCase{"MissingEntry", "cheats = 3\ncheat0_code = \"7E0DBE09\"\n", 1,
                    "cheat 1 has no code (cheat1_code)"},
        RefusalCase{"BadCode", "cheats = 1\ncheat0_code = \"7E0DBE09+C2A6\"\n", 2,
                    "\"C2A6\" is not a code: a PAR code is 8 hexadecimal digits: bank, address "
                    "and value"},
        RefusalCase{"BadEnable", "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat0_enable = yes\n", 3,
                    "cheat enable is true or false, not \"yes\""},
        RefusalCase{"SecondCode",
                    "cheats = 1\ncheat0_code = \"7E0DBE09\"\ncheat0_code = \"7E0DBE09\"\n", 3,
                    "this setting is given a second time"},
        RefusalCase{"LoneQuote", "cheats = 1\ncheat0_code = \"\n", 2,
                    "the value has no closing \""},
        RefusalCase{"DescriptionWithoutItsClosingQuote",
                    "cheats = 1\ncheat0_desc = \"Lives\ncheat0_code = \"7E0DBE09\"\n", 2,
                    "the value has no closing \""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb

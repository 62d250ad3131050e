/*
 * Checks how the text of a code becomes bank, address and value. parseCodePart reads one code in
 * any of its forms, parseCode reads several joined by plus signs, and decodeGameGenie undoes the
 * scrambling of a Game Genie code. Good input is compared with the decoded part and bad input with
 * the exact message, which quotes the code at fault.
 */
#include "exchange/CodePart.h"

#include "exchange/GameGenieCode.h"

#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

// Pairs a text with the part it must decode to, for the tables of both the general parser and the
// Game Genie decoder.
struct PartCase {
    const char* text;
    CodePart part;
};

// With "=" the numbers may be short or padded: "7E0DBE=9" has the value 09, "c681=ad" gets bank
// 00, and "00007e0dbe=0009" passes because the size of the number counts, not its digits. The form
// without a separator needs exactly eight digits.
TEST(CodePartTest, ReadsEachFormInAnyCase) {
    const PartCase cases[] = {
        {"7E0DBE09", {0x7E, 0x0DBE, 0x09}},  {"7e0dbe09", {0x7E, 0x0DBE, 0x09}},
        {"00000000", {0x00, 0x0000, 0x00}},  {"FFFFFFFF", {0xFF, 0xFFFF, 0xFF}},
        {"7F00FF80", {0x7F, 0x00FF, 0x80}},  {"7e0dbe=09", {0x7E, 0x0DBE, 0x09}},
        {"7E0DBE=9", {0x7E, 0x0DBE, 0x09}},  {"ffffff=ff", {0xFF, 0xFFFF, 0xFF}},
        {"c681=ad", {0x00, 0xC681, 0xAD}},   {"00007e0dbe=0009", {0x7E, 0x0DBE, 0x09}},
        {"C2A6-6D0F", {0x00, 0xC681, 0xAD}}, {"c2a6-6d0f", {0x00, 0xC681, 0xAD}},
        {"7E00D2:FF", {0x7E, 0x00D2, 0xFF}}, {"bfa2cd:60", {0xBF, 0xA2CD, 0x60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts empty for each row, so the check below shows that a good code leaves no message
        // behind.
        std::string error;
        EXPECT_EQ(parseCodePart(c.text, error), c.part);
        EXPECT_EQ(error, "");
    }
}

// The messages also fix the order of the checks. "7E 0DBE09" is nine characters long and is
// refused for its length before its space is noticed, while "7E0O00FF" has the right length and
// fails on the letter O. A dash makes the text a Game Genie code, so "C2A66-D0F" is told about
// letters and a dash, not about digits.
TEST(CodePartTest, RefusesWhatIsNotACodeAndSaysWhy) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"7E0DBE0", "\"7E0DBE0\" is not a code: a PAR code is 8 hexadecimal digits: bank, "
                    "address and value"},
        {"7E0DBE091", "\"7E0DBE091\" is not a code: a PAR code is 8 hexadecimal digits: bank, "
                      "address and value"},
        {"7E0DBG09", "\"7E0DBG09\" is not a code: the code \"7E0DBG09\" is not hexadecimal"},
        {"7E 0DBE09", "\"7E 0DBE09\" is not a code: a PAR code is 8 hexadecimal digits: bank, "
                      "address and value"},
        {"7e0dbe=100", "\"7e0dbe=100\" is not a code: the value 100 is out of range (at most FF)"},
        {"17e0dbe=09",
         "\"17e0dbe=09\" is not a code: the address 17e0dbe is out of range (at most FFFFFF)"},
        {"7e0dbe=", "\"7e0dbe=\" is not a code: the value is missing"},
        {"=09", "\"=09\" is not a code: the address is missing"},
        {"7e0dbx=09", "\"7e0dbx=09\" is not a code: the address \"7e0dbx\" is not hexadecimal"},
        {"7e0dbe=0g", "\"7e0dbe=0g\" is not a code: the value \"0g\" is not hexadecimal"},
        {"7FC136:XX", "\"7FC136:XX\" is not a code: the value \"XX\" is not hexadecimal"},
        {"7FC136XX", "\"7FC136XX\" is not a code: the code \"7FC136XX\" is not hexadecimal"},
        {"7E0O00FF", "\"7E0O00FF\" is not a code: the code \"7E0O00FF\" is not hexadecimal"},
        {"C2A6-6D0", "\"C2A6-6D0\" is not a code: a Game Genie code is 4 letters, a dash and 4 "
                     "letters"},
        {"C2A66-D0F", "\"C2A66-D0F\" is not a code: a Game Genie code is 4 letters, a dash and 4 "
                      "letters"},
        {"C2A6-6G0F", "\"C2A6-6G0F\" is not a code: 'G' is not a Game Genie letter (D F 4 7 0 9 "
                      "1 5 6 B C 8 A 2 3 E)"},
        {"C2A6--D0F", "\"C2A6--D0F\" is not a code: '-' is not a Game Genie letter (D F 4 7 0 9 "
                      "1 5 6 B C 8 A 2 3 E)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(parseCodePart(c.text, error), std::nullopt);
        EXPECT_EQ(error, c.error);
    }
}

TEST(CodePartTest, ReadsPartsJoinedByPlus) {
    std::string error;
    // Starts with an unrelated part to show that parseCode replaces what the vector held and does
    // not append to it.
    std::vector<CodePart> parts{{0x01, 0x0203, 0x04}};
    // Blanks and tabs around a code are passed over, and the forms may be mixed within one line.
    EXPECT_TRUE(parseCode(" 7E0DBE09 + c2a6-6d0f+7e0dbf=63\t+7E0DC0:FF", parts, error));
    EXPECT_EQ(parts, (std::vector<CodePart>{{0x7E, 0x0DBE, 0x09},
                                            {0x00, 0xC681, 0xAD},
                                            {0x7E, 0x0DBF, 0x63},
                                            {0x7E, 0x0DC0, 0xFF}}));
    EXPECT_EQ(error, "");
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "there is no code"},
        {"  ", "there is no code"},
        {"7E0DBE09+", "a \"+\" stands where a code should be"},
        {"+7E0DBE09", "a \"+\" stands where a code should be"},
        {"7E0DBE09++7E0DBF63", "a \"+\" stands where a code should be"},
        {"7E0DBE09+7E0DBF6", "\"7E0DBF6\" is not a code: a PAR code is 8 hexadecimal digits: "
                             "bank, address and value"},
    };
    // Both parts and error are reused from row to row, so each failure has to replace the message
    // of the one before. An empty text has no code, but an empty place beside a plus gets the
    // message about the plus.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(parseCode(c.text, parts, error));
        EXPECT_EQ(error, c.error);
    }
}

// The pairs were made by putting each PAR code's address bits back where
// the Game Genie scrambles them; C2A6-6D0F and C2AC-346F are the published
// ones. The device's documented transposition reads the six address letters'
// bits ijklqrst opabcduv wxefghmn as the address abcdefgh ijklmnop qrstuvwx,
// which by hand turns C2AC-346F (AD, CAE281) into AD at 80:C7AA.
TEST(GameGenieCodeTest, DecodesToTheParCodeItEquals) {
    // In C2A6-6D0F the letters C and 2 stand for A and D, the value AD. The other six stand for
    // C88041, and moving their bits as described above gives bank 00 and address C681.
    const PartCase cases[] = {
        {"C2A6-6D0F", {0x00, 0xC681, 0xAD}}, {"C2AC-346F", {0x80, 0xC7AA, 0xAD}},
        {"c2ac-346f", {0x80, 0xC7AA, 0xAD}}, {"DBD8-9E88", {0x7E, 0x0DBE, 0x09}},
        {"17D8-9EE8", {0x7E, 0x0DBF, 0x63}}, {"BBE1-2E76", {0x7E, 0xF36C, 0x99}},
        {"3C6D-7DDD", {0xC0, 0x8000, 0xEA}}, {"91F7-B27A", {0x7F, 0x1234, 0x56}},
        {"F4CA-3704", {0x80, 0xABCD, 0x12}}, {"DDDD-DDDD", {0x00, 0x0000, 0x00}},
        {"EEEE-EEEE", {0xFF, 0xFFFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(decodeGameGenie(c.text, error), c.part);
    }
}

TEST(GameGenieCodeTest, EachLetterStandsForItsDigit) {
    // A letter's place in this string is the digit it stands for, from D for 0 to E for 15.
    const std::string letters = "DF4709156BC8A23E";
    for (std::size_t digit = 0; digit < letters.size(); ++digit) {
        // Tries both cases of each letter; for the digits among them tolower changes nothing and
        // the same code runs twice.
        for (const char letter :
             {letters[digit], static_cast<char>(std::tolower(letters[digit]))}) {
            // The first two letters are the value and D stands for 0, so the address stays 0. Two
            // equal digits make digit times 0x11: C is digit 10, and "CCDD-DDDD" gives AA.
            const std::string code = std::string(2, letter) + "DD-DDDD";
            SCOPED_TRACE(code);
            std::string error;
            EXPECT_EQ(decodeGameGenie(code, error),
                      (CodePart{0, 0, static_cast<std::uint8_t>(digit * 0x11)}));
        }
    }
}

// One E, with all four bits set, moves through the six address places while the rest is zero, so
// each row shows where one letter's bits land. The fifth letter, for example, splits into C0 in
// the bank and 0300 in the address. Together the rows cover all 24 bits of bank and address once,
// with no overlap.
TEST(GameGenieCodeTest, EachAddressLetterGoesWhereItsBitsBelong) {
    const PartCase cases[] = {
        {"DDED-DDDD", {0x00, 0xF000, 0}}, {"DDDE-DDDD", {0x00, 0x00F0, 0}},
        {"DDDD-EDDD", {0xC0, 0x0300, 0}}, {"DDDD-DEDD", {0x30, 0x000C, 0}},
        {"DDDD-DDED", {0x0C, 0x0003, 0}}, {"DDDD-DDDE", {0x03, 0x0C00, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(decodeGameGenie(c.text, error), c.part);
    }
}

} // namespace
} // namespace tmb

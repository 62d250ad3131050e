/*
 * Checks the helpers that shape the fields of a code row: fixLen and appendFixLen pad to a width,
 * fixStr cuts at the first NUL and pads, and cHex evens a count of hexadecimal digits. Each has a
 * table of named cases, and the expected strings are written out so that widths can be checked by
 * eye.
 */
#include "extract/FieldText.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

using namespace std::string_literals;

struct FixLenCase {
    const char* name;
    std::string str;
    std::int16_t size;
    std::string expected;
};

void PrintTo(const FixLenCase& c, std::ostream* os) {
    *os << c.name;
}

class FixLenTest : public testing::TestWithParam<FixLenCase> {};

TEST_P(FixLenTest, PadsButNeverCuts) {
    const auto& c = GetParam();
    EXPECT_EQ(fixLen(c.str, c.size), c.expected);
    // The text already there must stay and must not count towards the width: "3091" at size 10
    // still gains six spaces after the "x".
    std::string appended = "x";
    appendFixLen(appended, c.str, c.size);
    EXPECT_EQ(appended, "x" + c.expected);
}

// The size is a minimum width. Text that is as long or longer comes back whole, and a zero or
// negative size adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixLenTest,
    testing::Values(FixLenCase{"EmptyToTen", "", 10, std::string(10, ' ')},
                    FixLenCase{"ExactWidth", "0C13", 4, "0C13"},
                    FixLenCase{"ShortPadded", "3091", 10, "3091      "},
                    FixLenCase{"LongerComesBackUncut", "123456789012", 10, "123456789012"},
                    FixLenCase{"ZeroSize", "ab", 0, "ab"},
                    FixLenCase{"NegativeSize", "ab", -5, "ab"},
                    FixLenCase{"HighBytesCountOneEach", "\xE9\xFF", 4, "\xE9\xFF  "}),
    [](const auto& info) { return info.param.name; });

struct FixStrCase {
    const char* name;
    std::string str;
    std::string expected;
};

void PrintTo(const FixStrCase& c, std::ostream* os) {
    *os << c.name;
}

class FixStrTest : public testing::TestWithParam<FixStrCase> {};

// The padding goes to 17 characters, not 18, so a description of 18 bytes without a NUL comes back
// one longer than the others.
TEST_P(FixStrTest, CutsAtFirstNulAndPads) {
    const auto& c = GetParam();
    EXPECT_EQ(fixStr(c.str), c.expected);
}

// N/A stands for a string whose first byte is NUL. Two spaces before the NUL are text, so they
// come back as 17 spaces and not as N/A.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixStrTest,
    testing::Values(
        FixStrCase{"AllNul", std::string(18, '\0'), "N/A" + std::string(14, ' ')},
        FixStrCase{"NulFirstThenText", "\0ABCDEFGHIJKLMNOPQ"s, "N/A" + std::string(14, ' ')},
        FixStrCase{"DropsEverythingAfterNul", "AB\0CDEFGHIJKLMNOPQ"s, "AB" + std::string(15, ' ')},
        FixStrCase{"SeventeenThenNul", "ABCDEFGHIJKLMNOPQ\0"s, "ABCDEFGHIJKLMNOPQ"},
        FixStrCase{"EighteenNoNul", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
        FixStrCase{"ControlAndHighBytesKept", "\x01\x1F\x7F\x80\xFF\0zz"s,
                   "\x01\x1F\x7F\x80\xFF" + std::string(12, ' ')},
        FixStrCase{"SpacesAreText", "  \0"s, std::string(17, ' ')}),
    [](const auto& info) { return info.param.name; });

struct CHexCase {
    const char* name;
    std::string val;
    std::string expected;
};

void PrintTo(const CHexCase& c, std::ostream* os) {
    *os << c.name;
}

class CHexTest : public testing::TestWithParam<CHexCase> {};

// An odd count of up to seven digits gains one leading zero, so C13 becomes 0C13. Even counts, the
// empty string and the nine-digit case stay as they are.
TEST_P(CHexTest, EvensTheDigitCount) {
    EXPECT_EQ(cHex(GetParam().val), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CHexTest,
                         testing::Values(CHexCase{"Empty", "", ""}, CHexCase{"One", "9", "09"},
                                         CHexCase{"Three", "C13", "0C13"},
                                         CHexCase{"Four", "1E47", "1E47"},
                                         CHexCase{"Five", "10C12", "010C12"},
                                         CHexCase{"Seven", "1234567", "01234567"},
                                         CHexCase{"Eight", "12345678", "12345678"},
                                         CHexCase{"NineUnchanged", "123456789", "123456789"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb

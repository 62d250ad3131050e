/*
 * Checks two conversions through tables of named cases: ConvertHex, from text to a number, and
 * Unsigned, from a signed 16-bit word to 0 to 65535. Each table row runs as a test of its own,
 * labelled with the row's name. A closing loop compares Unsigned with plain modulo arithmetic over
 * the whole 16-bit range.
 */
#include "extract/HexValue.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

struct ConvertHexCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* name;
    std::string h;
    // 64 bits wide, so that eight F digits compare as 4294967295 and not as -1.
    std::int64_t expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const ConvertHexCase& c, std::ostream* os) {
    *os << c.name;
}

class ConvertHexTest : public testing::TestWithParam<ConvertHexCase> {};

TEST_P(ConvertHexTest, ReadsTheLastEightDigits) {
    EXPECT_EQ(ConvertHex(GetParam().h), GetParam().expected);
}

// One invalid character among the digits read makes the whole result 0, not a partial value:
// "12G4" gives 0. Characters before the last eight are not checked, so "G12345678" still gives
// 0x12345678.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertHexTest,
    testing::Values(ConvertHexCase{"FFFF", "FFFF", 65535},
                    ConvertHexCase{"PrefixedLowerCaseMax", "&hffffffff", 4294967295},
                    ConvertHexCase{"UpperCasePrefix", "&H10", 16}, ConvertHexCase{"Empty", "", 0},
                    ConvertHexCase{"PrefixOnly", "&H", 0}, ConvertHexCase{"AmpersandAlone", "&", 0},
                    ConvertHexCase{"InvalidLetter", "12G4", 0},
                    ConvertHexCase{"InvalidInLastEight", "1234567G", 0},
                    ConvertHexCase{"InvalidBeforeLastEightIgnored", "G12345678", 0x12345678},
                    ConvertHexCase{"NineDigitsKeepLastEight", "123456789", 0x23456789},
                    ConvertHexCase{"SecondPrefixIsInvalid", "&H&HFF", 0},
                    ConvertHexCase{"SpaceIsInvalid", " FF", 0},
                    ConvertHexCase{"MixedCase", "aBcD", 0xABCD}),
    [](const auto& info) { return info.param.name; });

struct UnsignedCase {
    const char* name;
    std::int16_t value;
    std::int64_t expected;
};

void PrintTo(const UnsignedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsignedTest : public testing::TestWithParam<UnsignedCase> {};

TEST_P(UnsignedTest, TakesValueModulo65536) {
    EXPECT_EQ(Unsigned(GetParam().value), GetParam().expected);
}

// Negative words come out 65536 higher: -16 gives 65520, and -32768 gives 32768.
INSTANTIATE_TEST_SUITE_P(Cases, UnsignedTest,
                         testing::Values(UnsignedCase{"Zero", 0, 0}, UnsignedCase{"One", 1, 1},
                                         UnsignedCase{"Hex1234", 4660, 4660},
                                         UnsignedCase{"Max", 32767, 32767},
                                         UnsignedCase{"MinusOne", -1, 65535},
                                         UnsignedCase{"Min", -32768, 32768},
                                         UnsignedCase{"MinusSixteen", -16, 65520}),
                         [](const auto& info) { return info.param.name; });

TEST(UnsignedTest, AgreesWithModuloForEveryWord) {
    // The counter is an int because a 16-bit one could never exceed 32767, and the loop would not
    // end.
    for (int value = -32768; value <= 32767; ++value) {
        // In C++ the remainder of a negative number is not positive, so 65536 is added first: -1
        // becomes 65535. ASSERT stops at the first mismatch rather than reporting thousands.
        ASSERT_EQ(Unsigned(static_cast<std::int16_t>(value)), (value + 65536) % 65536) << value;
    }
}

} // namespace
} // namespace tmb

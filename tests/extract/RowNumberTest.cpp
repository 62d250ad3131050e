#include "extract/RowNumber.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

std::string written(const RowNumber& number) {
    char out[RowNumber::kWriteSize + 2];
    return std::string(out, number.write(out));
}

std::string expected(std::size_t n) {
    const std::string digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + "  ";
}

// Every number up to past a million, so each carry into a new digit shows.
TEST(RowNumberTest, CountsWithAtLeastThreeDigitsZeroFilled) {
    RowNumber number;
    EXPECT_EQ(written(number), "001  ");
    for (std::size_t n = 1; n <= 1000001; ++n, number.next()) {
        ASSERT_EQ(written(number), expected(n));
    }
    EXPECT_EQ(written(number), "1000002  ");
}

} // namespace
} // namespace tmb

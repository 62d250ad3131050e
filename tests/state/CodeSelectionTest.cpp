/*
 * Parses the text of a code selection and checks which numbers it holds and its highest number, or
 * the exact reason for a refusal. Accepted texts are probed through contains over a small window,
 * and highest covers what lies beyond it. Each case gets its own error string, so a message from
 * an earlier case can't pass for a new one.
 */
#include "state/CodeSelection.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace tmb {
namespace {

// The numbers from 1 to 12 that the selection holds.
std::vector<std::size_t> chosenUpTo12(const CodeSelection& selection) {
    std::vector<std::size_t> chosen;
    // Starts at 0, which no valid selection holds, so that a wrong 0 would show up in the result.
    for (std::size_t n = 0; n <= 12; ++n) {
        if (selection.contains(n)) {
            chosen.push_back(n);
        }
    }
    return chosen;
}

TEST(CodeSelectionTest, ReadsNumbersAndRanges) {
    // Leading zeros are read as decimal, so "010" is 10. Items may overlap and come in any order.
    // HighRange ends at 2^64 - 1, the largest 64-bit number; of its range the window sees just 11
    // and 12.
    const struct {
        const char* name;
        const char* text;
        std::vector<std::size_t> chosen;
        std::uint64_t highest;
    } cases[] = {
        {"One", "3", {3}, 3},
        {"ListAndRange", "1,3,7-9", {1, 3, 7, 8, 9}, 9},
        {"AsTheReportNumbers", "001,010", {1, 10}, 10},
        {"RangeOfOne", "5-5", {5}, 5},
        {"AnyOrder", "9,2", {2, 9}, 9},
        {"Overlapping", "2-4,3-6,4", {2, 3, 4, 5, 6}, 6},
        {"Nested", "1-10,3-4", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        {"Adjacent", "1-2,3-4", {1, 2, 3, 4}, 4},
        {"HighRange",
         "11-18446744073709551615",
         {11, 12},
         std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto selection = CodeSelection::parse(c.text, error);
        ASSERT_TRUE(selection.has_value()) << error;
        EXPECT_EQ(chosenUpTo12(*selection), c.chosen);
        EXPECT_EQ(selection->highest(), c.highest);
    }
}

TEST(CodeSelectionTest, RefusesOtherTextAndSaysWhy) {
    // A message quotes the item at fault and not the whole text, so "1,9-7" complains of "9-7". A
    // comma at the end leaves an empty item, which is refused. TooLarge is 2^64, one more than 64
    // bits hold.
    const struct {
        const char* name;
        const char* text;
        std::string error;
    } cases[] = {
        {"Empty", "", "\"\" is neither a code number nor a range such as 7-9"},
        {"EmptyItem", "1,,3", "\"\" is neither a code number nor a range such as 7-9"},
        {"TrailingComma", "1,", "\"\" is neither a code number nor a range such as 7-9"},
        {"Word", "all", "\"all\" is neither a code number nor a range such as 7-9"},
        {"Space", "1, 3", "\" 3\" is neither a code number nor a range such as 7-9"},
        {"Sign", "+3", "\"+3\" is neither a code number nor a range such as 7-9"},
        {"OpenRange", "7-", "\"7-\" is neither a code number nor a range such as 7-9"},
        {"NoStart", "-7", "\"-7\" is neither a code number nor a range such as 7-9"},
        {"TwoHyphens", "1-2-3", "\"1-2-3\" is neither a code number nor a range such as 7-9"},
        {"Hexadecimal", "0x10", "\"0x10\" is neither a code number nor a range such as 7-9"},
        {"TooLarge", "18446744073709551616",
         "\"18446744073709551616\" is neither a code number nor a range such as 7-9"},
        {"Zero", "0", "\"0\" names code 0, but codes count from 1"},
        {"RangeFromZero", "0-3", "\"0-3\" names code 0, but codes count from 1"},
        {"Backwards", "1,9-7", "the range \"9-7\" ends before it begins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(CodeSelection::parse(c.text, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace tmb

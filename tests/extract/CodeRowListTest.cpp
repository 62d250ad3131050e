/*
 * Checks that CodeRowList gives rows back byte for byte and in the order they were added, whether
 * they came as finished text through append or as raw records through appendRowOf. Text rows are
 * compared with the strings that went in, and record rows with what definedCodeRow builds
 * separately from the same record. The large tests add hundreds of thousands of rows so that order
 * is also checked from one block to the next.
 */
#include "extract/CodeRowList.h"

#include "DefinedCodeRow.h"
#include "support/CheatBytes.h"

#include <gtest/gtest.h>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tmb {
namespace {

TEST(CodeRowListTest, KeepsRowsInOrderAcrossBlocks) {
    CodeRowList rows;
    constexpr std::size_t kRows = 300000; // over 12 MB: several blocks
    for (std::size_t i = 0; i < kRows; ++i) {
        rows.append(std::to_string(i) + std::string(37, '.'));
    }
    ASSERT_EQ(rows.size(), kRows);
    for (std::size_t i = 0; i < kRows; i += 997) {
        ASSERT_EQ(rows[i], std::to_string(i) + std::string(37, '.'));
    }
    // The stride of 997 ends at row 299100, so the last row needs its own check.
    EXPECT_EQ(rows[kRows - 1], std::to_string(kRows - 1) + std::string(37, '.'));
}

// The middle row holds all 256 byte values, NUL and 0xFF among them, so the list cannot mark a
// row's end with a reserved byte. The empty rows on both sides must still count as rows.
TEST(CodeRowListTest, HoldsEveryByteValueAndEmptyRows) {
    CodeRowList rows;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    rows.append("");
    rows.append(all);
    rows.append("");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[1], all);
    EXPECT_EQ(rows[2], "");
}

TEST(CodeRowListTest, RowThatDoesNotFitStartsANewBlock) {
    CodeRowList rows;
    // Ten bytes short of the limit, so the 20-byte row after it brings the total to kMaxRowLength
    // + 10.
    const std::string big(CodeRowList::kMaxRowLength - 10, 'a');
    rows.append(big);
    rows.append(std::string(20, 'b'));
    rows.append(std::string(CodeRowList::kMaxRowLength, 'c'));
    EXPECT_EQ(rows[0], big);
    EXPECT_EQ(rows[1], std::string(20, 'b'));
    EXPECT_EQ(rows[2], std::string(CodeRowList::kMaxRowLength, 'c'));
    // A row of exactly kMaxRowLength is accepted just above; one byte more must throw.
    EXPECT_THROW(rows.append(std::string(CodeRowList::kMaxRowLength + 1, 'd')), std::length_error);
}

TEST(CodeRowListTest, ClearEmptiesAndStartsOver) {
    CodeRowList rows;
    rows.append("old");
    rows.clear();
    EXPECT_TRUE(rows.empty());
    // A row added after clear must take index 0 again and must not show the old bytes.
    rows.append("new");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "new");
}

// Rows that look like code rows but that writeCodeRow would not give back
// must come back as they were given, among rows it does give back.
TEST(CodeRowListTest, GivesBackEveryRowByteForByte) {
    const std::string code = "Code              "
                             "    "
                             "3091      "
                             " "
                             "0C13      ";
    // Overwrites the row at a column and keeps its length of 43 bytes, so each variant differs in
    // one place alone. The description is in columns 0 to 17, four spaces follow, the decimal
    // field starts at 22, a space is at 32 and the hexadecimal field starts at 33.
    auto with = [&code](std::size_t at, std::string_view text) {
        return code.substr(0, at) + std::string(text) + code.substr(at + text.size());
    };
    const std::string rows[] = {
        code,
        with(22, "3090"),              // offset below the lowest
        with(22, "68627"),             // offset above the highest
        with(33, "0c13"),              // lower-case hexadecimal
        with(33, "0C14"),              // fields that disagree
        with(18, "   x"),              // no four spaces
        with(42, "!"),                 // no trailing space
        with(5, std::string(1, '\0')), // a NUL in the description field
        code + " ",                    // 44 bytes
        code.substr(0, 42),            // 42 bytes
        "Code              "
        "    "
        "68626     "
        " "
        "010C12    ",
        std::string(18, '\xFF') + "    "
                                  "10000     "
                                  " "
                                  "2710      ",
    };
    CodeRowList list;
    for (const auto& row : rows) {
        list.append(row);
    }
    ASSERT_EQ(list.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i], rows[i]);
    }
}

// The span has a fixed extent and owns nothing: the string must hold at least kRecordSize bytes
// and outlive the span.
std::span<const char, kRecordSize> recordIn(const std::string& bytes) {
    return std::span<const char, kRecordSize>(bytes.data(), kRecordSize);
}

// Rows appended as their records are kept without being read back: they must
// still come back as the defined rows, in order with rows given as bytes.
TEST(CodeRowListTest, RowsOfRecordsAreTheDefinedRows) {
    std::string allEighteen = test::cheatRecord(0x1234, "Eighteen character");
    std::string afterNul = test::cheatRecord(0xFFFF, "Cut");
    // The description starts at byte 8, so "Cut" fills bytes 8 to 10 and "tail" goes to bytes 12
    // to 15, leaving byte 11 as it was. Text behind the first NUL must not reach the row.
    afterNul.replace(12, 4, "tail");
    std::string highBytes = test::cheatRecord(0x8000, "");
    // Eighteen bytes above 0x7F leave no NUL in the field and are negative where char is signed.
    highBytes.replace(8, 18, std::string(18, '\xE9'));
    const std::string records[] = {
        test::cheatRecord(0x0000, "Infinite lives"),
        test::cheatRecord(0x0001, ""),
        allEighteen,
        afterNul,
        test::cheatRecord(0x0D0A, "Seventeen chars!!"),
        highBytes,
    };
    const std::string other = "a row from elsewhere";
    CodeRowList list;
    for (const auto& record : records) {
        list.appendRowOf(recordIn(record));
        list.append(other);
    }
    ASSERT_EQ(list.size(), 2 * std::size(records));
    for (std::size_t i = 0; i < std::size(records); ++i) {
        SCOPED_TRACE(i);
        // Record rows have the even indexes and text rows the odd ones, so a mix-up between the
        // two kinds shows at once.
        EXPECT_EQ(list[2 * i], test::definedCodeRow(recordIn(records[i])));
        EXPECT_EQ(list[2 * i + 1], other);
    }
}

TEST(CodeRowListTest, RowsOfRecordsKeepTheirOrderAcrossBlocks) {
    CodeRowList list;
    constexpr std::size_t kRows = 200000; // several blocks of compact rows
    std::vector<std::string> records;
    for (std::size_t i = 0; i < kRows; ++i) {
        records.push_back(
            test::cheatRecord(static_cast<std::uint16_t>(i * 40503), "Row " + std::to_string(i)));
        list.appendRowOf(recordIn(records.back()));
    }
    ASSERT_EQ(list.size(), kRows);
    for (std::size_t i = 0; i < kRows; i += 4999) {
        ASSERT_EQ(list[i], test::definedCodeRow(recordIn(records[i]))) << "row " << i;
    }
    EXPECT_EQ(list[kRows - 1], test::definedCodeRow(recordIn(records.back())));
}

} // namespace
} // namespace tmb

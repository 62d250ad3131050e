/*
 * Runs extractCodes on real files in a temporary folder and compares the operations the view
 * receives, as text and in order. A successful run gives the count, then the clear, then one row
 * for each whole record; the failures tested here give a single error message and nothing else.
 * The parameterized tests fix the exact columns of a row for chosen code words and descriptions,
 * and the later ones cover file lengths, order and failures to open or read.
 */
#include "extract/ExtractCodes.h"

#include "DefinedCodeRow.h"
#include "support/CheatBytes.h"
#include "support/RecordingView.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb {
namespace {

using test::cheatRecord;
using test::extractOperations;
using test::RecordingView;
using test::TempDir;
using Operations = std::vector<std::string>;
using namespace std::string_literals;

struct CodeWordCase {
    const char* name;
    std::uint16_t word;
    std::string decimalAndHex; // columns 22 to 42 of the row
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const CodeWordCase& c, std::ostream* os) {
    *os << c.name;
}

class CodeWordTest : public testing::TestWithParam<CodeWordCase> {};

TEST_P(CodeWordTest, GivesDecimalAndHexadecimalOffset) {
    TempDir dir;
    const auto file = dir.write("one.cht", cheatRecord(GetParam().word, "Lives"));
    // "Lives" and 13 spaces fill the 18 description columns, and four more spaces lead to column
    // 22, where decimalAndHex begins.
    const Operations expected{
        "count 1", "clear", "row Lives" + std::string(13, ' ') + "    " + GetParam().decimalAndHex};
    EXPECT_EQ(extractOperations(file), expected);
}

// Each offset is the unsigned code word plus 3091: 0x1234 is 4660, which gives 7751 or 1E47.
// 0xF3EC gives 65535, the last offset with four hexadecimal digits, and 0xF3ED gives 65536, whose
// five digits 10000 gain a leading zero. 0x8000 and 0xFFFF would give smaller or negative offsets
// if the word were taken as signed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeWordTest,
    testing::Values(CodeWordCase{"Zero", 0x0000, "3091       0C13      "},
                    CodeWordCase{"AllOnes", 0xFFFF, "68626      010C12    "},
                    CodeWordCase{"LittleEndian1234", 0x1234, "7751       1E47      "},
                    CodeWordCase{"HighBitSet", 0x8000, "35859      8C13      "},
                    CodeWordCase{"OddDigitsGainZero", 0xF3ED, "65536      010000    "},
                    CodeWordCase{"LastFourDigitOffset", 0xF3EC, "65535      FFFF      "}),
    [](const auto& info) { return info.param.name; });

struct DescriptionCase {
    const char* name;
    // Must be exactly 18 bytes, because it replaces 18 bytes of the record and another length
    // would shift what follows or change the record's size.
    std::string description; // the 18 bytes at offset 8
    std::string field;       // columns 0 to 17 of the row
};

void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class DescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionTest, FillsTheDescriptionField) {
    std::string record = cheatRecord(0, "");
    // Written straight into the record so that the case also decides the bytes behind a NUL.
    record.replace(8, 18, GetParam().description);
    TempDir dir;
    const auto ops = extractOperations(dir.write("d.cht", record));
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[2], "row " + GetParam().field + "    3091       0C13      ");
}

// The s suffix keeps NULs inside a literal, where conversion from a plain character pointer would
// stop at the first one. An empty description shows as N/A, and bytes other than NUL pass through
// unchanged, control characters included.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionTest,
    testing::Values(
        DescriptionCase{"NulFirst", std::string(18, '\0'), "N/A" + std::string(15, ' ')},
        DescriptionCase{"SeventeenThenNul", "ABCDEFGHIJKLMNOPQ\0"s, "ABCDEFGHIJKLMNOPQ "},
        DescriptionCase{"EighteenNoNul", "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"},
        DescriptionCase{"TextAfterNulDropped", "Hi\0garbage-garbage"s, "Hi" + std::string(16, ' ')},
        DescriptionCase{"HighBytesUnchanged", "Caf\xE9 \x80\x81\x8D\x8F\x90\x9D\xFF\0\0\0\0\0\0"s,
                        "Caf\xE9 \x80\x81\x8D\x8F\x90\x9D\xFF" + std::string(6, ' ')},
        DescriptionCase{"ControlBytesUnchanged",
                        "\x01\x09\x0A\x0D\x1B\x7F\0\0\0\0\0\0\0\0\0\0\0\0"s,
                        "\x01\x09\x0A\x0D\x1B\x7F" + std::string(12, ' ')}),
    [](const auto& info) { return info.param.name; });

TEST(ExtractCodesTest, ListsRecordsInFileOrderAfterCountAndClear) {
    TempDir dir;
    const auto file = dir.write("two.cht", cheatRecord(1, "First") + cheatRecord(2, "Second"));
    const Operations expected{"count 2", "clear",
                              "row First" + std::string(13, ' ') + "    3092       0C14      ",
                              "row Second" + std::string(12, ' ') + "    3093       0C15      "};
    EXPECT_EQ(extractOperations(file), expected);
}

TEST(ExtractCodesTest, IgnoresATrailingPartialRecord) {
    TempDir dir;
    const auto whole = cheatRecord(1, "A") + cheatRecord(2, "B");
    const auto exact = extractOperations(dir.write("56.cht", whole));
    // Two records are 56 bytes, so this file has one byte left over, which must change neither the
    // count nor the rows.
    const auto withTail = extractOperations(dir.write("57.cht", whole + "\x05"));
    EXPECT_EQ(exact.size(), 4u);
    EXPECT_EQ(withTail, exact);
}

// Empty and over-long descriptions, short and long offsets: each row is the
// one the defined helpers make from its record, column for column.
TEST(ExtractCodesTest, EveryRowIsTheDefinedRowOfItsRecord) {
    TempDir dir;
    std::string bytes;
    // The offsets run from 3091 to 68626, so their hexadecimal form has three, four or five digits
    // before cHex evens it.
    for (std::uint16_t word : {0x0000, 0x00FF, 0x0FFF, 0xF3EC, 0xFFFF}) {
        bytes += cheatRecord(word, "");
        bytes += cheatRecord(word, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    Operations expected = {"count " + std::to_string(bytes.size() / kRecordSize), "clear"};
    for (std::size_t at = 0; at < bytes.size(); at += kRecordSize) {
        expected.push_back("row " + test::definedCodeRow(std::span<const char, kRecordSize>(
                                        bytes.data() + at, kRecordSize)));
    }
    EXPECT_EQ(extractOperations(dir.write("many.cht", bytes)), expected);
}

TEST(ExtractCodesTest, FilesShorterThanARecordGiveCountZeroAndAnEmptyList) {
    TempDir dir;
    // Starts at 1 because a file of no bytes gets a message instead of a count, and ends at 27,
    // one byte short of a record.
    for (std::size_t length = 1; length < 28; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(extractOperations(dir.write("short.cht", std::string(length, '\x11'))),
                  (Operations{"count 0", "clear"}));
    }
}

// Unlike a file of 1 to 27 bytes, an empty file must leave the count and the list as they were.
TEST(ExtractCodesTest, EmptyFileShowsItsMessageAndTouchesNothingElse) {
    TempDir dir;
    EXPECT_EQ(extractOperations(dir.write("empty.cht", "")),
              (Operations{"message Error|critical|The selected file is empty"}));
}

TEST(ExtractCodesTest, ListsEveryRecordPastTheOld16BitLimit) {
    constexpr std::size_t kRecords = 5000;
    std::string bytes;
    for (std::size_t i = 0; i < kRecords; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "Code " + std::to_string(i));
    }
    TempDir dir;
    const auto ops = extractOperations(dir.write("big.cht", bytes));
    ASSERT_EQ(ops.size(), kRecords + 2);
    EXPECT_EQ(ops[0], "count 5000");
    // Record 1170 starts at byte 32760 and ends at 32788, so it is the first to reach past 32767,
    // the largest signed 16-bit value. Its offset is 1170 + 3091 = 4261, or 10A5. The 2 skips the
    // count and the clear.
    EXPECT_EQ(ops[2 + 1170], "row Code 1170" + std::string(9, ' ') + "    4261       10A5      ");
    EXPECT_EQ(ops.back(), "row Code 4999" + std::string(9, ' ') + "    8090       1F9A      ");
}

class ExtractFailureTest : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(ExtractFailureTest, MissingFileIsReportedAndNotCreated) {
    const auto missing = dir / "missing.cht";
    EXPECT_EQ(extractOperations(missing),
              (Operations{"message Error|critical|The file \"" + pathText(missing) +
                          "\" could not be opened: " + test::missingFileReason()}));
    // Guards against an open mode that creates the file when it is not there.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ExtractFailureTest, FolderIsReported) {
    EXPECT_EQ(extractOperations(dir.path()),
              (Operations{"message Error|critical|The file \"" + pathText(dir.path()) +
                          "\" could not be opened: Is a directory"}));
}

// Kept apart from the missing file because the system may give another reason when a folder on the
// way does not exist.
TEST_F(ExtractFailureTest, PathUnderMissingFolderIsReported) {
    const auto path = dir / "nowhere" / "a.cht";
    EXPECT_EQ(extractOperations(path),
              (Operations{"message Error|critical|The file \"" + pathText(path) +
                          "\" could not be opened: " + test::missingFolderReason()}));
}

TEST_F(ExtractFailureTest, FileThatShrinksWhileReadIsReportedAndTouchesNothing) {
    const auto file = dir.write("shrinks.cht", cheatRecord(1, "A") + cheatRecord(2, "B"));
    RecordingView view;
    // The callback cuts the file from 56 to 30 bytes during the extraction. One whole record is
    // still there, yet neither it nor a count may be shown, since the first read already fails.
    extractCodes(file, view, [&] { std::filesystem::resize_file(file, 30); });
    EXPECT_EQ(view.operations,
              (Operations{"message Error|critical|The file \"" + pathText(file) +
                          "\" could not be read: it became shorter while it was read"}));
}

TEST_F(ExtractFailureTest, CheatFileIsNeverChanged) {
    const auto bytes = cheatRecord(0x1234, "Keep me") + "tail";
    const auto file = dir.write("keep.cht", bytes);
    extractOperations(file);
    EXPECT_EQ(test::readBytes(file), bytes);
}

} // namespace
} // namespace tmb

/*
 * Checks two ways of writing a code row against each other: writeCodeRow for a single record and
 * writeNumberedRows for a run of them with line numbers. Both must equal definedCodeRow, the
 * reference from the test support, and some tests also spell out the expected text. formattedRow,
 * batchRow and definedRow each turn one record into a row, so that the three can be compared
 * directly.
 */
#include "extract/CodeRowFormat.h"

#include "DefinedCodeRow.h"
#include "support/CheatBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb {
namespace {

using Record = std::span<const char, kRecordSize>;

std::string formattedRow(const std::string& record) {
    CodeRowBytes row;
    writeCodeRow(Record(record.data(), kRecordSize), row.data());
    // The row has a fixed length and no terminating NUL, so the size is passed along.
    return std::string(row.data(), row.size());
}

std::string definedRow(const std::string& record) {
    return test::definedCodeRow(Record(record.data(), kRecordSize));
}

// The rows of whole records as the batch path writes them, without their
// numbers and line ends; the buffer is filled first, so that a byte the
// batch path does not write shows.
std::vector<std::string> numberedRows(const std::string& records) {
    // Rounds down, so a partial record at the end is not expected to give a row.
    const std::size_t count = records.size() / kRecordSize;
    std::string out(count * kNumberedRowMaxSize, '#');
    RowNumber number;
    const char* const end = writeNumberedRows(records, number, out.data());
    std::vector<std::string> rows;
    std::size_t at = 0;
    RowNumber expected;
    // Steps its own RowNumber alongside the one that the batch path advanced, and at walks through
    // the output: number, row of kCodeRowLength bytes, line end.
    for (std::size_t i = 0; i < count; ++i, expected.next()) {
        char digits[RowNumber::kWriteSize + 2];
        const std::size_t numberSize = expected.write(digits);
        EXPECT_EQ(out.substr(at, numberSize), std::string(digits, numberSize));
        rows.push_back(out.substr(at + numberSize, kCodeRowLength));
        at += numberSize + kCodeRowLength;
        EXPECT_EQ(out.substr(at, 2), "\r\n");
        at += 2;
    }
    // The returned end must lie right behind the last line end. The buffer is sized for the
    // longest numbers, so unused '#' bytes may follow it.
    EXPECT_EQ(end - out.data(), static_cast<std::ptrdiff_t>(at));
    return rows;
}

std::string batchRow(const std::string& record) {
    return numberedRows(record).at(0);
}

TEST(CodeRowFormatTest, EdgeWordsGiveTheDefinedRows) {
    // A row is 18 bytes of description, 4 spaces, 10 for the decimal number, a space and 10 for
    // the hex number. Both numbers are the word plus 3091 (0x0C13): 0x1AFC is 6908 and gives 9999
    // or 270F. Hex has four digits up to FFFF and six from 010000, so the words are chosen on
    // either side of each change in width.
    struct Case {
        const char* name;
        std::uint16_t word;
        std::string row;
    } cases[] = {
        {"Lowest", 0x0000,
         "Code              "
         "    "
         "3091      "
         " "
         "0C13      "},
        {"LastFourDecimalDigits", 0x1AFC,
         "Code              "
         "    "
         "9999      "
         " "
         "270F      "},
        {"FirstFiveDecimalDigits", 0x1AFD,
         "Code              "
         "    "
         "10000     "
         " "
         "2710      "},
        {"LastFourHexDigits", 0xF3EC,
         "Code              "
         "    "
         "65535     "
         " "
         "FFFF      "},
        {"FirstSixHexDigits", 0xF3ED,
         "Code              "
         "    "
         "65536     "
         " "
         "010000    "},
        {"Highest", 0xFFFF,
         "Code              "
         "    "
         "68626     "
         " "
         "010C12    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = test::cheatRecord(c.word, "Code");
        EXPECT_EQ(formattedRow(record), c.row);
        EXPECT_EQ(batchRow(record), c.row);
        EXPECT_EQ(definedRow(record), c.row);
    }
}

// The batch path numbers all 65,536 rows in one run, through the carries
// of its line numbers.
TEST(CodeRowFormatTest, EveryCodeWordGivesTheDefinedRowOnBothPaths) {
    std::string records;
    // A 32-bit counter, as a 16-bit one could never pass 0xFFFF and the loop would not end.
    for (std::uint32_t word = 0; word <= 0xFFFF; ++word) {
        records += test::cheatRecord(static_cast<std::uint16_t>(word), "X");
    }
    const auto batch = numberedRows(records);
    ASSERT_EQ(batch.size(), 0x10000u);
    for (std::uint32_t word = 0; word <= 0xFFFF; ++word) {
        const auto record = records.substr(word * kRecordSize, kRecordSize);
        // ASSERT stops at the first wrong word instead of reporting thousands of them.
        ASSERT_EQ(formattedRow(record), definedRow(record)) << "word " << word;
        ASSERT_EQ(batch[word], definedRow(record)) << "word " << word;
    }
}

TEST(CodeRowFormatTest, BatchPathIgnoresAPartialRecordAndWritesNothingForNone) {
    const auto record = test::cheatRecord(0x0102, "Partial");
    // 28 + 27 bytes hold one whole record and give one row; 27 bytes alone give none, and the
    // returned end is then the start of the buffer.
    EXPECT_EQ(numberedRows(record + record.substr(0, 27)),
              (std::vector<std::string>{definedRow(record)}));
    EXPECT_EQ(numberedRows(record.substr(0, 27)), std::vector<std::string>{});
}

TEST(CodeRowFormatTest, NulAtEachPositionGivesTheDefinedDescriptionField) {
    const std::string letters = "ABCDEFGHIJKLMNOPQR";
    for (std::size_t nul = 0; nul <= kDescriptionSize; ++nul) {
        SCOPED_TRACE(nul);
        std::string record = test::cheatRecord(0x1234, letters);
        // At 18 nothing is overwritten, which is the case of a field filled without a NUL.
        if (nul < kDescriptionSize) {
            record[kDescriptionOffset + nul] = '\0';
        }
        // A NUL in front gives "N/A" padded to 18. Otherwise the letters before it stay: a NUL at
        // 3 gives "ABC" and 15 spaces.
        const std::string expected =
            nul == 0 ? "N/A               " : letters.substr(0, nul) + std::string(18 - nul, ' ');
        EXPECT_EQ(formattedRow(record).substr(0, 18), expected);
        EXPECT_EQ(formattedRow(record), definedRow(record));
        EXPECT_EQ(batchRow(record), definedRow(record));
        DescriptionField field = descriptionFieldOf(Record(record.data(), kRecordSize));
        EXPECT_EQ(std::string(field.data(), field.size()), expected);
    }
}

TEST(CodeRowFormatTest, BytesAfterTheNulAndHighBytesAreKeptOrDroppedAsDefined) {
    // Bytes 01 and 80 stand next to NULs because a search that tests several bytes at once for
    // zero can trip over them, through a borrow or the top bit. Strings with a NUL inside get an
    // explicit length, as they would otherwise end there.
    struct Case {
        const char* name;
        std::string description;
    } cases[] = {
        {"HighBytes", "\x80\xE9\xFF\x01 tab\there"},
        {"TextAfterNul", std::string("AB\0CD", 5) + "EFGHIJKLMNOPQ"},
        {"AllSpaces", std::string(18, ' ')},
        {"AllHighBytes", std::string(18, '\xFF')},
        {"HighBytesThenNul", std::string("\x80\x80\0\x01", 4)},
        {"ByteOneThenNul", std::string("\x01\x01\x01\x01\x01\x01\x01\x01\x01\0Z", 11)},
        {"NulAfterAll0x80", std::string(9, '\x80') + '\0' + "tail"},
        {"LongHighNoNul", std::string(17, '\x7F') + '\x80'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = test::cheatRecord(0xBEEF, c.description);
        EXPECT_EQ(formattedRow(record), definedRow(record));
        EXPECT_EQ(batchRow(record), definedRow(record));
    }
}

} // namespace
} // namespace tmb

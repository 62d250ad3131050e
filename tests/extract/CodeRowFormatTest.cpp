#include "extract/CodeRowFormat.h"

#include "DefinedCodeRow.h"
#include "support/CheatBytes.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

using Record = std::span<const char, kRecordSize>;

std::string formattedRow(const std::string& record) {
    CodeRowBytes row;
    writeCodeRow(Record(record.data(), kRecordSize), row.data());
    return std::string(row.data(), row.size());
}

std::string definedRow(const std::string& record) {
    return test::definedCodeRow(Record(record.data(), kRecordSize));
}

TEST(CodeRowFormatTest, EdgeWordsGiveTheDefinedRows) {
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
        EXPECT_EQ(definedRow(record), c.row);
    }
}

TEST(CodeRowFormatTest, EveryCodeWordGivesTheDefinedRow) {
    for (std::uint32_t word = 0; word <= 0xFFFF; ++word) {
        const auto record = test::cheatRecord(static_cast<std::uint16_t>(word), "X");
        ASSERT_EQ(formattedRow(record), definedRow(record)) << "word " << word;
    }
}

TEST(CodeRowFormatTest, NulAtEachPositionGivesTheDefinedDescriptionField) {
    const std::string letters = "ABCDEFGHIJKLMNOPQR";
    for (std::size_t nul = 0; nul <= kDescriptionSize; ++nul) {
        SCOPED_TRACE(nul);
        std::string record = test::cheatRecord(0x1234, letters);
        if (nul < kDescriptionSize) {
            record[kDescriptionOffset + nul] = '\0';
        }
        const std::string expected =
            nul == 0 ? "N/A               " : letters.substr(0, nul) + std::string(18 - nul, ' ');
        EXPECT_EQ(formattedRow(record).substr(0, 18), expected);
        EXPECT_EQ(formattedRow(record), definedRow(record));
    }
}

TEST(CodeRowFormatTest, BytesAfterTheNulAndHighBytesAreKeptOrDroppedAsDefined) {
    struct Case {
        const char* name;
        std::string description;
    } cases[] = {
        {"HighBytes", "\x80\xE9\xFF\x01 tab\there"},
        {"TextAfterNul", std::string("AB\0CD", 5) + "EFGHIJKLMNOPQ"},
        {"AllSpaces", std::string(18, ' ')},
        {"AllHighBytes", std::string(18, '\xFF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = test::cheatRecord(0xBEEF, c.description);
        EXPECT_EQ(formattedRow(record), definedRow(record));
    }
}

} // namespace
} // namespace tmb

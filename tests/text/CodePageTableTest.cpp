/*
 * Runs CodePageTable beside CodePageConverter and takes the converter's answer as the right one.
 * Two tests go through single characters in both directions; the third gives whole texts to the
 * bulk calls, where the boolean result, the output and the count taken have to match. Each test
 * first looks up the table of its page and stops if there is none, since the rest goes through
 * that pointer.
 */
#include "text/CodePageTable.h"

#include "text/CodePageConverter.h"

#include <gtest/gtest.h>
#include <string>

// The tables agree with this machine's iconv, which wrote them, for every
// sequence of one and two bytes and every Unicode scalar value.
namespace tmb {
namespace {

class CodePageTableTest : public testing::TestWithParam<CodePage> {};

TEST_P(CodePageTableTest, DecodesEverySequenceAsIconvDoes) {
    const auto* table = CodePageTable::of(GetParam());
    ASSERT_NE(table, nullptr);
    CodePageConverter iconv(GetParam());
    std::size_t characters = 0;
    for (unsigned first = 0; first < 256; ++first) {
        // Built by count, not from a C string, so that byte 0 is part of the text and does not end
        // it.
        const std::string one(1, static_cast<char>(first));
        ASSERT_EQ(table->decodeCharacter(one), iconv.decodeCharacter(one)) << first;
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two{static_cast<char>(first), static_cast<char>(second)};
            const auto character = iconv.decodeCharacter(two);
            ASSERT_EQ(table->decodeCharacter(two), character) << first << ' ' << second;
            characters += character ? 1 : 0;
        }
    }
    // Agreement alone would also hold if both sides decoded nothing, so a floor on the decoded
    // pairs shows that the comparison had substance.
    EXPECT_GT(characters, 7000u);
}

TEST_P(CodePageTableTest, EncodesEveryCharacterAsIconvDoes) {
    const auto* table = CodePageTable::of(GetParam());
    ASSERT_NE(table, nullptr);
    CodePageConverter iconv(GetParam());
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        if (character < 0xD800 || character > 0xDFFF) {
            ASSERT_EQ(table->encodeCharacter(character), iconv.encodeCharacter(character))
                << std::hex << static_cast<unsigned>(character);
        }
    }
}

// Whole texts: a lead byte at the end or before a byte that is no trail, a
// character the page lacks, and room that ends inside a two-byte character.
TEST_P(CodePageTableTest, ConvertsWholeTextsAsIconvDoes) {
    const auto* table = CodePageTable::of(GetParam());
    ASSERT_NE(table, nullptr);
    CodePageConverter iconv(GetParam());
    const std::string texts[] = {"",          "plain",    "\x81",     "a\x81",    "\x81\x41",
                                 "\x82\xA0z", "\xA4\xA2", "\x81\x0A", "\xFF\xFF", "\x80"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        std::u32string fromTable, fromIconv;
        const bool decoded = iconv.decodeCharacters(text, fromIconv);
        EXPECT_EQ(table->decodeCharacters(text, fromTable), decoded);
        if (decoded) {
            EXPECT_EQ(fromTable, fromIconv);
        }
    }
    const std::u32string characters[] = {U"",       U"abc",         U"\u3042\u3044", U"a\u4E00b",
                                         U"\u00E9", U"x\U0001F600", U"\u20AC\u3042"};
    for (const auto& text : characters) {
        // U+3042 and U+3044 take two bytes each in both pages: rooms 1 and 3 end inside a
        // character, and 4 is the first that holds both.
        for (std::size_t room = 0; room < 6; ++room) {
            SCOPED_TRACE(testing::Message() << text.size() << " characters, room " << room);
            std::string tableBytes, iconvBytes;
            // No text here has 99 characters, so a side that leaves its count unset does not match
            // one that sets it.
            std::size_t tableTaken = 99, iconvTaken = 99;
            const bool encoded = iconv.encodeCharacters(text, room, iconvBytes, iconvTaken);
            EXPECT_EQ(table->encodeCharacters(text, room, tableBytes, tableTaken), encoded);
            if (encoded) {
                EXPECT_EQ(tableBytes, iconvBytes);
                EXPECT_EQ(tableTaken, iconvTaken);
            }
        }
    }
}

// The page's name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores; a hyphen, as in windows-1252, would not do.
INSTANTIATE_TEST_SUITE_P(Pages, CodePageTableTest, testing::Values(CodePage::Cp932, CodePage::Gbk),
                         [](const auto& info) { return std::string(codePageName(info.param)); });

} // namespace
} // namespace tmb

#include "text/CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

using namespace std::string_literals;

// U+FFFD as UTF-8.
const std::string kR = "\xEF\xBF\xBD";

TEST(CodePageTest, NamesAreTheFourPagesInAnyCaseAndNothingElse) {
    const struct {
        const char* name;
        std::optional<CodePage> page;
    } cases[] = {
        {"windows-1252", CodePage::Windows1252},
        {"Windows-1252", CodePage::Windows1252},
        {"cp932", CodePage::Cp932},
        {"CP932", CodePage::Cp932},
        {"gbk", CodePage::Gbk},
        {"GbK", CodePage::Gbk},
        {"utf-8", CodePage::Utf8},
        {"UTF-8", CodePage::Utf8},
        {"", std::nullopt},
        {"utf8", std::nullopt},
        {"cp1252", std::nullopt},
        {"latin1", std::nullopt},
        {"shift_jis", std::nullopt},
        {"gbk ", std::nullopt},
        {"windows-125", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codePageNamed(c.name), c.page);
    }
    for (const auto page :
         {CodePage::Windows1252, CodePage::Cp932, CodePage::Gbk, CodePage::Utf8}) {
        SCOPED_TRACE(std::string(codePageName(page)));
        EXPECT_EQ(codePageNamed(codePageName(page)), page);
    }
    EXPECT_EQ(codePageName(CodePage::Gbk), "gbk");
    EXPECT_EQ(codePageName(kDefaultCodePage), "windows-1252");
}

// Each byte that begins no character of the page becomes one U+FFFD, and the
// byte after it is read afresh.
TEST(CodePageTest, DecodingGivesUtf8AndAReplacementForEachByteThatBeginsNoCharacter) {
    const struct {
        const char* name;
        std::string bytes;
        CodePage page;
        std::string utf8;
        std::size_t replaced;
    } cases[] = {
        {"Empty", "", CodePage::Windows1252, "", 0},
        {"Ascii", "Infinite lives", CodePage::Windows1252, "Infinite lives", 0},
        {"NulStays", "a\0b"s, CodePage::Cp932, "a\0b"s, 0},
        {"Cp1252AccentEuroQuotes", "Caf\xE9 \x80 \x93x\x94", CodePage::Windows1252,
         "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D", 0},
        {"Cp1252UndefinedBytes", "a\x81\x8D\x8F\x90\x9D", CodePage::Windows1252,
         "a" + kR + kR + kR + kR + kR, 5},
        {"Cp932HalfwidthKatakana", "\xB1", CodePage::Cp932, "\xEF\xBD\xB1", 0},
        {"Cp932Kanji", "\x93\xFA\x96\x7B", CodePage::Cp932, "\xE6\x97\xA5\xE6\x9C\xAC", 0},
        {"Cp932LoneLeadByteAtTheEnd", "A\x93", CodePage::Cp932, "A" + kR, 1},
        {"Cp932InvalidTrailByteReadAfresh", "\x93 x", CodePage::Cp932, kR + " x", 1},
        {"Cp932UndefinedSingleBytes", "\x80\xA0\xFD", CodePage::Cp932, kR + kR + kR, 3},
        {"Cp932UserDefinedArea", "\xF0\x40", CodePage::Cp932, kR + "@", 1},
        {"GbkChinese", "\xCE\xDE\xCF\xDE\xC9\xFA\xC3\xFC", CodePage::Gbk,
         "\xE6\x97\xA0\xE9\x99\x90\xE7\x94\x9F\xE5\x91\xBD", 0},
        {"GbkEuro", "\x80", CodePage::Gbk, "\xE2\x82\xAC", 0},
        {"GbkLoneLeadByteAtTheEnd", "ab\xC9", CodePage::Gbk, "ab" + kR, 1},
        {"GbkUserDefinedArea", "\xAA\xA1", CodePage::Gbk, kR + kR, 2},
        {"Utf8Passthrough", "Caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", CodePage::Utf8,
         "Caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", 0},
        {"Utf8C1ControlIsACharacter", "\xC2\x81", CodePage::Utf8, "\xC2\x81", 0},
        {"Utf8Overlong", "\xC0\xAF\xE0\x80\xAF", CodePage::Utf8, kR + kR + kR + kR + kR, 5},
        {"Utf8Surrogate", "\xED\xA0\x80", CodePage::Utf8, kR + kR + kR, 3},
        {"Utf8CutSequence", "ab\xE2\x82", CodePage::Utf8, "ab" + kR + kR, 2},
        {"Utf8LeadBeforeAscii", "\xC3(", CodePage::Utf8, kR + "(", 1},
        {"Utf8BeyondUnicode", "\xF4\x90\x80\x80", CodePage::Utf8, kR + kR + kR + kR, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decodeText(c.bytes, c.page);
        EXPECT_EQ(decoded.utf8, c.utf8);
        EXPECT_EQ(decoded.replaced, c.replaced);
    }
}

// "?" for each character the page lacks and each byte that is not UTF-8; never
// more than the limit and never part of a character.
TEST(CodePageTest, EncodingGivesThePagesBytesWithinTheLimit) {
    const struct {
        const char* name;
        std::string utf8;
        CodePage page;
        std::size_t maxBytes;
        std::string bytes;
        std::size_t replaced;
        bool cut;
    } cases[] = {
        {"EmptyInNothing", "", CodePage::Windows1252, 0, "", 0, false},
        {"AsciiExactlyAtTheLimit", "Infinite lives 123", CodePage::Windows1252, 18,
         "Infinite lives 123", 0, false},
        {"AsciiCutAtTheLimit", "Infinite lives forever", CodePage::Windows1252, 18,
         "Infinite lives for", 0, true},
        {"Cp1252AccentEuroQuotes", "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D",
         CodePage::Windows1252, 18, "Caf\xE9 \x80 \x93x\x94", 0, false},
        {"KanjiMissingFromCp1252", "\xE6\x97\xA5\xE6\x9C\xAC lives", CodePage::Windows1252, 18,
         "?? lives", 2, false},
        {"C1ControlMissingFromCp1252", "\xC2\x81", CodePage::Windows1252, 18, "?", 1, false},
        {"NotUtf8", "a\xFFz\xC3", CodePage::Windows1252, 18, "a?z?", 2, false},
        {"QuestionMarkThatDoesNotFitIsCut", "ab\xE6\x97\xA5", CodePage::Windows1252, 2, "ab", 0,
         true},
        {"Cp932KanaAndKanji", "\xEF\xBD\xB1\xE6\x97\xA5\xE6\x9C\xAC", CodePage::Cp932, 18,
         "\xB1\x93\xFA\x96\x7B", 0, false},
        {"EuroMissingFromCp932", "\xE2\x82\xAC 5", CodePage::Cp932, 18, "? 5", 1, false},
        {"Cp932HasNoLookAlikes", "\xC3\xA9\xC2\xA5\xE2\x80\x94", CodePage::Cp932, 18, "???", 3,
         false},
        {"PrivateUseMissingFromCp932", "\xEE\x80\x80", CodePage::Cp932, 18, "?", 1, false},
        {"Cp932KanjiStraddlingTheLimitIsLeftOut", "ABCDEFGHIJKLMNOPQ\xE6\x97\xA5", CodePage::Cp932,
         18, "ABCDEFGHIJKLMNOPQ", 0, true},
        {"GbkChinese", "\xE6\x97\xA0\xE9\x99\x90\xE7\x94\x9F\xE5\x91\xBD", CodePage::Gbk, 18,
         "\xCE\xDE\xCF\xDE\xC9\xFA\xC3\xFC", 0, false},
        {"GbkCharacterStraddlingTheLimitIsLeftOut",
         "\xE6\x97\xA0\xE9\x99\x90\xE7\x94\x9F\xE5\x91\xBD", CodePage::Gbk, 7,
         "\xCE\xDE\xCF\xDE\xC9\xFA", 0, true},
        {"HalfwidthKanaMissingFromGbk", "\xEF\xBD\xB1", CodePage::Gbk, 18, "?", 1, false},
        {"Utf8Passthrough", "Caf\xC3\xA9 \xF0\x9F\x98\x80", CodePage::Utf8, 20,
         "Caf\xC3\xA9 \xF0\x9F\x98\x80", 0, false},
        {"Utf8EmojiStraddlingTheLimitIsLeftOut", "abcdefghijklmnopq\xF0\x9F\x98\x80",
         CodePage::Utf8, 18, "abcdefghijklmnopq", 0, true},
        {"Utf8SurrogateBytes", "\xED\xA0\x80", CodePage::Utf8, 18, "???", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedText encoded = encodeText(c.utf8, c.page, c.maxBytes);
        EXPECT_EQ(encoded.bytes, c.bytes);
        EXPECT_EQ(encoded.replaced, c.replaced);
        EXPECT_EQ(encoded.cut, c.cut);
    }
}

TEST(CodePageTest, TextThePageHoldsComesBackFromItsBytes) {
    const struct {
        const char* name;
        std::string utf8;
        CodePage page;
    } cases[] = {
        {"Cp1252EveryPrintableHighByte", "\xE2\x82\xAC\xE2\x80\x9A\xC5\xA1\xC5\xB8\xC2\xA0\xC3\xBF",
         CodePage::Windows1252},
        {"Cp932PunctuationKanaKanji",
         "\xE3\x80\x80\xEF\xBD\xB1\xE3\x82\xA2\xE6\x97\xA5\xE2\x80\x95\xEF\xBF\xA5",
         CodePage::Cp932},
        {"GbkChineseAndEuro", "\xE6\x97\xA0\xE9\x99\x90\xE2\x82\xAC", CodePage::Gbk},
        {"Utf8AllLengths", "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", CodePage::Utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedText encoded = encodeText(c.utf8, c.page, 20);
        EXPECT_EQ(encoded.replaced, 0u);
        EXPECT_FALSE(encoded.cut);
        const DecodedText decoded = decodeText(encoded.bytes, c.page);
        EXPECT_EQ(decoded.utf8, c.utf8);
        EXPECT_EQ(decoded.replaced, 0u);
    }
}

} // namespace
} // namespace tmb

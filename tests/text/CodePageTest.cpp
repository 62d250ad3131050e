/*
 * Checks the conversion between UTF-8 and the four code pages in two ways. Tables of cases fix the
 * names, the exact bytes, the number of replacements and whether the text was cut, and a round
 * trip shows that text a page can hold survives. Then decodeText and encodeText are run against
 * decodeTextByCharacter and encodeTextByCharacter over large generated sets, so that a difference
 * shows even where no table has a case for it. Those last two tests share kPages, and the encoding
 * one builds its input with utf8Of.
 */
#include "text/CodePage.h"

#include "text/CodePageConverter.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace tmb {
namespace {

using namespace std::string_literals;

// U+FFFD as UTF-8.
const std::string kR = "\xEF\xBF\xBD";

TEST(CodePageTest, NamesAreTheFourPagesInAnyCaseAndNothingElse) {
    // Only letter case is forgiven: aliases such as latin1, a trailing space and a name one digit
    // short all give no page.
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
    // When a pair is refused, only its first byte is replaced. In the Gbk text CE DE AA A1 CE DE,
    // CE DE is U+65E0 and AA A1 is refused, so AA becomes U+FFFD; A1 then pairs with CE as U+2225,
    // and the last DE has no trail byte left and is replaced too, which makes two. The NUL cases
    // need the s suffix, since a string made from a plain literal would end at the NUL.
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
        {"Cp932InvalidByteBetweenKanji", "\x93\xFA\xFF\x96\x7B", CodePage::Cp932,
         "\xE6\x97\xA5" + kR + "\xE6\x9C\xAC", 1},
        {"Cp932KanjiCutAtTheEnd", "\x93\xFA\x96", CodePage::Cp932, "\xE6\x97\xA5" + kR, 1},
        {"Cp1252AccentBeforeUndefinedByte", "\xE9\x81", CodePage::Windows1252, "\xC3\xA9" + kR, 1},
        {"GbkUserDefinedAreaReadAfreshFromItsSecondByte", "\xCE\xDE\xAA\xA1\xCE\xDE", CodePage::Gbk,
         "\xE6\x97\xA0" + kR + "\xE2\x88\xA5" + kR, 2},
        {"Utf8CutBetweenWholeCharacters", "\xC3\xA9\xE6\x97\xC3\xA9", CodePage::Utf8,
         "\xC3\xA9" + kR + kR + "\xC3\xA9", 2},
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
    // The limit counts bytes of the page, and replaced counts only the question marks written.
    // With 17 letters, U+00E9 and U+65E5 in Cp932 and a limit of 18, U+00E9 becomes a question
    // mark in byte 18; U+65E5 needs two bytes, so it is left out and cut is true. With 16 letters,
    // U+65E5 fills bytes 17 and 18, and the U+00E9 behind it is cut without being counted.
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
        {"Cp932LookAlikeAmongKanji", "\xE6\x97\xA5\xC2\xA5\xE6\x9C\xAC", CodePage::Cp932, 18,
         "\x93\xFA?\x96\x7B", 1, false},
        {"QuestionMarkStillFitsWhereKanjiWouldNot", "ABCDEFGHIJKLMNOPQ\xC3\xA9\xE6\x97\xA5",
         CodePage::Cp932, 18, "ABCDEFGHIJKLMNOPQ?", 1, true},
        {"MissingCharacterBeyondTheCutIsNotCounted", "ABCDEFGHIJKLMNOP\xE6\x97\xA5\xC3\xA9",
         CodePage::Cp932, 18, "ABCDEFGHIJKLMNOP\x93\xFA", 0, true},
        {"NotUtf8AmongAccents", "\xC3\xA9\xFF\xC3\xA9", CodePage::Windows1252, 18, "\xE9?\xE9", 1,
         false},
        {"Utf8CutMidCharacterBeforeTheLimit", "\xC3\xA9\xE6\x97", CodePage::Windows1252, 18,
         "\xE9??", 2, false},
        {"AccentsCutAtTheLimit", "\xC3\xA9\xC3\xA9\xC3\xA9", CodePage::Windows1252, 2, "\xE9\xE9",
         0, true},
        {"GbkCharacterMissingAtTheLimitStillFits", "\xE6\x97\xA0\xEF\xBD\xB1", CodePage::Gbk, 3,
         "\xCE\xDE?", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes may stay short of the limit: four Gbk characters of two bytes each with a
        // limit of 7 give three characters in 6 bytes.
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
        // Twenty bytes is room enough for each row: the longest, the Cp932 one, takes 11, five
        // characters of two bytes and the halfwidth U+FF71 of one.
        const EncodedText encoded = encodeText(c.utf8, c.page, 20);
        EXPECT_EQ(encoded.replaced, 0u);
        EXPECT_FALSE(encoded.cut);
        const DecodedText decoded = decodeText(encoded.bytes, c.page);
        EXPECT_EQ(decoded.utf8, c.utf8);
        EXPECT_EQ(decoded.replaced, 0u);
    }
}

// Both comparison tests below loop over these, so a page has to be listed here to be compared at
// all.
constexpr CodePage kPages[] = {CodePage::Windows1252, CodePage::Cp932, CodePage::Gbk,
                               CodePage::Utf8};

// Encodes by value alone and refuses nothing: the surrogate U+D800 gives ED A0 80, which is not
// valid UTF-8.
std::string utf8Of(char32_t c) {
    std::string out;
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        // Eleven bits split 5 and 6: U+00E9 gives 3 and 0x29, that is C3 A9.
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Sixteen bits split 4, 6 and 6: U+65E5 gives 6, 0x17 and 0x25, that is E6 97 A5.
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        // Twenty-one bits split 3, 6, 6 and 6: U+1F600 gives 0, 0x1F, 0x18 and 0, that is F0 9F 98
        // 80.
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
    return out;
}

// Every text of one and two bytes, and each with a lead byte, an invalid
// byte or a cut character around it: a whole text in one call must read as
// the conversion a character at a time reads it.
TEST(CodePageTest, DecodingAWholeTextAgreesWithDecodingACharacterAtATime) {
    // Each goes after the bytes, so that a lead byte under test meets the end of the text, a byte
    // that can itself begin a pair, or the first two of the three bytes of U+65E5.
    const std::string around[] = {"", "\x93", "\xE6\x97"};
    for (const CodePage page : kPages) {
        SCOPED_TRACE(std::string(codePageName(page)));
        std::size_t differing = 0;
        for (unsigned first = 0; first < 0x100; ++first) {
            // -1 stands for no second byte, so each first byte is also tried alone.
            for (int second = -1; second < 0x100; ++second) {
                std::string bytes(1, static_cast<char>(first));
                if (second >= 0) {
                    bytes += static_cast<char>(second);
                }
                for (const std::string& extra : around) {
                    for (const std::string& text : {bytes + extra}) {
                        const DecodedText whole = decodeText(text, page);
                        const DecodedText careful = decodeTextByCharacter(text, page);
                        if (whole.utf8 != careful.utf8 || whole.replaced != careful.replaced) {
                            ADD_FAILURE() << "bytes " << testing::PrintToString(text);
                            ++differing;
                        }
                    }
                    // Leaves the whole test, not just this loop, so a conversion that is wrong
                    // throughout gives a short list of failures and not one for each of 789,504
                    // texts.
                    if (second >= 0 && differing > 10) {
                        return;
                    }
                }
            }
        }
    }
}

// Every character of the Basic Multilingual Plane and a few beyond it alone;
// one in 97 also between others, after invalid UTF-8 and straddling the limit.
TEST(CodePageTest, EncodingAWholeTextAgreesWithEncodingACharacterAtATime) {
    std::vector<char32_t> characters;
    // This takes in the surrogates 0xD800 to 0xDFFF, so both conversions also meet three-byte
    // sequences that are not UTF-8.
    for (char32_t c = 0; c < 0x10000; ++c) {
        characters.push_back(c);
    }
    for (const char32_t c : {0x10000, 0x1F600, 0x20000, 0xE0041, 0x10FFFF}) {
        characters.push_back(c);
    }
    // Against the limit of 18, 17 letters leave one byte, so a two-byte character is cut; 16 leave
    // two, so it just fits and what follows is cut. The first entry has to stay empty, because
    // characters tried alone use only that one.
    const std::string before[] = {"", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", "\xC3\xA9\xFF",
                                  "\xE6\x97\xA5"};
    // Here too the first entry has to be the empty one. U+00A5 is a character Cp932 lacks, and the
    // last entry is a UTF-8 sequence cut short.
    const std::string after[] = {"", "\xE6\x97\xA5", "\xC2\xA5", "\xE6\x97"};
    for (const CodePage page : kPages) {
        SCOPED_TRACE(std::string(codePageName(page)));
        std::size_t differing = 0;
        for (const char32_t c : characters) {
            // Multiples of 97, such as U+0061, go through all 5 by 4 surroundings. Doing so for
            // each of the 65,541 characters would make 1,310,820 texts a page; this way there are
            // 78,385.
            const bool alone = c % 97 != 0;
            // A span of length 1 holds just the empty string, so a character alone makes one pass
            // through both loops.
            for (const std::string& front : alone ? std::span(before, 1) : std::span(before)) {
                for (const std::string& back : alone ? std::span(after, 1) : std::span(after)) {
                    const std::string text = front + utf8Of(c) + back;
                    const EncodedText whole = encodeText(text, page, 18);
                    const EncodedText careful = encodeTextByCharacter(text, page, 18);
                    if (whole.bytes != careful.bytes || whole.replaced != careful.replaced ||
                        whole.cut != careful.cut) {
                        ADD_FAILURE() << "text " << testing::PrintToString(text);
                        if (++differing > 10) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace tmb

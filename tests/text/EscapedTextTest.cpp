/*
 * Pins down what each escape rule does to a text, byte for byte. Messages show a line feed as \n
 * and escape whatever is not UTF-8; descriptions write controls in hexadecimal and leave high
 * bytes as they are; the two terminal rules also escape C1 controls, found either as UTF-8 or as
 * single bytes. escapeControlCharacters has to give the same result as appendEscaped with the
 * message rule.
 */
#include "text/EscapedText.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

using namespace std::string_literals;

// A backslash as a message shows it.
#ifdef _WIN32
const std::string kBackslash = "\\";
#else
// Two characters. A backslash and an n spelt out in the text then show as two backslashes and an
// n, which cannot be mistaken for a line feed shown as \n.
const std::string kBackslash = "\\\\";
#endif

std::string escaped(std::string_view text, EscapeRule rule) {
    std::string out;
    appendEscaped(out, text, rule);
    return out;
}

TEST(EscapedTextTest, MessagesShowEveryControlAndEveryByteThatIsNotUtf8Escaped) {
    // The C1 controls U+0080 to U+009F are C2 80 to C2 9F in UTF-8, and both bytes are escaped; C2
    // A0, the no-break space just past them, stays. An invalid sequence is escaped a byte at a
    // time, so the parenthesis after C3 is kept.
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"PlainTextStays", "game/cheats.cht", "game/cheats.cht"},
        {"NewlineTabReturn", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"OtherControlsInHex", "\x01\x1b[2J\x7f"s, "\\x01\\x1B[2J\\x7F"},
        {"NulInHex", "a\0b"s, "a\\x00b"},
        {"BackslashesDoubledOnPosixOnly", "C:\\games\\a.cht",
         "C:" + kBackslash + "games" + kBackslash + "a.cht"},
        {"AnEscapeSpeltOutIsNotOne", "back\\nslash", "back" + kBackslash + "nslash"},
        {"Utf8Stays", "caf\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae\xc2\xa0",
         "caf\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae\xc2\xa0"},
        {"C1AsUtf8", "a\xc2\x9bm\xc2\x80\xc2\x9f", "a\\xC2\\x9Bm\\xC2\\x80\\xC2\\x9F"},
        {"C1AsOneByte", "a\x9bm", "a\\x9Bm"},
        {"Latin1Byte", "caf\xe9.cht", "caf\\xE9.cht"},
        {"CutShortSequence", "\xe2\x82", "\\xE2\\x82"},
        {"LeadBeforeAscii", "\xc3(", "\\xC3("},
        {"Overlong", "\xc0\xaf\xe0\x80\xaf", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        {"Surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"BeyondUnicode", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeControlCharacters(c.text), c.shown);
        EXPECT_EQ(escaped(c.text, EscapeRule::Message), c.shown);
    }
}

TEST(EscapedTextTest, DescriptionsKeepTheirCodePageAndShowControlsTabsAndBackslashesInHex) {
    // Bytes from 0x80 up pass unchanged, even C2 9B, which the message rule escapes. Tab, line
    // feed and return have no short form here, and a backslash becomes \x5C.
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"PlainTextStays", "Infinite lives", "Infinite lives"},
        {"Controls", "a\tb\nc\r\x1b]0;x\x07\x7f"s, "a\\x09b\\x0Ac\\x0D\\x1B]0;x\\x07\\x7F"},
        {"NulInHex", "a\0b"s, "a\\x00b"},
        {"Backslash", "P1\\P2", "P1\\x5CP2"},
        {"CodePageBytesStay", "Caf\xe9 \x81\x9b\xc2\x9b", "Caf\xe9 \x81\x9b\xc2\x9b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escaped(c.text, EscapeRule::Description), c.shown);
    }
}

TEST(EscapedTextTest, DescriptionsForATerminalShowC1ControlsEscapedToo) {
    // Two literals are split after their first control because a hexadecimal escape runs on over
    // hexadecimal digits and would take in the 0. For an eight-bit terminal 80 to 9F are controls
    // and bytes from A0 up stay, a lone C2 included.
    const struct {
        const char* name;
        EscapeRule rule;
        std::string text;
        std::string shown;
    } cases[] = {
        {"Utf8Stays", EscapeRule::Utf8TerminalDescription, "Caf\xc3\xa9 \xe2\x82\xac",
         "Caf\xc3\xa9 \xe2\x82\xac"},
        {"Utf8C1", EscapeRule::Utf8TerminalDescription,
         "\xc2\x9d"
         "0;x\xc2\x9c\xc2\xa0",
         "\\xC2\\x9D0;x\\xC2\\x9C\xc2\xa0"},
        {"Utf8NotUtf8", EscapeRule::Utf8TerminalDescription, "Caf\xe9 \x9b", "Caf\\xE9 \\x9B"},
        {"Utf8ControlsTabsAndBackslashesInHex", EscapeRule::Utf8TerminalDescription,
         "a\tb\x1b\x7f\\", "a\\x09b\\x1B\\x7F\\x5C"},
        {"EightBitC1", EscapeRule::EightBitTerminalDescription,
         "\x9d"
         "0;x\x9c\x80\x9f",
         "\\x9D0;x\\x9C\\x80\\x9F"},
        {"EightBitFromA0Stays", EscapeRule::EightBitTerminalDescription, "Caf\xe9 \xa0\xc2\xff",
         "Caf\xe9 \xa0\xc2\xff"},
        {"EightBitControlsTabsAndBackslashesInHex", EscapeRule::EightBitTerminalDescription,
         "a\tb\x1b\x7f\\", "a\\x09b\\x1B\\x7F\\x5C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escaped(c.text, c.rule), c.shown);
    }
}

} // namespace
} // namespace tmb

/*
 * Checks that escapeControlCharacters makes control bytes visible, as \n, \t and \r or in hex such
 * as \x1B, and leaves backslashes and UTF-8 bytes alone.
 */
#include "cli/TerminalText.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb {
namespace {

using namespace std::string_literals;

TEST(TerminalTextTest, EscapesControlCharactersOnly) {
    const struct {
        const char* name;
        // A row with a NUL in it needs the s suffix, since a string made from a plain literal
        // would end at the NUL.
        std::string text;
        std::string shown;
    } cases[] = {
        {"PlainTextStays", "game/cheats.cht", "game/cheats.cht"},
        {"NewlineTabReturn", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"OtherControlsInHex", "\x01\x1b[2J\x7f"s, "\\x01\\x1B[2J\\x7F"},
        {"NulInHex", "a\0b"s, "a\\x00b"},
        {"BackslashesStay", "C:\\games\\a.cht", "C:\\games\\a.cht"},
        {"Utf8Stays", "caf\xc3\xa9\xe2\x82\xac", "caf\xc3\xa9\xe2\x82\xac"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeControlCharacters(c.text), c.shown);
    }
}

} // namespace
} // namespace tmb

/*
 * Checks the text and the counts that exportCodes gives for the Par, Snes9x and RetroArch formats.
 * entry() lays out a raw cheat record and decodes it with readCheatEntry, so the expected texts
 * cover the whole way from stored bytes to exported line. Fixtures holds the codes that the
 * formats share; each format's test pairs them with its own expected texts and hands the table to
 * expectExports. The remaining tests look at how switched-off codes and changed descriptions are
 * counted, and at control characters in UTF-8 descriptions.
 */
#include "exchange/ExportedCodes.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb {
namespace {

// The entry that a record with these fields reads as; stored is what bytes 8
// to 27 hold, NUL-filled.
CheatEntry entry(bool on, std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                 const std::string& stored) {
    // The braces zero the whole record, so bytes 5 to 7 and the part of the description field that
    // stored does not fill are NUL.
    std::array<char, kRecordSize> record{};
    record[0] = on ? '\0' : static_cast<char>(kSwitchedOffFlag);
    record[1] = static_cast<char>(value);
    // Low byte first: address 0x0DBE puts BE in byte 2 and 0D in byte 3, and the bank follows in
    // byte 4.
    record[2] = static_cast<char>(address & 0xFF);
    record[3] = static_cast<char>(address >> 8);
    record[4] = static_cast<char>(bank);
    // copy() takes at most kStoredDescriptionSize characters and adds no NUL, so a 20-byte text
    // fills the field to its end and leaves readCheatEntry no terminator to find.
    stored.copy(record.data() + kDescriptionOffset, kStoredDescriptionSize);
    return readCheatEntry(record);
}

CheatEntry lives() {
    return entry(true, 0x09, 0x7E, 0x0DBE, "Infinite lives");
}

// One row of a format's table: the entries to export and everything the export must return for
// them.
struct ExportCase {
    const char* name;
    std::vector<CheatEntry> entries;
    // The code page in which the description bytes are read; the exported text is UTF-8 whatever
    // the page.
    CodePage page;
    std::string text;
    // Number of entries whose description the export had to alter. Turning stored bytes into UTF-8
    // is no change in itself, so the Cp1252 and Gbk cases expect 0.
    std::size_t changed;
};

// The same codes for every format, each kind of description once.
struct Fixtures {
    std::vector<CheatEntry> off{entry(false, 0x09, 0x7E, 0x0DBE, "Infinite lives")};
    std::vector<CheatEntry> lowest{entry(true, 0x00, 0x00, 0x0000, "Zero")};
    std::vector<CheatEntry> highest{entry(true, 0xFF, 0xFF, 0xFFFF, "Top")};
    // The value AB and the bank 7F contain hex letters, so the case of the digits shows: 7F00C0AB
    // in Par and RetroArch, 7f00c0=ab in Snes9x.
    std::vector<CheatEntry> bank7F{entry(true, 0xAB, 0x7F, 0x00C0, "Bank 7F")};
    std::vector<CheatEntry> eighteen{entry(true, 0x01, 0x7E, 0x0001, "Eighteen bytes 18!")};
    // Two bytes more than the 18 that an import keeps; the export still writes all 20.
    std::vector<CheatEntry> twenty{entry(true, 0x02, 0x7E, 0x0002, "Twenty bytes, all 20")};
    // With no description, Par ends its line at the colon and Snes9x at "name:", both without a
    // trailing space, while RetroArch writes an empty pair of quotes.
    std::vector<CheatEntry> empty{entry(true, 0x03, 0x7E, 0x0003, "")};
    // RetroArch puts the description between quotes, so there the inner ones become apostrophes
    // and count as a change; the other two formats keep them.
    std::vector<CheatEntry> quote{entry(true, 0x04, 0x7E, 0x0004, "Say \"hi\"")};
    std::vector<CheatEntry> colon{entry(true, 0x05, 0x7E, 0x0005, "HP: max")};
    // Only Snes9x trims the outer spaces and counts that as a change.
    std::vector<CheatEntry> spaces{entry(true, 0x06, 0x7E, 0x0006, "  Lives  ")};
    std::vector<CheatEntry> tab{entry(true, 0x07, 0x7E, 0x0007, "A\tB")};
    // CR, LF and escape become one space each, giving "A  B "; a line break left in would split
    // the entry, as the formats are laid out in lines. Snes9x then trims the last space.
    std::vector<CheatEntry> lineBreak{entry(true, 0x08, 0x7E, 0x0008, "A\r\nB\x1B")};
    // Bytes 80, 93 and 94 are the euro sign and curly quotes in windows-1252 but control
    // characters in Latin-1, so a mix-up of the two shows.
    std::vector<CheatEntry> cp1252{entry(true, 0x09, 0x7E, 0x0009, "Caf\xE9 \x80 \x93x\x94")};
    std::vector<CheatEntry> gbk{entry(true, 0x0A, 0x7E, 0x000A, "\xC9\xFA\xC3\xFC 99")};
    // Byte 81 has no character in windows-1252; it becomes U+FFFD and counts as a change.
    std::vector<CheatEntry> invalid{entry(true, 0x0B, 0x7E, 0x000B, "Bad \x81 byte")};
    // One code on and one off, to show what separates two entries and how each format treats the
    // state.
    std::vector<CheatEntry> two{lives(), entry(false, 0x63, 0x7F, 0x1234, "Money")};
    // For Snes9x alone, which gets a space between neighbouring slashes: a///b becomes a/ / /b,
    // while a single slash stays as it is.
    std::vector<CheatEntry> slashes{entry(true, 0x0C, 0x7E, 0x000C, "HP // P1 a///b /")};
};

void expectExports(ExportFormat format, std::span<const ExportCase> cases) {
    for (const auto& c : cases) {
        // Names the failing row, which the line number of a shared check cannot do.
        SCOPED_TRACE(c.name);
        const auto exported = exportCodes(format, c.entries, c.page);
        EXPECT_EQ(exported.text, c.text);
        EXPECT_EQ(exported.counts.codes, c.entries.size());
        EXPECT_EQ(exported.counts.changedDescriptions, c.changed);
    }
}

constexpr auto kCp1252 = CodePage::Windows1252;

// The eight digits are bank, address and value: 7E, 0DBE and 09 give 7E0DBE09. The line has no
// place for the on/off state, so the SwitchedOffWrittenOn row reads like a code that is on.
TEST(ExportedCodesTest, ParListHasOneLinePerCode) {
    const Fixtures f;
    const ExportCase cases[] = {
        {"SwitchedOffWrittenOn", f.off, kCp1252, "7E0DBE09 : Infinite lives\n", 0},
        {"LowestAddress", f.lowest, kCp1252, "00000000 : Zero\n", 0},
        {"HighestAddress", f.highest, kCp1252, "FFFFFFFF : Top\n", 0},
        {"Bank7F", f.bank7F, kCp1252, "7F00C0AB : Bank 7F\n", 0},
        {"EighteenBytes", f.eighteen, kCp1252, "7E000101 : Eighteen bytes 18!\n", 0},
        {"TwentyBytes", f.twenty, kCp1252, "7E000202 : Twenty bytes, all 20\n", 0},
        {"Empty", f.empty, kCp1252, "7E000303 :\n", 0},
        {"Quote", f.quote, kCp1252, "7E000404 : Say \"hi\"\n", 0},
        {"Colon", f.colon, kCp1252, "7E000505 : HP: max\n", 0},
        {"SpacesKept", f.spaces, kCp1252, "7E000606 :   Lives  \n", 0},
        {"Tab", f.tab, kCp1252, "7E000707 : A B\n", 1},
        {"LineBreakAndEscape", f.lineBreak, kCp1252, "7E000808 : A  B \n", 1},
        {"Cp1252", f.cp1252, kCp1252, "7E000909 : Caf\u00E9 \u20AC \u201Cx\u201D\n", 0},
        {"Gbk", f.gbk, CodePage::Gbk, "7E000A0A : \u751F\u547D 99\n", 0},
        {"Invalid", f.invalid, kCp1252, "7E000B0B : Bad \uFFFD byte\n", 1},
        {"Two", f.two, kCp1252, "7E0DBE09 : Infinite lives\n7F123463 : Money\n", 0},
    };
    expectExports(ExportFormat::Par, cases);
}

TEST(ExportedCodesTest, ParListCountsTheSwitchedOffCodesItWritesAsOn) {
    const Fixtures f;
    // Of the two codes only Money is off, so Par counts one; Snes9x and RetroArch can write the
    // state and count none.
    EXPECT_EQ(exportCodes(ExportFormat::Par, f.two, kCp1252).counts.switchedOffWrittenOn, 1u);
    EXPECT_EQ(exportCodes(ExportFormat::Snes9x, f.two, kCp1252).counts.switchedOffWrittenOn, 0u);
    EXPECT_EQ(exportCodes(ExportFormat::RetroArch, f.two, kCp1252).counts.switchedOffWrittenOn, 0u);
}

// The expected text of a single Snes9x node. A code that is off has no "enable" line, and an empty
// name leaves no space after the colon.
std::string node(const std::string& name, const std::string& code, bool on) {
    return "cheat\n  name:" + (name.empty() ? "" : " " + name) + "\n  code: " + code + "\n" +
           (on ? "  enable\n" : "");
}

// Nodes are parted by a blank line, with none after the last, as the Two row spells out.
TEST(ExportedCodesTest, Snes9xHasACheatNodePerCode) {
    const Fixtures f;
    const ExportCase cases[] = {
        {"SwitchedOff", f.off, kCp1252, node("Infinite lives", "7e0dbe=09", false), 0},
        {"LowestAddress", f.lowest, kCp1252, node("Zero", "000000=00", true), 0},
        {"HighestAddress", f.highest, kCp1252, node("Top", "ffffff=ff", true), 0},
        {"Bank7F", f.bank7F, kCp1252, node("Bank 7F", "7f00c0=ab", true), 0},
        {"EighteenBytes", f.eighteen, kCp1252, node("Eighteen bytes 18!", "7e0001=01", true), 0},
        {"TwentyBytes", f.twenty, kCp1252, node("Twenty bytes, all 20", "7e0002=02", true), 0},
        {"Empty", f.empty, kCp1252, "cheat\n  name:\n  code: 7e0003=03\n  enable\n", 0},
        {"Quote", f.quote, kCp1252, node("Say \"hi\"", "7e0004=04", true), 0},
        {"Colon", f.colon, kCp1252, node("HP: max", "7e0005=05", true), 0},
        {"SpacesTrimmed", f.spaces, kCp1252, node("Lives", "7e0006=06", true), 1},
        {"Tab", f.tab, kCp1252, node("A B", "7e0007=07", true), 1},
        {"LineBreakAndEscape", f.lineBreak, kCp1252, node("A  B", "7e0008=08", true), 1},
        {"Cp1252", f.cp1252, kCp1252, node("Caf\u00E9 \u20AC \u201Cx\u201D", "7e0009=09", true), 0},
        {"Gbk", f.gbk, CodePage::Gbk, node("\u751F\u547D 99", "7e000a=0a", true), 0},
        {"Invalid", f.invalid, kCp1252, node("Bad \uFFFD byte", "7e000b=0b", true), 1},
        {"SlashesThatWouldStartAComment", f.slashes, kCp1252,
         node("HP / / P1 a/ / /b /", "7e000c=0c", true), 1},
        {"Two", f.two, kCp1252,
         "cheat\n  name: Infinite lives\n  code: 7e0dbe=09\n  enable\n\n"
         "cheat\n  name: Money\n  code: 7f1234=63\n",
         0},
    };
    expectExports(ExportFormat::Snes9x, cases);
}

// The expected RetroArch file for exactly one code, hence the count of 1 and the index 0 in each
// key. The state is written out as true or false in both cases.
std::string entryText(const std::string& desc, const std::string& code, bool on) {
    return "cheats = 1\n\ncheat0_desc = \"" + desc + "\"\ncheat0_code = \"" + code +
           "\"\ncheat0_enable = " + (on ? "true" : "false") + "\n";
}

TEST(ExportedCodesTest, RetroArchHasTheCountThenThreeSettingsPerCode) {
    const Fixtures f;
    const ExportCase cases[] = {
        {"SwitchedOff", f.off, kCp1252, entryText("Infinite lives", "7E0DBE09", false), 0},
        {"LowestAddress", f.lowest, kCp1252, entryText("Zero", "00000000", true), 0},
        {"HighestAddress", f.highest, kCp1252, entryText("Top", "FFFFFFFF", true), 0},
        {"Bank7F", f.bank7F, kCp1252, entryText("Bank 7F", "7F00C0AB", true), 0},
        {"EighteenBytes", f.eighteen, kCp1252, entryText("Eighteen bytes 18!", "7E000101", true),
         0},
        {"TwentyBytes", f.twenty, kCp1252, entryText("Twenty bytes, all 20", "7E000202", true), 0},
        {"Empty", f.empty, kCp1252, entryText("", "7E000303", true), 0},
        {"QuoteAsApostrophe", f.quote, kCp1252, entryText("Say 'hi'", "7E000404", true), 1},
        {"Colon", f.colon, kCp1252, entryText("HP: max", "7E000505", true), 0},
        {"SpacesKept", f.spaces, kCp1252, entryText("  Lives  ", "7E000606", true), 0},
        {"Tab", f.tab, kCp1252, entryText("A B", "7E000707", true), 1},
        {"LineBreakAndEscape", f.lineBreak, kCp1252, entryText("A  B ", "7E000808", true), 1},
        {"Cp1252", f.cp1252, kCp1252, entryText("Caf\u00E9 \u20AC \u201Cx\u201D", "7E000909", true),
         0},
        {"Gbk", f.gbk, CodePage::Gbk, entryText("\u751F\u547D 99", "7E000A0A", true), 0},
        {"Invalid", f.invalid, kCp1252, entryText("Bad \uFFFD byte", "7E000B0B", true), 1},
        {"Two", f.two, kCp1252,
         "cheats = 2\n\n"
         "cheat0_desc = \"Infinite lives\"\ncheat0_code = \"7E0DBE09\"\ncheat0_enable = true\n\n"
         "cheat1_desc = \"Money\"\ncheat1_code = \"7F123463\"\ncheat1_enable = false\n",
         0},
    };
    expectExports(ExportFormat::RetroArch, cases);
}

TEST(ExportedCodesTest, ChangesAreCountedOncePerDescription) {
    // The first description gives every format several things to change: the tab and byte 81 for
    // all three, the outer spaces for Snes9x and the quotes for RetroArch. The count must still be
    // 1, and "plain" adds nothing.
    const std::vector<CheatEntry> entries{entry(true, 1, 0x7E, 1, " \"a\"\t\x81 "),
                                          entry(true, 2, 0x7E, 2, "plain")};
    for (const auto format : {ExportFormat::Par, ExportFormat::Snes9x, ExportFormat::RetroArch}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_EQ(exportCodes(format, entries, kCp1252).counts.changedDescriptions, 1u);
    }
}

TEST(ExportedCodesTest, C1ControlsInUtf8BecomeSpaces) {
    // C2 85 is U+0085, a control character that takes two bytes in UTF-8 and becomes one space. C2
    // A0 is the no-break space U+00A0, just past the control range, and must survive.
    const std::vector<CheatEntry> entries{entry(true, 1, 0x7E, 1, "a\xC2\x85z\xC2\xA0")};
    const auto exported = exportCodes(ExportFormat::Par, entries, CodePage::Utf8);
    EXPECT_EQ(exported.text, "7E000101 : a z\u00A0\n");
    EXPECT_EQ(exported.counts.changedDescriptions, 1u);
}

} // namespace
} // namespace tmb

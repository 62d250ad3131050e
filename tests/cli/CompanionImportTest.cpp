/*
 * Runs the companion's --import on lists of codes and compares exit status, both output streams
 * and the bytes of the resulting cheat file. Expected files are built with record() and expected
 * messages with message(), so a case is a text going in and two strings coming out. A cheat that
 * cannot be decoded is skipped with status 0 as long as another code remains, while a refused list
 * gives status 1 and leaves the folder alone.
 */
#include "CompanionRun.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <gtest/gtest.h>
#include <string>

namespace tmb::test {
namespace {

// A run's expected standard error is joined from one call for each message, in the order they are
// printed.
std::string message(const std::string& text) {
    return "tallowmerebrook-cli: " + text + kTextLineEnd;
}

// Builds one 28-byte record: flags, value, the address with its low byte first, the bank, zeros up
// to byte 8, then the description padded with zeros. 7E0DBE09 becomes 00 09 BE 0D 7E 00 00 00.
// Flags are 0 for a code that is on and 4 for one that is off.
std::string record(char flags, char value, const std::string& addressAndBank,
                   const std::string& description) {
    std::string bytes = std::string{flags, value} + addressAndBank;
    // This also supplies a zero bank: "\x81\xC6\x00" arrives as two bytes, because the conversion
    // to a string stops at the first zero.
    bytes.resize(8, '\0');
    bytes += description;
    bytes.resize(28, '\0');
    return bytes;
}

// The last line is one code of two parts, a dashed one and a raw one, and its final character has
// no place in windows-1252.
const std::string kList = "# found on the web\n"
                          "7E0DBE09 : Infinite lives\n"
                          "C2A6-6D0F+7e0dbf=63 : caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD\n";

// Both parts of the second code repeat its description. The dashed part C2A6-6D0F has the value AD
// because C and 2 stand at places 10 and 13, counted from 0, in the letter order that the
// NoCodeToImport case prints.
const std::string kRecords = record('\0', '\x09', "\xBE\x0D\x7E", "Infinite lives") +
                             record('\0', '\xAD', "\x81\xC6\x00", "caf\xE9 \x80 ?") +
                             record('\0', '\x63', "\xBF\x0D\x7E", "caf\xE9 \x80 ?");

class CompanionImportTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so dir must stay ahead of the paths
    // made from it.
    TempDir dir;
    const std::filesystem::path list = dir.write("codes.txt", kList);
    const std::filesystem::path cheat = dir / "new.cht";
};

TEST_F(CompanionImportTest, WritesOneRecordPerCodePartAndSumsUp) {
    const auto run = runCompanion(dir, {"--import", list, "-o", cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // The description that loses a character counts once, although it lands in two records.
    EXPECT_EQ(run.err, message("wrote \"" + pathText(cheat) +
                               "\": 2 codes in 3 records, 0 cheats skipped, 0 descriptions cut "
                               "to 18 bytes, 1 description with characters windows-1252 lacks "
                               "(now \"?\")"));
    EXPECT_EQ(readBytes(cheat), kRecords);
    EXPECT_EQ(readBytes(list), kList);
}

TEST_F(CompanionImportTest, EncodingChoosesTheCodePageAndAnEarlierFileIsReplacedWhole) {
    // At 1000 bytes the earlier file is far longer than the one new record, so any leftover would
    // show in the comparison.
    dir.write("new.cht", std::string(1000, 'x'));
    // In gbk the two Chinese characters take two bytes each, so the description is 4 + 16 = 20
    // bytes and loses its last two. Nothing in the text switches the code on, hence flags 4.
    const auto snes9x = dir.write("codes.bml", "cheat\r\n  name: \xE4\xB8\xAD\xE6\x96\x87 "
                                               "seventeen bytes\r\n  code: ffffff=ff\r\n");
    const auto run = runCompanion(dir, {"--import", snes9x, "--encoding", "gbk", "-o", cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, message("wrote \"" + pathText(cheat) +
                               "\": 1 code in 1 record, 0 cheats skipped, 1 description cut to "
                               "18 bytes, 0 descriptions with characters gbk lacks (now \"?\")"));
    EXPECT_EQ(readBytes(cheat),
              record('\x04', '\xFF', "\xFF\xFF\xFF", "\xD6\xD0\xCE\xC4 seventeen byt"));
}

// A RetroArch file as its users have them: saved by the frontend with its
// keys sorted and the count last, headings without a code, a placeholder
// for a value to pick, a setting given twice and a cheat past the count.
const std::string kRetroArchFile = "cheat0_code = \"\"\n"
                                   "cheat0_desc = \"1st Slot\"\n"
                                   "cheat1_code = \"7E0DBE09\"\n"
                                   "cheat1_desc = \"Infinite lives\"\n"
                                   "cheat1_enable = \"true\"\n"
                                   "cheat1_enable = \"false\"\n"
                                   "cheat2_code = \"7FC136XX+7E0DBF63\"\n"
                                   "cheat2_desc = \"Pick an item\"\n"
                                   "cheat3_code = \"7E00D2:FF+7E00D3:FF\"\n"
                                   "cheat3_desc = \"HP \"max\"\"\n"
                                   "cheat3_enable = 1\n"
                                   "cheat4_code = \"7E0DBE09\"\n"
                                   "cheats = \"4\"\n";

// Entry 0 has an empty code and is passed over. Entry 1 stays on because the first of its two
// enable lines counts. Entry 2 is skipped for its XX, entry 3 gives two records, and entry 4 lies
// past the count of 4, which covers 0 to 3.
TEST_F(CompanionImportTest, SkipsWhatCannotBeDecodedAndPassesOverWhatTheFrontendDoes) {
    const auto retroArch = dir.write("game.cht", kRetroArchFile);
    const auto output = dir / "out.cht";
    const auto run = runCompanion(dir, {"--import", retroArch, "-o", output});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              message("skipped the cheat at line 7: \"7FC136XX\" is not a code: the code "
                      "\"7FC136XX\" is not hexadecimal") +
                  message("passed over 1 entry without a code") +
                  message("passed over 1 cheat numbered past the count of cheats") +
                  message("wrote \"" + pathText(output) +
                          "\": 2 codes in 3 records, 1 cheat skipped, 0 descriptions cut to 18 "
                          "bytes, 0 descriptions with characters windows-1252 lacks (now \"?\")"));
    // The address 7E00D2 has a zero in the middle, so the string needs its length given or it
    // would end after D2. The description stops at its second quote, which leaves "HP " with the
    // space.
    EXPECT_EQ(readBytes(output), record('\0', '\x09', "\xBE\x0D\x7E", "Infinite lives") +
                                     record('\0', '\xFF', std::string("\xD2\0\x7E", 3), "HP ") +
                                     record('\0', '\xFF', std::string("\xD3\0\x7E", 3), "HP "));

    const auto list =
        dir.write("list.txt", "7E0DBE09 : Lives\n7E9292?? : Pick\n7E0O00FF : Letter O\n"
                              "7E00D2:FF : HP\n");
    const auto listRun = runCompanion(dir, {"--import", list, "-o", output});
    EXPECT_EQ(listRun.status, 0);
    EXPECT_EQ(listRun.err,
              message("skipped the cheat at line 2: \"7E9292??\" is not a code: the code "
                      "\"7E9292??\" is not hexadecimal") +
                  message("skipped the cheat at line 3: \"7E0O00FF\" is not a code: the code "
                          "\"7E0O00FF\" is not hexadecimal") +
                  message("wrote \"" + pathText(output) +
                          "\": 2 codes in 2 records, 2 cheats skipped, 0 descriptions cut to 18 "
                          "bytes, 0 descriptions with characters windows-1252 lacks (now \"?\")"));
    EXPECT_EQ(readBytes(output), record('\0', '\x09', "\xBE\x0D\x7E", "Lives") +
                                     record('\0', '\xFF', std::string("\xD2\0\x7E", 3), "HP"));
}

TEST_F(CompanionImportTest, ReadsEachRetroArchHabitToItsRecordsAndSummary) {
    const auto output = dir / "out.cht";
    const auto wrote = [&](const std::string& counts) {
        return message("wrote \"" + pathText(output) + "\": " + counts +
                       ", 0 descriptions cut to 18 bytes, 0 descriptions with characters "
                       "windows-1252 lacks (now \"?\")");
    };
    const std::string lives = record('\0', '\x09', "\xBE\x0D\x7E", "Lives");
    // Without an enable line a code in this format is off, unlike one in a plain list.
    const std::string livesOff = record('\x04', '\x09', "\xBE\x0D\x7E", "Lives");
    const std::string time = record('\x04', '\x63', "\xBF\x0D\x7E", "");
    // One bad part drops its whole code, so PlaceholderInAMultiPartCode keeps nothing of cheat 0,
    // not even the good 7E0DBE09. In DuplicatedSetting the first description, code and count
    // stand; a count of 2 would call for a cheat1_code that is not there. EnableOne has unquoted
    // values, and its 1 means on.
    const struct {
        const char* name;
        std::string text;
        std::string records;
        std::string err;
    } cases[] = {
        {"SavedByTheFrontend",
         "cheat0_address = \"0\"\ncheat0_code = \"7E0DBE09\"\ncheat0_desc = \"Lives\"\n"
         "cheat0_enable = \"true\"\ncheat0_handler = \"0\"\ncheat1_code = \"7E0DBF63\"\n"
         "cheat1_enable = \"false\"\ncheats = \"2\"\n",
         lives + time, wrote("2 codes in 2 records, 0 cheats skipped")},
        {"EmptyCodes",
         "cheats = 3\ncheat0_desc = \"1st Slot\"\ncheat0_code = \"\"\ncheat1_desc = \"Lives\"\n"
         "cheat1_code = \"7E0DBE09\"\ncheat1_enable = true\ncheat2_desc = \"Spell 2\"\n"
         "cheat2_code = \"\"\n",
         lives,
         message("passed over 2 entries without a code") +
             wrote("1 code in 1 record, 0 cheats skipped")},
        {"BankAddressColonValue",
         "cheats = 1\ncheat0_desc = \"Lives\"\ncheat0_code = \"7E0DBE:09+7E0DBF:63\"\n"
         "cheat0_enable = true\n",
         lives + record('\0', '\x63', "\xBF\x0D\x7E", "Lives"),
         wrote("1 code in 2 records, 0 cheats skipped")},
        {"PlaceholderInAMultiPartCode",
         "cheats = 2\ncheat0_code = \"7E0DBE09+7E9292??\"\ncheat1_code = \"7E0DBF63\"\n", time,
         message("skipped the cheat at line 2: \"7E9292??\" is not a code: the code "
                 "\"7E9292??\" is not hexadecimal") +
             wrote("1 code in 1 record, 1 cheat skipped")},
        {"DuplicatedSetting",
         "cheats = 1\ncheat0_desc = \"Lives\"\ncheat0_desc = \"Other\"\n"
         "cheat0_code = \"7E0DBE09\"\ncheat0_code = \"7E0DBF63\"\ncheats = 2\n",
         livesOff, wrote("1 code in 1 record, 0 cheats skipped")},
        {"QuoteInsideADescription",
         "cheats = 1\ncheat0_desc = \"Lives\" x \"y\"\ncheat0_code = \"7E0DBE09\"\n", livesOff,
         wrote("1 code in 1 record, 0 cheats skipped")},
        {"EnableOne",
         "cheats = 1\ncheat0_desc = Lives\ncheat0_code = 7E0DBE09\ncheat0_enable = 1\n", lives,
         wrote("1 code in 1 record, 0 cheats skipped")},
        {"CheatsPastTheCount",
         "cheats = 1\ncheat0_desc = \"Lives\"\ncheat0_code = \"7E0DBE09\"\n"
         "cheat1_code = \"7E0DBF63\"\ncheat2_code = \"7E0DBF63\"\n",
         livesOff,
         message("passed over 2 cheats numbered past the count of cheats") +
             wrote("1 code in 1 record, 0 cheats skipped")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.write("retro.cht", c.text);
        const auto run = runCompanion(dir, {"--import", file, "-o", output});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(readBytes(output), c.records);
    }
}

TEST_F(CompanionImportTest, RefusalsWriteNothingAndLeaveAnEarlierFileAsItWas) {
    const auto earlier = dir.write("earlier.cht", "earlier bytes");
    // The blank line counts too, which puts the line without a colon at 3.
    const auto badLine = dir.write("bad.txt", "7E0DBE09 : ok\r\n\r\n7E0DBE09 short\r\n");
    // The only code is skipped, and with none left the import is refused.
    const auto badGenie = dir.write("genie.txt", "C2A6-6DXF : x\n");
    // Broken past the first piece read, after many records were written.
    std::string longList;
    for (int i = 0; i < 50000; ++i) {
        longList += "7E0DBE09 : Infinite lives\n";
    }
    const auto brokenLate = dir.write("late.txt", longList + "7E0DBE09 Infinite lives\n");
    // A file with a second link is written in place, so its bytes must be
    // put back.
    const auto linked = dir.write("linked.cht", "linked bytes");
    std::filesystem::create_hard_link(linked, dir / "second link.cht");
    // The count covers cheats 0 and 1, but cheat 1 has no code line at all. An empty code line
    // would only be passed over.
    const auto noCount = dir.write("retro.cht.txt", "cheats = 2\ncheat0_code = \"7E0DBE09\"\n");
    const auto empty = dir.write("empty.txt", "\xEF\xBB\xBF# nothing\n");
    // This is the list under a second name, so comparing the paths as text would not tell that the
    // output is the input.
    const auto link = dir / "link.txt";
    std::filesystem::create_hard_link(list, link);
    const auto missing = dir / "missing.txt";
    const auto notAList = [](const std::filesystem::path& path, const std::string& why) {
        return message("The file \"" + pathText(path) + "\" is not a list of codes" + why +
                       "; nothing was written.");
    };
    // The path is the output as it was given, so the hard link case expects the link's name and
    // not the list's.
    const auto isInput = [](const std::filesystem::path& path) {
        return message("The output file \"" + pathText(path) +
                       "\" is the list of codes itself; choose another output file.");
    };
    const struct {
        const char* name;
        std::vector<std::filesystem::path> arguments;
        std::string err;
    } cases[] = {
        {"NoColon",
         {"--import", badLine, "-o", earlier},
         notAList(badLine, " at line 3: a line is \"code : description\" or a comment")},
        {"NoCodeToImport",
         {"--import", badGenie, "-o", cheat},
         message("skipped the cheat at line 1: \"C2A6-6DXF\" is not a code: 'X' is not a Game "
                 "Genie letter (D F 4 7 0 9 1 5 6 B C 8 A 2 3 E)") +
             notAList(badGenie, ": there is no code in it")},
        {"BrokenLate",
         {"--import", brokenLate, "-o", earlier},
         notAList(brokenLate, " at line 50001: a line is \"code : description\" or a comment")},
        {"BrokenLateIntoALinkedFile",
         {"--import", brokenLate, "-o", linked},
         notAList(brokenLate, " at line 50001: a line is \"code : description\" or a comment")},
        {"CountDoesNotMatch",
         {"--import", noCount, "-o", earlier},
         notAList(noCount, " at line 1: cheat 1 has no code (cheat1_code)")},
        {"NoCode", {"--import", empty, "-o", earlier}, notAList(empty, ": there is no code in it")},
        {"OutputIsTheList", {"--import", list, "-o", list}, isInput(list)},
        {"OutputIsTheListByAHardLink", {"--import", list, "-o", link}, isInput(link)},
        {"MissingList",
         {"--import", missing, "-o", earlier},
         message("The file \"" + pathText(missing) +
                 "\" could not be opened: " + missingFileReason())},
        {"ListIsAFolder",
         {"--import", dir.path(), "-o", cheat},
         message("The file \"" + pathText(dir.path()) + "\" could not be opened: Is a directory")},
        {"OutputIsAFolder",
         {"--import", list, "-o", dir.path()},
         message("The file \"" + pathText(dir.path()) + "\" could not be saved: Is a directory")},
    };
    // Taken once before the first run and compared after each case, so a new output or a temporary
    // file left behind would show.
    const auto names = inputsIn(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(inputsIn(dir), names);
    }
    // The names cannot show changed content, so the bytes are read after the last case. The list
    // stands for link.txt as well, as both names lead to one file.
    EXPECT_EQ(readBytes(earlier), "earlier bytes");
    EXPECT_EQ(readBytes(linked), "linked bytes");
    EXPECT_EQ(readBytes(list), kList);
}

} // namespace
} // namespace tmb::test

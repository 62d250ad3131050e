/*
 * Tests the export from outside, by running the companion and comparing its status, output and
 * messages, and from inside, by passing a cheat file through CheatEntries and a format's writer
 * into a sink. The outside tests share a file of three codes and the text expected for it in each
 * format. The inside ones use files longer than one read piece, to see the joins, the size of the
 * writes and a failure half way. CheatEntries must be opened before writeExport.
 */
#include "CheatEntryBytes.h"
#include "CompanionRun.h"
#include "cli/CheatEntries.h"
#include "cli/ExportCodes.h"
#include "exchange/ExportedCodes.h"
#include "extract/CheatFile.h"
#include "files/SafeSave.h"
#include "support/StringSink.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tmb::test {
namespace {

std::string message(const std::string& text) {
    return "tallowmerebrook-cli: " + text + kTextLineEnd;
}

// Three codes, the second switched off, then part of a record.
std::string threeCodes() {
    // In Windows-1252, 0xE9 is an e with an acute accent and 0x80 is the euro sign. The quotes and
    // the leading spaces are there because the formats treat them differently.
    return cheatEntryRecord(true, 0x09, 0x7E, 0x0DBE, "Infinite lives") +
           cheatEntryRecord(false, 0x63, 0x7F, 0x1234, "Caf\xE9 \"\x80\"") +
           cheatEntryRecord(true, 0xFF, 0xFF, 0xFFFF, "  Top") + "tail";
}

// Bank, address and value run together: 7E, 0DBE and 09 give 7E0DBE09. A switched-off code gets no
// mark, so the second looks like the others. The last line has three spaces after the colon, one
// of the separator and two of the description.
const std::string kPar = "7E0DBE09 : Infinite lives\n"
                         "7F123463 : Caf\u00E9 \"\u20AC\"\n"
                         "FFFFFFFF :   Top\n";

// Address and value are lower case with = between them, and a switched-off code is one without an
// enable line. The third description loses its leading spaces, which is the one change counted for
// this format.
const std::string kSnes9x = "cheat\n  name: Infinite lives\n  code: 7e0dbe=09\n  enable\n\n"
                            "cheat\n  name: Caf\u00E9 \"\u20AC\"\n  code: 7f1234=63\n\n"
                            "cheat\n  name: Top\n  code: ffffff=ff\n  enable\n";

// Double quotes delimit a value, so those inside a description become single ones, the one change
// counted here. Leading spaces survive, and the on or off state is written out.
const std::string kRetroArch =
    "cheats = 3\n\n"
    "cheat0_desc = \"Infinite lives\"\ncheat0_code = \"7E0DBE09\"\ncheat0_enable = true\n\n"
    "cheat1_desc = \"Caf\u00E9 '\u20AC'\"\ncheat1_code = \"7F123463\"\ncheat1_enable = false\n\n"
    "cheat2_desc = \"  Top\"\ncheat2_code = \"FFFFFFFF\"\ncheat2_enable = true\n";

class CompanionExportTest : public testing::Test {
protected:
    TempDir dir;
    const std::filesystem::path cheat = dir.write("game.cht", threeCodes());
};

TEST_F(CompanionExportTest, WritesEachFormatToStandardOutputAndToAFile) {
    const struct {
        const char* format;
        std::string text;
        std::string counts;
    } cases[] = {
        {"par", kPar, "3 codes, 0 descriptions changed, 1 switched-off code written as on"},
        {"snes9x", kSnes9x, "3 codes, 1 description changed"},
        {"retroarch", kRetroArch, "3 codes, 1 description changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const auto toStdout = runCompanion(dir, {"--export", c.format, cheat});
        EXPECT_EQ(toStdout.status, 0);
        EXPECT_EQ(toStdout.out, c.text);
        // The report goes to standard error, so standard output holds the export and nothing else.
        EXPECT_EQ(toStdout.err, message("wrote to standard output: " + c.counts));

        const auto output = dir / (std::string(c.format) + ".txt");
        const auto toFile = runCompanion(dir, {"--export", c.format, "-o", output, cheat});
        EXPECT_EQ(toFile.status, 0);
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(toFile.err, message("wrote \"" + pathText(output) + "\": " + c.counts));
        EXPECT_EQ(readBytes(output), c.text);
    }
    EXPECT_EQ(readBytes(cheat), threeCodes());
}

TEST_F(CompanionExportTest, CodesChooseWhichAreWrittenAndNumberedFromZero) {
    // The list 3,1 chooses codes but sets no order: they come in the order of the file and are
    // numbered 0 and 1 anew.
    const auto run = runCompanion(dir, {"--export", "retroarch", "--codes", "3,1", cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.out,
        "cheats = 2\n\n"
        "cheat0_desc = \"Infinite lives\"\ncheat0_code = \"7E0DBE09\"\ncheat0_enable = true\n\n"
        "cheat1_desc = \"  Top\"\ncheat1_code = \"FFFFFFFF\"\ncheat1_enable = true\n");
    EXPECT_EQ(run.err, message("wrote to standard output: 2 codes, 0 descriptions changed"));
}

TEST_F(CompanionExportTest, EncodingNamesTheDescriptionsCodePage) {
    // Six bytes that are three double-byte characters in GBK, six single ones in Windows-1252, and
    // no valid sequence in UTF-8, where each byte turns into U+FFFD. Only that last reading loses
    // something, so only it counts as a changed description.
    const auto gbk = dir.write(
        "gbk.cht", cheatEntryRecord(true, 0x63, 0x7E, 0x0DBE, "\xC9\xFA\xC3\xFC\xA3\xAB"));
    const struct {
        const char* name;
        std::vector<std::filesystem::path> arguments;
        std::string out;
        std::string counts;
    } cases[] = {
        {"Gbk",
         {"--export", "par", "--encoding", "gbk", gbk},
         "7E0DBE63 : \u751F\u547D\uFF0B\n",
         "1 code, 0 descriptions changed, 0 switched-off codes written as on"},
        {"Windows1252ByDefault",
         {"--export", "par", gbk},
         "7E0DBE63 : \u00C9\u00FA\u00C3\u00FC\u00A3\u00AB\n",
         "1 code, 0 descriptions changed, 0 switched-off codes written as on"},
        {"Utf8",
         {"--export", "snes9x", "--encoding", "utf-8", gbk},
         "cheat\n  name: \uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\n  code: 7e0dbe=63\n  enable\n",
         "1 code, 1 description changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, message("wrote to standard output: " + c.counts));
    }
}

TEST_F(CompanionExportTest, ReplacesAnEarlierExportWhole) {
    // Longer than the 26 bytes that replace it, so writing over the start without cutting the rest
    // would leave x's behind.
    const auto output = dir.write("game.txt", std::string(5000, 'x'));
    const auto run = runCompanion(dir, {"-o", output, "--export", "par", "--codes", "1", cheat});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(readBytes(output), "7E0DBE09 : Infinite lives\n");
    EXPECT_EQ(inputsIn(dir), (std::vector<std::string>{"game.cht", "game.txt"}));
}

TEST_F(CompanionExportTest, RefusalsWriteNothingAndChangeNothing) {
    const auto empty = dir.write("empty.cht", "");
    const auto shortFile = dir.write("short.cht", std::string(27, 'x'));
    const auto missing = dir / "missing.cht";
    const auto link = dir / "link.cht";
    // A hard link has its own path, so comparing names alone would miss that it is the cheat file.
    std::filesystem::create_hard_link(cheat, link);
    const auto output = dir / "out.txt";
    const auto isTheCheatFile = [](const std::filesystem::path& path) {
        return message("The output file \"" + pathText(path) +
                       "\" is the cheat file itself; choose another output file.");
    };
    // In NoSuchCode, 2-4 asks for two codes that exist and one that does not; the whole export is
    // refused rather than cut to codes 2 and 3.
    const struct {
        const char* name;
        std::vector<std::filesystem::path> arguments;
        std::string err;
    } cases[] = {
        {"OutputIsTheCheatFile", {"--export", "par", "-o", cheat, cheat}, isTheCheatFile(cheat)},
        {"OutputIsTheCheatFileByAHardLink",
         {"--export", "snes9x", "-o", link, cheat},
         isTheCheatFile(link)},
        {"EmptyCheatFile",
         {"--export", "par", "-o", output, empty},
         message("The selected file is empty")},
        {"NoWholeRecord",
         {"--export", "par", "-o", output, shortFile},
         message("The file \"" + pathText(shortFile) +
                 "\" holds no code: it is 27 bytes long, and a code takes 28")},
        {"MissingCheatFile",
         {"--export", "retroarch", missing},
         message("The file \"" + pathText(missing) +
                 "\" could not be opened: " + missingFileReason())},
        {"CheatFileIsAFolder",
         {"--export", "par", "-o", output, dir.path()},
         message("The file \"" + pathText(dir.path()) + "\" could not be opened: Is a directory")},
        {"NoSuchCode",
         {"--export", "par", "--codes", "2-4", "-o", output, cheat},
         message("The file \"" + pathText(cheat) + "\" has no code 4: it holds 3 codes")},
        {"OutputIsAFolder",
         {"--export", "par", "-o", dir.path(), cheat},
         message("The file \"" + pathText(dir.path()) + "\" could not be saved: Is a directory")},
    };
    // Taken after the setup, so that a run that adds or removes a file shows as a difference.
    const auto names = inputsIn(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = runCompanion(dir, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(inputsIn(dir), names);
    }
    EXPECT_EQ(readBytes(cheat), threeCodes());
}

// More codes than one piece of the cheat file holds.
constexpr std::size_t kPieceRecords = kCheatFilePieceSize / kRecordSize;
constexpr std::size_t kRecords = kPieceRecords + 100;

std::string manyCodes() {
    std::string bytes;
    for (std::size_t i = 0; i < kRecords; ++i) {
        // The address is the index cut to 16 bits. Past 65,535 it would wrap, but parLines cuts it
        // the same way, so the texts still agree.
        bytes += cheatEntryRecord(true, 0x01, 0x7E, static_cast<std::uint16_t>(i), "Code");
    }
    return bytes;
}

std::string parLines(std::size_t records) {
    std::string text;
    for (std::size_t i = 0; i < records; ++i) {
        CheatEntry entry;
        entry.value = 0x01;
        entry.bank = 0x7E;
        entry.address = static_cast<std::uint16_t>(i);
        entry.description = "Code";
        // Exports one code per call, so no piece boundary takes part in the expected text. Joining
        // the results works for this format because it has no heading or numbering, as the
        // RetroArch one has.
        text += exportCodes(ExportFormat::Par, {&entry, 1}, CodePage::Windows1252).text;
    }
    return text;
}

TEST(ExportStreamTest, PassesEveryPieceAndIgnoresAPartialRecord) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", manyCodes() + "tail");
    CheatEntries entries(cheat, std::nullopt);
    ASSERT_TRUE(entries.open());
    const auto writer = makeCodeExport(ExportFormat::Par, CodePage::Windows1252);
    StringSink sink;
    EXPECT_TRUE(writeExport(entries, *writer, sink));
    EXPECT_EQ(sink.text, parLines(kRecords));
    EXPECT_EQ(writer->counts().codes, kRecords);
}

// The text leaves in pieces of at most 256 KiB, however many codes there are,
// so that the export's memory stays the same for any file.
TEST(ExportStreamTest, WritesTheTextInPiecesOfAtMost256KiB) {
    // Keeps the size of the largest single write besides the joined text, which alone would not
    // show how it was divided.
    class PieceSink final : public ByteSink {
    public:
        void write(std::string_view bytes) override {
            largest = std::max(largest, bytes.size());
            text += bytes;
        }
        std::size_t largest = 0;
        std::string text;
    };
    const TempDir dir;
    const auto cheat = dir.write("game.cht", manyCodes() + manyCodes() + manyCodes());
    for (const auto format : {ExportFormat::Par, ExportFormat::Snes9x, ExportFormat::RetroArch}) {
        SCOPED_TRACE(static_cast<int>(format));
        CheatEntries entries(cheat, std::nullopt);
        ASSERT_TRUE(entries.open());
        const auto writer = makeCodeExport(format, CodePage::Windows1252);
        PieceSink sink;
        EXPECT_TRUE(writeExport(entries, *writer, sink));
        // More than 512 KiB in writes of at most 256 KiB takes at least three of them, so the
        // limit below is put to use.
        EXPECT_GT(sink.text.size(), std::size_t{512} << 10);
        EXPECT_LE(sink.largest, std::size_t{256} << 10);
        EXPECT_EQ(writer->counts().codes, 3 * kRecords);
    }
}

// The count is taken when the file is opened; a file that then shrinks fails
// in the second piece.
TEST(ExportStreamTest, ShrinkingFileGivesTheCodesBeforeTheFailureAndNoSave) {
    const TempDir dir;
    const auto cheat = dir.write("game.cht", manyCodes());
    const auto output = dir.write("game.txt", "earlier export");
    CheatEntries entries(cheat, std::nullopt);
    ASSERT_TRUE(entries.open());
    // Leaves the first piece whole and 10 of the 100 codes of the second. Those 10 are still in
    // the file but are not written, since the second piece fails as a whole; the sink's text ends
    // with the first.
    std::filesystem::resize_file(cheat, (kPieceRecords + 10) * kRecordSize);
    const auto writer = makeCodeExport(ExportFormat::Par, CodePage::Windows1252);
    StringSink sink;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeExport(entries, *writer, sink));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tallowmerebrook-cli: The file \"" + pathText(cheat) +
                  "\" could not be read: it became shorter while it was read\n");
    EXPECT_EQ(sink.text, parLines(kPieceRecords));

    CheatEntries again(cheat, std::nullopt);
    // The full length is needed when the file is opened, so that the count again exceeds what is
    // left after the cut. The growth is filled with zeros, which do not matter as they are cut off
    // before writeExport.
    std::filesystem::resize_file(cheat, kRecords * kRecordSize);
    ASSERT_TRUE(again.open());
    std::filesystem::resize_file(cheat, (kPieceRecords + 10) * kRecordSize);
    {
        // The block ends the life of the save without a finishing call, so the earlier file must
        // stay and no working file may remain.
        SafeSave file(output);
        ASSERT_EQ(file.open(), std::nullopt);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writeExport(again, *writer, file));
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(readBytes(output), "earlier export");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

} // namespace
} // namespace tmb::test

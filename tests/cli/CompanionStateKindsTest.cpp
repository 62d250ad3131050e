/*
 * Builds one emulator state in five wrappings, plain and compressed, and runs the companion's
 * --show-state and --apply-to on each with the same five codes. kinds() holds what differs between
 * the wrappings, and listing() gives the table expected before and after the codes are applied.
 * The applied copy is unpacked, compared with the original stream and then shown again. A last
 * test gives both commands states that must be refused.
 */
#include "CompanionRun.h"
#include "state/StateBytes.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tmb::test {
namespace {

const std::string kHeader = "No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus";

// Codes in bank 7E, bank 7F, the low mirror twice and outside work RAM.
std::string fiveCodes() {
    // The second code takes the value its byte already has, so it counts as already equal. Three
    // others change a byte, and the last has no position in work RAM, which gives the summary 3
    // applied, 1 equal, 1 outside.
    return cheatCode(0x63, 0x7E, 0x1234, "Lives") +
           cheatCode(markedWorkRamByte(0x10010), 0x7F, 0x0010, "Bank 7F") +
           cheatCode(0x00, 0x00, 0x1FFF, "Mirror end") + cheatCode(0x09, 0x80, 0x0100, "Mirror") +
           cheatCode(0xAB, 0x70, 0x0000, "Save RAM");
}

// The longest result, with a 64-bit size, is 2 + 16 characters and the closing zero, which fits in
// 24.
std::string hex(std::size_t value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "0x%zX", value);
    return digits;
}

std::string line(const std::string& text) {
    return text + kTextLineEnd;
}

std::string message(const std::string& text) {
    return line("tallowmerebrook-cli: " + text);
}

// The listing of fiveCodes() against a state whose work RAM starts at start,
// before the codes were applied or after.
std::string listing(std::size_t start, bool applied) {
    // The index counts from the start of bank 7E, so 7F:0010 is 0x10010, and the mirrored 80:0100
    // is 0x100.
    const auto row = [&](const std::string& head, std::size_t index, const std::string& now,
                         const std::string& tail) {
        // The tail begins with the code's two-digit value. Once applied, the byte in the state
        // equals it, so "63\tsame" also supplies the 63 of the Byte column.
        return line(head + "\t" + hex(start + index) + "\t" + (applied ? tail.substr(0, 2) : now) +
                    "\t" + tail);
    };
    return line(kHeader) +
           row("001\tLives\t7E:1234", 0x1234, "26", applied ? "63\tsame" : "63\tdiffers") +
           row("002\tBank 7F\t7F:0010", 0x10010, "4A", "4A\tsame") +
           row("003\tMirror end\t00:1FFF", 0x1FFF, "E0", applied ? "00\tsame" : "00\tdiffers") +
           row("004\tMirror\t80:0100", 0x100, "01", applied ? "09\tsame" : "09\tdiffers") +
           line("005\tSave RAM\t70:0000\t\t\tAB\toutside work RAM");
}

// Lets the uncompressed kinds go through the same function pointer as gunzipped and unrzipped.
std::string asItIs(std::string_view file) {
    return std::string(file);
}

struct Kind {
    const char* name;
    std::string file;
    std::string kindText;
    bool compressed;
    // The uncompressed stream and where work RAM starts in it.
    std::string stream;
    // A position in the listing is this plus the index in work RAM.
    std::size_t workRamStart;
    std::string (*uncompressed)(std::string_view);
    // The bytes that the copy keeps as they are ahead of its stream: the
    // RZIP header with its chunk size and total, gzip's fixed fields.
    std::size_t headerSize;
};

std::vector<Kind> kinds() {
    const std::string freeze = freezeStream();
    // The container holds the whole freeze stream as its payload, so the two offsets add up.
    const std::size_t inRastate = kRastatePayloadStart + kFreezeWorkRamStart;
    return {
        {"FreezeStream", freeze,
         "snes9x freeze stream (an uncompressed snes9x freeze file or an older RetroArch state)",
         false, freeze, kFreezeWorkRamStart, asItIs, 14},
        {"FreezeGzip", gzipped(freeze), "snes9x freeze file, gzip", true, freeze,
         kFreezeWorkRamStart, gunzipped, 10},
        {"Rastate", rastate(freeze), "RetroArch state, RASTATE", false, rastate(freeze), inRastate,
         asItIs, 8},
        {"RastateRzip", rzipped(rastate(freeze)), "RetroArch state, RASTATE, compressed", true,
         rastate(freeze), inRastate, unrzipped, 20},
        {"FreezeRzip", rzipped(freeze, 65536), "RetroArch state, compressed", true, freeze,
         kFreezeWorkRamStart, unrzipped, 20},
    };
}

std::string kindLine(const std::filesystem::path& path, const Kind& kind) {
    return message("The file \"" + pathText(path) + "\" is a " + kind.kindText +
                   (kind.compressed ? "; positions count in its uncompressed stream"
                                    : "; positions count in the file"));
}

class CompanionStateKindsTest : public testing::Test {
protected:
    TempDir dir;
    // Uses dir, which must therefore be declared first.
    const std::filesystem::path cheat = dir.write("game.cht", fiveCodes());
};

TEST_F(CompanionStateKindsTest, ShowStateTellsTheKindAndListsEachCode) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const auto state = dir.write(std::string(kind.name) + ".state", kind.file);
        const auto run = runCompanion(dir, {"--show-state", state, cheat});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, kindLine(state, kind));
        EXPECT_EQ(run.out, listing(kind.workRamStart, false));
    }
}

// The copy, read by zlib's own calls, differs from the state's stream only
// at the codes' bytes, and is of the same kind.
TEST_F(CompanionStateKindsTest, ApplyToWritesTheSameKindChangedOnlyAtTheCodesBytes) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const auto state = dir.write(std::string(kind.name) + ".state", kind.file);
        const auto patched = dir / (std::string(kind.name) + " patched.state");
        const auto apply = runCompanion(dir, {"--apply-to", state, "-o", patched, cheat});
        EXPECT_EQ(apply.status, 0);
        EXPECT_EQ(apply.out, "");
        EXPECT_EQ(apply.err, kindLine(state, kind) +
                                 message("wrote \"" + pathText(patched) +
                                         "\": 3 codes applied, 1 already equal, 1 outside work "
                                         "RAM, 0 positions written twice"));
        EXPECT_TRUE(readBytes(state) == kind.file);
        const auto file = readBytes(patched);
        // Only the header is compared in the packed form. What follows is compared after
        // unpacking, since the same stream can be compressed to different bytes.
        EXPECT_EQ(file.substr(0, kind.headerSize), kind.file.substr(0, kind.headerSize));
        const auto stream = kind.uncompressed(file);
        EXPECT_EQ(stream.size(), kind.stream.size());
        const auto start = kind.workRamStart;
        // The bank 7F code is missing here because its byte already had the value, and the save
        // RAM code because it has no place in the stream.
        EXPECT_EQ(
            changedBytes(kind.stream, stream),
            (ChangedBytes{{start + 0x100, 0x09}, {start + 0x1234, 0x63}, {start + 0x1FFF, 0}}));

        // Showing the copy proves that the program can read what it wrote and finds the four work
        // RAM codes equal.
        const auto show = runCompanion(dir, {"--show-state", patched, cheat});
        EXPECT_EQ(show.status, 0);
        EXPECT_EQ(show.err, kindLine(patched, kind));
        EXPECT_EQ(show.out, listing(kind.workRamStart, true));
    }
}

TEST_F(CompanionStateKindsTest, BadStatesAreRefusedAndNothingIsWritten) {
    const std::string freeze = freezeStream();
    std::string badCrc = gzipped(freeze);
    // The last 8 bytes of gzip data are the checksum and the length, so this inverts a byte of the
    // checksum and leaves the data itself intact.
    badCrc[badCrc.size() - 8] = static_cast<char>(~badCrc[badCrc.size() - 8]);
    std::string totalLies = rzipped(freeze);
    // Byte 12 is the low byte of the total. The stream is 131072 + 153 bytes, so a total raised by
    // one asks chunk 2 for 154 bytes when it holds 153.
    totalLies[12] = static_cast<char>(totalLies[12] + 1);
    const auto tooLong = dir.write("long.000", freeze);
    // Growing the file keeps its valid beginning, so its length is the reason for the refusal: 64
    // MiB is 67108864 bytes, and this is one more.
    std::filesystem::resize_file(tooLong, (std::uintmax_t{64} << 20) + 1);
    const auto notAState = [](const std::filesystem::path& path, const std::string& why) {
        return message("The file \"" + pathText(path) + "\" is not a save state: " + why);
    };
    const auto otherCore = [](const std::filesystem::path& path, const std::string& why) {
        return message("The file \"" + pathText(path) + "\" holds a state of another core: " + why);
    };
    // The files are written while the table is built, before any listing is taken. GzipBomb is
    // small on disk and passes 64 MiB only when inflated, so the limit has to hold for the
    // uncompressed stream too.
    const struct {
        const char* name;
        std::filesystem::path state;
        std::string err;
    } cases[] = {
        {"GzipBadCrc", dir.write("crc.000", badCrc),
         "its gzip data is damaged (incorrect data check)"},
        {"GzipShort", dir.write("short.000", gzipped(freeze).substr(0, 500)),
         "it ends before its gzip data does"},
        {"GzipBomb", dir.write("bomb.000", gzipped(std::string((std::size_t{64} << 20) + 1, 'x'))),
         "its uncompressed stream is over 64 MiB"},
        {"RzipTotalLies", dir.write("total.state", totalLies),
         "its RZIP chunk 2 inflates to 153 bytes, not 154"},
        {"RastateNoMem", dir.write("nomem.state", "RASTATE\x01" + std::string("END \0\0\0\0", 8)),
         "its RASTATE container has no MEM block"},
        {"RastateBlockPastEnd", dir.write("cut.state", rastate(freeze).substr(0, 4000)),
         "its RASTATE block \"MEM \" at byte 24 is 131225 bytes long, past the end"},
        {"NoRamBlock", dir.write("noram.000", freeze.substr(0, 96)),
         "its freeze stream has no RAM block"},
        {"NotABlockHead", dir.write("head.000", "#!s9xsnp:0012\nNAM=000001:x"),
         "its freeze stream has no block head at byte 14"},
        {"TooLong", tooLong,
         "it is 67108865 bytes long, and a state of its kind is read up to 64 MiB"},
        {"AnotherCore", dir.write("gba.state", rzipped(rastate("GBA state"))), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty reason marks the one case that is a proper state but of another core, which has
        // a message of its own.
        const auto err = c.err.empty()
                             ? otherCore(c.state, "its MEM block does not begin with \"#!s9xsnp:\"")
                             : notAState(c.state, c.err);
        const auto names = inputsIn(dir);
        const auto apply = runCompanion(dir, {"--apply-to", c.state, "-o", dir / "new.000", cheat});
        EXPECT_EQ(apply.status, 1);
        EXPECT_EQ(apply.err, err);
        const auto show = runCompanion(dir, {"--show-state", c.state, cheat});
        EXPECT_EQ(show.status, 1);
        EXPECT_EQ(show.out, "");
        EXPECT_EQ(show.err, err);
        // Equal names mean that new.000 was not created and no temporary file stayed.
        EXPECT_EQ(inputsIn(dir), names);
    }
}

} // namespace
} // namespace tmb::test

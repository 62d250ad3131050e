/*
 * Runs one request in two ways and requires the same outcome: through the companion program, on
 * files in a temporary folder, and through the in-memory functions, on the same bytes. Each row of
 * the table holds both forms of the request, as arguments and as a callable, and these must be
 * kept in step by hand. The companion's status, output and standard error are the reference, so a
 * refusal is a case like any other.
 */
#include "CheatEntryBytes.h"
#include "CompanionRun.h"
#include "exchange/ExchangeBuffers.h"
#include "state/StateBuffers.h"
#include "support/TempDir.h"
#include "tests/state/StateBytes.h"
#include "text/EscapedText.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The modes run on bytes in memory (the web page's) give what the companion
// gives for the same files: its output bytes and its standard error.
namespace tmb::test {
namespace {

struct Inputs {
    std::string cheat;
    std::string state;
    std::string list;
};

std::span<const char> bytesOf(const std::string& text) {
    return {text.data(), text.size()};
}

// A null pointer stands for a request without --codes. The text of a parse error is dropped, so
// the table must give lists that parse.
std::optional<CodeSelection> selection(const char* codes) {
    if (codes == nullptr) {
        return std::nullopt;
    }
    std::string error;
    return CodeSelection::parse(codes, error);
}

// The escaping is applied to the message alone, before the line end is added, which therefore
// stays as it is. No messages give an empty string.
std::string standardError(const ModeResult& result) {
    std::string lines;
    for (const auto& text : result.messages) {
        lines += "tallowmerebrook-cli: " + escapeControlCharacters(text) + kTextLineEnd;
    }
    return lines;
}

// The state listing as the companion's standard output carries it: in text
// mode, whose line end is the system's. Exports write their bytes as they are.
std::string asStandardOutput(std::string_view listing) {
    std::string text;
    for (const char c : listing) {
        // Where the system's line end is CR LF, a listing of two lines grows by two bytes; where
        // it is a bare newline, the text comes out unchanged.
        if (c == '\n') {
            text += kTextLineEnd;
        } else {
            text += c;
        }
    }
    return text;
}

// Two records of 28 bytes and 4 bytes left over, 60 in all, so the file holds two codes and no
// third. The second is switched off, and its description mixes bytes above 0x7F, quotes and an
// escape sequence.
std::string twoCodes() {
    return cheatEntryRecord(true, 0x09, 0x7E, 0x0DBE, "Infinite lives") +
           cheatEntryRecord(false, 0x63, 0x7F, 0x1234, "Caf\xE9 \"\x80\"\x1B[2J") + "part";
}

// Codes 1 and 4 set the same address, 7E:0010, to 0x2A and 0x33, so the order in which they are
// taken can show in the result. Code 3 lies at 00:8000, outside the console's work RAM in banks 7E
// and 7F. The first description carries a tab and an escape character.
std::string stateCodes() {
    return cheatCode(0x2A, 0x7E, 0x0010, "Lives\t\x1B]0;x") +
           cheatCode(0x10, 0x7E, 0x0011, "Same") + cheatCode(0x01, 0x00, 0x8000, "ROM") +
           cheatCode(0x33, 0x7E, 0x0010, "Lives again");
}

struct BufferCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    Inputs inputs;
    // The companion's arguments after the file names: "cheat.cht",
    // "state.zst", "list.txt" and the output "out" are written or read in
    // the test's folder.
    std::vector<std::filesystem::path> arguments;
    // Whether the output is the file "out" rather than standard output.
    bool toFile;
    // The same request as a call. The folder serves only to build file names; the contents come
    // from the inputs.
    std::function<ModeResult(const Inputs&, const TempDir&)> run;
};

// The paths go along with the bytes so that messages can name the files as the companion does.
// Without toFile the output is nullopt, for standard output; the exported bytes come back in the
// result either way.
ModeResult exportTo(const Inputs& inputs, const TempDir& dir, ExportFormat format, CodePage page,
                    const char* codes, bool toFile = false) {
    return exportCodesFrom(bytesOf(inputs.cheat), dir / "cheat.cht", format, page, selection(codes),
                           toFile ? std::optional(dir / "out") : std::nullopt);
}

ModeResult importFrom(const Inputs& inputs, const TempDir& dir, CodePage page) {
    return importCodesFrom(inputs.list, dir / "list.txt", dir / "out", page);
}

// The state comes before the cheat file, each followed by its own path. The two pairs have the
// same types, so a swap would compile.
ModeResult showFrom(const Inputs& inputs, const TempDir& dir, const char* codes) {
    return showStateFrom(bytesOf(inputs.state), dir / "state.zst", bytesOf(inputs.cheat),
                         dir / "cheat.cht", selection(codes));
}

ModeResult applyFrom(const Inputs& inputs, const TempDir& dir, const char* codes) {
    return applyToStateFrom(bytesOf(inputs.state), dir / "state.zst", bytesOf(inputs.cheat),
                            dir / "cheat.cht", selection(codes), dir / "out");
}

// snes9x's and RetroArch's states, each of which both modes read in the kind
// it comes in, and damaged ones that they refuse.
std::string gzipWithBadCrc() {
    std::string file = gzipped(freezeStream());
    // A gzip file ends with a 4-byte CRC-32 and a 4-byte length, so the byte 8 from the end is the
    // first of the CRC. Inverting its bits changes it whatever its value, and leaves the
    // compressed data and the length intact.
    file[file.size() - 8] = static_cast<char>(~file[file.size() - 8]);
    return file;
}

std::string tooLongFreezeStream() {
    std::string file = freezeStream();
    // Grows the stream with zero bytes to 67,108,865, one more than 64 MiB. Its beginning stays
    // that of a freeze stream, so its kind can still be told and the length alone is at issue.
    file.resize((std::size_t{64} << 20) + 1);
    return file;
}

// The middle cheat's code, "zz", is not hexadecimal, so it is the one skipped between two good
// ones. The last has no enable line.
const std::string kSnes9xList = "cheat\n  name: One\n  code: 7e0dbe=09\n  enable\n\n"
                                "cheat\n  name: Broken\n  code: zz\n\n"
                                "cheat\n  name: Caf\u00E9\n  code: 7f1234=63\n";
// The count says 2 while the entries are numbered 0, 1 and 5, so the last lies past it. The first
// has a description but an empty code.
const std::string kRetroArchList = "cheats = 2\n\ncheat0_desc = \"Heading\"\ncheat0_code = \"\"\n"
                                   "cheat1_desc = \"Go\"\ncheat1_code = \"7E0DBE09\"\n"
                                   "cheat5_desc = \"Late\"\ncheat5_code = \"7E0DBE01\"\n";

// Built during static initialisation, which runs in the order of definition within a file, so the
// two lists must stay above the table that copies them.
const BufferCase kCases[] = {
    {"ExportParToStandardOutput",
     {twoCodes(), "", ""},
     {"--export", "par", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) {
         return exportTo(in, dir, ExportFormat::Par, kDefaultCodePage, nullptr);
     }},
    {"ExportSnes9xToAFileInCp932",
     {twoCodes(), "", ""},
     {"--export", "snes9x", "--encoding", "cp932", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) {
         // 0xE9 is a lead byte in code page 932, and the space after it cannot complete the pair,
         // so the description holds a malformed character there.
         return exportTo(in, dir, ExportFormat::Snes9x, CodePage::Cp932, nullptr, true);
     }},
    {"ExportRetroArchOfChosenCodes",
     {twoCodes(), "", ""},
     {"--export", "retroarch", "--codes", "2", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) {
         return exportTo(in, dir, ExportFormat::RetroArch, kDefaultCodePage, "2");
     }},
    {"ExportOfAnEmptyFile",
     {"", "", ""},
     {"--export", "par", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) {
         return exportTo(in, dir, ExportFormat::Par, kDefaultCodePage, nullptr);
     }},
    {"ExportOfLessThanARecord",
     {"short", "", ""},
     {"--export", "par", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) {
         // Five bytes are fewer than the 28 of one record, so the file holds no code though it is
         // not empty.
         return exportTo(in, dir, ExportFormat::Par, kDefaultCodePage, nullptr);
     }},
    {"ExportOfACodePastTheFile",
     {twoCodes(), "", ""},
     {"--export", "par", "--codes", "1,3", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) {
         // Code 1 exists and code 3 does not, as the 4 bytes after the second record do not count.
         // The whole request is refused, so code 1 is not written either.
         return exportTo(in, dir, ExportFormat::Par, kDefaultCodePage, "1,3");
     }},
    {"ImportSnes9xWithASkippedCheat",
     {"", "", kSnes9xList},
     {"--import", "list.txt", "-o", "out"},
     true,
     [](const Inputs& in, const TempDir& dir) { return importFrom(in, dir, kDefaultCodePage); }},
    {"ImportRetroArchWithNotesInGbk",
     {"", "", kRetroArchList},
     {"--import", "list.txt", "--encoding", "gbk", "-o", "out"},
     true,
     [](const Inputs& in, const TempDir& dir) { return importFrom(in, dir, CodePage::Gbk); }},
    {"ImportOfNoList",
     {"", "", "just words\n"},
     {"--import", "list.txt", "-o", "out"},
     true,
     [](const Inputs& in, const TempDir& dir) { return importFrom(in, dir, kDefaultCodePage); }},
    {"ShowState",
     {stateCodes(), saveState(), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ShowStateOfChosenCodes",
     {stateCodes(), saveState(0), ""},
     {"--show-state", "state.zst", "--codes", "3-4", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, "3-4"); }},
    {"ShowStateOfNoState",
     {stateCodes(), "not a state", ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ShowStateOfAShortState",
     {stateCodes(), saveState().substr(0, 5000), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToState",
     {stateCodes(), saveState(), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ApplyToStateOfAnEmptyCheatFile",
     {"", saveState(), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ApplyToStateOfACodePastTheFile",
     {stateCodes(), saveState(), ""},
     {"--apply-to", "state.zst", "-o", "out", "--codes", "9", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, "9"); }},
    {"ShowStateOfAFreezeStream",
     {stateCodes(), freezeStream(), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToStateOfAFreezeStream",
     {stateCodes(), freezeStream(), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ShowStateOfAGzipFreezeFile",
     {stateCodes(), gzipped(freezeStream()), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToStateOfAGzipFreezeFile",
     {stateCodes(), gzipped(freezeStream()), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ShowStateOfARastate",
     {stateCodes(), rastate(freezeStream()), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToStateOfARastate",
     {stateCodes(), rastate(freezeStream()), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ShowStateOfAnRzipRastate",
     {stateCodes(), rzipped(rastate(freezeStream())), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToStateOfAnRzipRastate",
     {stateCodes(), rzipped(rastate(freezeStream())), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ShowStateOfAnRzipFreezeStream",
     {stateCodes(), rzipped(freezeStream(), 65536), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToStateOfAnRzipFreezeStream",
     {stateCodes(), rzipped(freezeStream(), 65536), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ShowStateOfADamagedGzipFile",
     {stateCodes(), gzipWithBadCrc(), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
    {"ApplyToStateOfAStateOfAnotherCore",
     {stateCodes(), rzipped(rastate("GBA state")), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ApplyToStateOfARastateWithoutMem",
     {stateCodes(), "RASTATE\x01" + std::string("END \0\0\0\0", 8), ""},
     {"--apply-to", "state.zst", "-o", "out", "cheat.cht"},
     true,
     [](const Inputs& in, const TempDir& dir) { return applyFrom(in, dir, nullptr); }},
    {"ShowStateOfAStateOfItsKindTooLong",
     {stateCodes(), tooLongFreezeStream(), ""},
     {"--show-state", "state.zst", "cheat.cht"},
     false,
     [](const Inputs& in, const TempDir& dir) { return showFrom(in, dir, nullptr); }},
};

class CompanionBufferTest : public testing::TestWithParam<BufferCase> {};

TEST_P(CompanionBufferTest, GivesTheCompanionsBytesAndMessages) {
    const auto& test = GetParam();
    TempDir dir;
    dir.write("cheat.cht", test.inputs.cheat);
    dir.write("state.zst", test.inputs.state);
    dir.write("list.txt", test.inputs.list);
    std::vector<std::filesystem::path> arguments;
    for (const auto& argument : test.arguments) {
        // Only these four names are placed in the folder; options and their values go through as
        // they are. A new file name in the table must be added here, or the companion would get a
        // bare relative path.
        const bool named = argument == "cheat.cht" || argument == "state.zst" ||
                           argument == "list.txt" || argument == "out";
        arguments.push_back(named ? dir / argument : argument);
    }
    const auto companion = runCompanion(dir, arguments);
    const auto result = test.run(test.inputs, dir);

    EXPECT_EQ(result.ok, companion.status == 0);
    EXPECT_EQ(standardError(result), companion.err);
    if (test.toFile) {
        // After a failure there may be no file to read, so the expected bytes are empty. This also
        // requires the in-memory mode to return none when it refuses.
        EXPECT_EQ(result.bytes, companion.status == 0 ? readBytes(dir / "out") : std::string());
    } else {
        // Told by the first argument, so a listing row must begin with --show-state. Converting an
        // export as well would compare the wrong bytes where the line end is not a bare newline.
        const bool listing = test.arguments.front() == "--show-state";
        EXPECT_EQ(listing ? asStandardOutput(result.bytes) : result.bytes,
                  companion.status == 0 ? companion.out : std::string());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CompanionBufferTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb::test

/*
 * Exports one cheat record, with folder, input and output named from kNonAsciiNames, first to a
 * file and then to standard output, in three formats. Both routes must give the same text byte for
 * byte, while the summary on standard error tells where the text went. Each entry of
 * kNonAsciiNames becomes a test of its own with its own folder.
 */
#include "CheatEntryBytes.h"
#include "CompanionRun.h"
#include "support/NonAsciiName.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "text/Message.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

class NonAsciiExportTest : public testing::TestWithParam<NonAsciiName> {
protected:
    TempDir dir;
};

// The text has LF line ends on Windows too, and the description's cp1252
// bytes arrive as UTF-8 through the system's conversion.
TEST_P(NonAsciiExportTest, ExportsACp1252DescriptionFromAndToWideNames) {
    const auto folder = utf8Path(GetParam().folder);
    std::filesystem::create_directory(dir / folder);
    // The record is switched off, so the retroarch text ends in enable = false. The tab comes out
    // as a space, and that makes the one description changed.
    const auto cheat =
        dir.write(folder / utf8Path(GetParam().stem + std::string(".cht")),
                  cheatEntryRecord(false, 0x09, 0x7E, 0x0DBE, "Caf\xE9 \x80 \x93ok\x94\tx"));
    const struct {
        const char* format;
        std::string text;
        std::string counts;
    } cases[] = {
        {"par", "7E0DBE09 : Caf\u00E9 \u20AC \u201Cok\u201D x\n",
         "1 code, 1 description changed, 1 switched-off code written as on"},
        {"snes9x", "cheat\n  name: Caf\u00E9 \u20AC \u201Cok\u201D x\n  code: 7e0dbe=09\n",
         "1 code, 1 description changed"},
        {"retroarch",
         "cheats = 1\n\ncheat0_desc = \"Caf\u00E9 \u20AC \u201Cok\u201D x\"\n"
         "cheat0_code = \"7E0DBE09\"\ncheat0_enable = false\n",
         "1 code, 1 description changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The format serves as the extension, so the three outputs and the .cht input keep
        // separate names in one folder.
        const auto output = dir / folder / utf8Path(GetParam().stem + std::string(".") + c.format);
        const auto toFile = runCompanion(dir, {"--export", c.format, "-o", output, cheat});
        EXPECT_EQ(toFile.status, 0);
        EXPECT_EQ(toFile.err, "tallowmerebrook-cli: wrote \"" + pathText(output) +
                                  "\": " + c.counts + kTextLineEnd);
        EXPECT_EQ(readBytes(output), c.text);

        const auto toStdout = runCompanion(dir, {"--export", c.format, cheat});
        EXPECT_EQ(toStdout.status, 0);
        EXPECT_EQ(toStdout.out, c.text);
        EXPECT_EQ(toStdout.err,
                  "tallowmerebrook-cli: wrote to standard output: " + c.counts + kTextLineEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiExportTest, testing::ValuesIn(kNonAsciiNames),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb::test

/*
 * Checks that a save refuses an output that is the cheat file under another spelling or link, with
 * a message and before any row is selected.
 */
#include "SameFileRefusalTest.h"

#include "SaveReportTest.h"
#include "report/CodeReport.h"
#include "support/ListReportView.h"

namespace tmb::test {

void PrintTo(const SameFileCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(SameFileRefusalTest, NeverReplacesTheCheatFile) {
    const auto& c = GetParam();
    // Needed by the spellings that pass through sub: a POSIX system resolves "sub/.." only when
    // sub exists.
    std::filesystem::create_directory(dir / "sub");
    const auto cheat = dir.write("game.cht", "cheat bytes");
    const auto output = dir / c.outputSpelling;
    if (c.link) {
        std::filesystem::create_symlink(cheat, output);
    }
    if (c.hardLink) {
        // A hard link has a path of its own, so only the identity of the file can show that both
        // are one.
        std::filesystem::create_hard_link(cheat, output);
    }
    ListReportView view;
    view.input = cheat;
    view.output = output;
    view.rows = {kRowA};
    writeCodeReport(view);
    // The message shows the output as it was spelled, not the path it leads to.
    EXPECT_EQ(view.messages, (std::vector<std::string>{
                                 "message Error|critical|The output file \"" + pathText(output) +
                                 "\" is the cheat file itself; choose another output file."}));
    EXPECT_EQ(readBytes(cheat), "cheat bytes");
    EXPECT_TRUE(view.selections.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameFileRefusalTest,
    testing::Values(SameFileCase{"SamePath", "game.cht", false, false},
                    SameFileCase{"DotDotSpelling", "sub/../game.cht", false, false},
                    SameFileCase{"DotSpelling", "./sub/.././game.cht", false, false},
                    SameFileCase{"HardLink", "hard.txt", false, true}),
    [](const auto& info) { return info.param.name; });

} // namespace tmb::test

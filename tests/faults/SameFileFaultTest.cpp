/*
 * Checks that a report is not saved over the cheat file it came from, however the two paths are
 * spelled. Each case may lay links, then names an input and an output that reach the same file.
 * The save must show one message and leave the folder, the rows and the selection as they were.
 */
#include "SameFileFaultTest.h"

#include "faults/FolderSnapshot.h"
#include "report/CodeReport.h"

namespace tmb::test {

void PrintTo(const SameFileCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(SameFileFaultTest, SaveRefusesAndWritesNothing) {
    const auto& c = GetParam();
    // Calling an empty std::function would throw; cases that differ only in dots have no links to
    // make.
    if (c.makeLinks) {
        c.makeLinks(dir.path());
    }
    view.input = dir / c.input;
    view.output = dir / c.output;
    // Taken after the links are made, so that they do not count as changes.
    const auto before = snapshotOf(dir.path());
    EXPECT_NO_THROW(writeCodeReport(view));
    EXPECT_EQ(view.messages,
              std::vector<std::string>{"message Error|critical|The output file \"" +
                                       pathText(view.output) +
                                       "\" is the cheat file itself; choose another output file."});
    EXPECT_EQ(snapshotOf(dir.path()), before);
    EXPECT_EQ(readBytes(cheat), firstCodes());
    EXPECT_EQ(view.rowTexts(), firstRows());
    EXPECT_EQ(view.selected, std::nullopt);
}

// Dots can be resolved from the path text, as games/../games/game.cht becomes games/game.cht. A
// hard link cannot: both names are equal entries for one file, so only the file's identity gives
// it away.
INSTANTIATE_TEST_SUITE_P(
    Portable, SameFileFaultTest,
    testing::Values(
        SameFileCase{"OutputThroughDotDot", {}, "games/game.cht", "games/../games/game.cht"},
        SameFileCase{"InputThroughDotDot", {}, "games/../games/game.cht", "games/game.cht"},
        SameFileCase{
            "BothThroughDifferentDots", {}, "./games/game.cht", "games/./../games/game.cht"},
        SameFileCase{"OutputIsAHardLinkInAnotherFolder",
                     [](const auto& root) {
                         std::filesystem::create_directory(root / "elsewhere");
                         std::filesystem::create_hard_link(root / "games/game.cht",
                                                           root / "elsewhere/game.txt");
                     },
                     "games/game.cht", "elsewhere/game.txt"},
        SameFileCase{"InputIsAHardLink",
                     [](const auto& root) {
                         std::filesystem::create_hard_link(root / "games/game.cht",
                                                           root / "games/copy.cht");
                     },
                     "games/copy.cht", "games/game.cht"}),
    [](const auto& info) { return info.param.name; });

} // namespace tmb::test

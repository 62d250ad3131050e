/*
 * Checks which file a report may overwrite, and how. The save tests fill a view through viewFor,
 * hand it to writeCodeReport, then compare the bytes on disk and, in most cases, the recorded
 * messages. The same-file guard is also called directly, with a table of paths.
 */
#include "SaveReportTest.h"
#include "files/SameFile.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

std::string sameFileRefusal(const std::filesystem::path& output) {
    return "message Error|critical|The output file \"" + pathText(output) +
           "\" is the cheat file itself; choose another output file.";
}

// The list came from game.cht; another cheat file was chosen since, but not
// extracted.
TEST_F(SaveReportTest, NeverReplacesTheCheatFileTheListCameFrom) {
    auto view = viewFor(dir / "game.cht");
    // Only listed still names the output, since input moves on to other.cht; a guard that looked
    // at input alone would overwrite game.cht.
    view.listed = view.input;
    view.input = dir.write("other.cht", "other bytes");
    writeCodeReport(view);
    EXPECT_EQ(view.messages, std::vector<std::string>{sameFileRefusal(dir / "game.cht")});
    EXPECT_EQ(readBytes(dir / "game.cht"), "cheat bytes");
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "other.cht"}));
    EXPECT_TRUE(view.selections.empty());
}

TEST_F(SaveReportTest, SameFileGuardChecksEveryProtectedFile) {
    const auto cheat = dir.write("game.cht", "cheat");
    const auto state = dir.write("game.sav", "state");
    const auto other = dir.write("other.txt", "other");
    // SecondMatches spells its path with a "." so that comparing path text would miss it.
    // MissingOutput expects false although the two paths are equal, as no file is there to lose.
    const struct {
        const char* name;
        std::filesystem::path output;
        std::vector<std::filesystem::path> protectedFiles;
        bool same;
    } cases[] = {
        {"NoProtectedFiles", cheat, {}, false},
        {"EmptyPathsAreSkipped", cheat, {"", ""}, false},
        {"FirstMatches", cheat, {cheat, state}, true},
        {"SecondMatches", state, {cheat, dir / "." / "game.sav"}, true},
        {"NoneMatches", other, {cheat, state, ""}, false},
        {"MissingOutput", dir / "missing.txt", {cheat, dir / "missing.txt"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSameFileAsAny(c.output, c.protectedFiles), c.same);
    }
}

TEST_F(SaveReportTest, HardLinkedReportKeepsItsLinks) {
    const auto output = dir.write("game.txt", "old report");
    std::filesystem::create_hard_link(output, dir / "linked.txt");
    auto view = viewFor(output);
    writeCodeReport(view);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(readBytes(output), expectedReport());
    // Both names read as the new report only when the existing file is written in place; renaming
    // a new file over game.txt would leave the old report under linked.txt.
    EXPECT_EQ(readBytes(dir / "linked.txt"), expectedReport());
#ifndef _WIN32
    // The C++ library on Windows counts every file's links as 1.
    EXPECT_EQ(std::filesystem::hard_link_count(output), 2U);
#endif
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt", "linked.txt"}));
}

TEST_F(SaveReportTest, HardLinkedReportTakesAShorterReportWhole) {
    // An in-place write must also cut the file, or the end of the 10000 old bytes would follow the
    // new report.
    const auto output = dir.write("game.txt", std::string(10000, 'x'));
    std::filesystem::create_hard_link(output, dir / "linked.txt");
    auto view = viewFor(output);
    writeCodeReport(view);
    EXPECT_EQ(readBytes(dir / "linked.txt"), expectedReport());
}

} // namespace
} // namespace tmb::test

/*
 * Checks the text report at two levels: writeReportLines into a string sink for the exact bytes,
 * then writeCodeReport through a ListReportView for what reaches the disk. The view supplies the
 * rows and records selections and messages, so a test reads the walk over the rows, or a refusal,
 * from it after the call. The saving tests also list their folder, which holds game.cht from the
 * start: a name beyond that and the report would be a leftover of the save.
 */
#include "report/CodeReport.h"

#include "SaveReportTest.h"
#include "support/ListReportView.h"
#include "support/ReportText.h"
#include "support/StringSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tmb::test {
namespace {

std::string reportLines(ListReportView& view) {
    StringSink sink;
    writeReportLines(view, sink);
    return sink.text;
}

TEST(ReportLinesTest, HeaderThenNumberedRowsEachEndedByCrLf) {
    ListReportView view;
    view.rows = {kRowA, kRowB, kRowC};
    EXPECT_EQ(reportLines(view), reportHeader() + "001  " + kRowA + "\r\n" + "002  " + kRowB +
                                     "\r\n" + "003  " + kRowC + "\r\n");
    EXPECT_EQ(view.selections, (std::vector<std::size_t>{0, 1, 2}));
}

TEST(ReportLinesTest, EmptyListGivesTheHeaderOnly) {
    ListReportView view;
    EXPECT_EQ(reportLines(view), reportHeader());
    EXPECT_TRUE(view.selections.empty());
}

TEST(ReportLinesTest, HeaderCaptionsStandOverTheFieldsOfACodeLine) {
    ListReportView view;
    view.rows = {kRowA};
    std::vector<std::string> lines;
    const std::string bytes = reportLines(view);
    // Splits at CR LF and drops whatever follows the last one. Six header lines and one row give
    // seven lines, with the captions at index 4 and the row at index 6.
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 7u);
    const std::string& captions = lines[4];
    const std::string& code = lines[6];
    EXPECT_EQ(captions.find("Description"), 5u);
    EXPECT_EQ(code.find("Infinite lives"), 5u);
    EXPECT_EQ(captions.find("Decimal"), 27u);
    EXPECT_EQ(code.find("3092"), 27u);
    EXPECT_EQ(captions.find("Hex"), 38u);
    EXPECT_EQ(code.find("0C14"), 38u);
}

TEST(ReportLinesTest, NumbersKeepThreeDigitsAtLeastAndGrowPast999) {
    ListReportView view;
    view.rows.assign(1001, kRowA);
    const auto bytes = reportLines(view);
    // The CR LF in front ties a match to the start of a line; without it "001" would also be found
    // inside line "1001".
    for (const std::string number : {"001", "010", "099", "100", "999", "1000", "1001"}) {
        EXPECT_NE(bytes.find("\r\n" + number + "  " + kRowA + "\r\n"), std::string::npos) << number;
    }
    EXPECT_EQ(bytes.size(), reportHeader().size() + 999 * 50 + 2 * 51);
}

TEST_F(SaveReportTest, WritesTheReportAndSelectsTheFirstRow) {
    auto view = viewFor(dir / "game.txt");
    writeCodeReport(view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(dir / "game.txt"), expectedReport());
    // Row 0 comes twice: a finished save goes back to the first row after its walk.
    EXPECT_EQ(view.selections, (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
}

TEST_F(SaveReportTest, EmptyListWritesHeaderAndSelectsNothing) {
    auto view = viewFor(dir / "game.txt");
    view.rows.clear();
    writeCodeReport(view);
    EXPECT_EQ(readBytes(dir / "game.txt"), reportHeader());
    EXPECT_TRUE(view.selections.empty());
}

TEST_F(SaveReportTest, EmptyOutputPathIsRefused) {
    auto view = viewFor("");
    writeCodeReport(view);
    EXPECT_EQ(view.messages, (std::vector<std::string>{"message Wendlarn|none|No output file."}));
    EXPECT_TRUE(view.selections.empty());
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht"}));
}

TEST_F(SaveReportTest, SavingTwiceReplacesTheFirstReportWhole) {
    // Far longer than either report, so a save that did not cut the file would leave x bytes at
    // its end.
    const auto output = dir.write("game.txt", std::string(10000, 'x'));
    auto view = viewFor(output);
    writeCodeReport(view);
    view.rows = {kRowC};
    writeCodeReport(view);
    EXPECT_EQ(readBytes(output), reportHeader() + "001  " + kRowC + "\r\n");
}

} // namespace
} // namespace tmb::test

/*
 * Checks the report made straight from runs of raw records against the one made row by row.
 * SplitRuns cuts a string of generated records into runs of chosen lengths, writeRecordLines turns
 * them into text, and definedRows with reportOf builds the expected text from the same records.
 * The same source then goes through writeCodeReport, to show that this way of saving leaves the
 * view's rows alone and refuses the same outputs as the row save.
 */
#include "SaveReportTest.h"
#include "extract/DefinedCodeRow.h"
#include "report/CodeReport.h"
#include "support/CheatBytes.h"
#include "support/ListReportView.h"
#include "support/ReportText.h"
#include "support/StringSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace tmb::test {
namespace {

// Runs of records split where the test says; throws in place of the run
// after the last when failAtEnd is set.
class SplitRuns final : public RecordRuns {
public:
    // Copies the records into its own strings, so a temporary may be passed. The counts are in
    // records and should add up to what the string holds.
    SplitRuns(const std::string& records, const std::vector<std::size_t>& runRecords,
              bool failAtEnd = false)
        : failAtEnd_(failAtEnd) {
        std::size_t at = 0;
        for (const std::size_t count : runRecords) {
            runs_.push_back(records.substr(at, count * kRecordSize));
            at += count * kRecordSize;
        }
    }

    // An empty span means the end, so a count of 0 would end the report early. The spans point
    // into runs_, which does not change after construction, and stay valid as long as the object.
    std::span<const char> nextRun() override {
        if (next_ == runs_.size()) {
            if (failAtEnd_) {
                throw std::runtime_error("read failure");
            }
            return {};
        }
        return runs_[next_++];
    }

private:
    std::vector<std::string> runs_;
    std::size_t next_ = 0;
    bool failAtEnd_;
};

// Records whose rows change in every field from one to the next.
std::string recordsOf(std::size_t count) {
    std::string records;
    for (std::size_t i = 0; i < count; ++i) {
        // The number wraps at 16 bits: i = 2 gives 81006 - 65536 = 15470. Names run from 0 to 18
        // letters, so rows with no name come up too.
        records += cheatRecord(static_cast<std::uint16_t>(i * 40503),
                               std::string(i % 19, static_cast<char>('A' + i % 26)));
    }
    return records;
}

std::vector<std::string> definedRows(const std::string& records) {
    std::vector<std::string> rows;
    // Steps by whole records; a shorter rest at the end gives no row.
    for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize) {
        rows.push_back(
            definedCodeRow(std::span<const char, kRecordSize>(records.data() + at, kRecordSize)));
    }
    return rows;
}

// Runs of one record, runs longer than the line buffer holds, and an empty
// file's report.
TEST(RecordRunsReportTest, LinesEqualTheRowByRowReport) {
    // The last case has 72,450 records, so its line numbers also grow from three digits to five.
    struct Case {
        const char* name;
        std::vector<std::size_t> runRecords;
    } cases[] = {
        {"NoRecords", {}},
        {"OneRecord", {1}},
        {"RunsOfOne", {1, 1, 1, 1}},
        {"RunsAcrossTheLineBuffer", {37449, 1, 15000, 20000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t count = 0;
        for (const std::size_t records : c.runRecords) {
            count += records;
        }
        const std::string records = recordsOf(count);
        SplitRuns runs(records, c.runRecords);
        StringSink sink;
        writeRecordLines(runs, sink);
        EXPECT_EQ(sink.text, reportOf(definedRows(records)));
    }
}

TEST(RecordRunsReportTest, FailureGivesTheSinkTheLinesBeforeIt) {
    const std::string records = recordsOf(30000);
    SplitRuns runs(records, {20000, 10000}, true);
    StringSink sink;
    // The source throws on the third call, after both runs were handed out, so lines still held
    // back at that moment must reach the sink before the exception leaves.
    EXPECT_THROW(writeRecordLines(runs, sink), std::runtime_error);
    EXPECT_EQ(sink.text, reportOf(definedRows(records)));
}

TEST_F(SaveReportTest, RecordRunsSaveWithoutReadingOrSelectingRows) {
    const std::string records = recordsOf(3);
    // This view has rows of its own that differ from the records, so a save that read them would
    // show in the file.
    auto view = viewFor(dir / "game.txt");
    SplitRuns runs(records, {2, 1});
    writeCodeReport(view, runs);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(readBytes(dir / "game.txt"), reportOf(definedRows(records)));
    EXPECT_TRUE(view.selections.empty());
}

TEST_F(SaveReportTest, RecordRunsSaveRefusesWhatTheRowSaveRefuses) {
    // An empty message stands for a text that depends on the folder's path; that case is compared
    // with the row save alone.
    struct Case {
        const char* name;
        bool sameAsInput;
        std::string message;
    } cases[] = {
        {"EmptyOutputPath", false, "message Wendlarn|none|No output file."},
        {"TheCheatFile", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rowView = viewFor(c.sameAsInput ? dir / "game.cht" : "");
        // Copied before either save, so both views start with the same output and no messages.
        auto runView = rowView;
        writeCodeReport(rowView);
        SplitRuns runs(recordsOf(2), {2});
        writeCodeReport(runView, runs);
        // Fatal, because messages[0] is read below.
        ASSERT_EQ(runView.messages.size(), 1u);
        EXPECT_EQ(runView.messages, rowView.messages);
        if (!c.message.empty()) {
            EXPECT_EQ(runView.messages[0], c.message);
        }
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht"}));
    }
}

} // namespace
} // namespace tmb::test

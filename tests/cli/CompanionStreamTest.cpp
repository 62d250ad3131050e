/*
 * Drives CompanionView directly, without starting the program, over a cheat file that takes
 * several chunks to read. Each test goes through both write paths, row by row and by runs of
 * records, and holds them to the same result. Expected text is built from the bytes in memory,
 * independently of the view. Two tests shorten the file between open() and writing, to show what
 * reaches a sink and what happens to an existing report when reading fails halfway.
 */
#include "cli/CheatFileReadFailure.h"
#include "cli/CompanionView.h"
#include "extract/DefinedCodeRow.h"
#include "report/CodeReport.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/StringSink.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb::test {
namespace {

// More records than one chunk holds, each telling by its code word.
constexpr std::size_t kRecords = 80000;
// With 28-byte records this is 524288 / 28 = 18724 whole records, so 80000 records fill four
// chunks and part of a fifth.
constexpr std::size_t kChunkRecords = (std::size_t{512} << 10) / kRecordSize;

std::string cheatBytes(std::size_t records) {
    std::string bytes;
    for (std::size_t i = 0; i < records; ++i) {
        // The cast wraps at 65536, so record 65536 has the code word of record 0; the number in
        // the description still tells them apart.
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "Code " + std::to_string(i));
    }
    return bytes;
}

// The bytes must hold at least this many whole records, since the spans are made without a bounds
// check.
std::vector<std::string> rowsOf(const std::string& bytes, std::size_t records) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < records; ++i) {
        rows.push_back(definedCodeRow(
            std::span<const char, kRecordSize>(bytes.data() + i * kRecordSize, kRecordSize)));
    }
    return rows;
}

// The writer's two ways through the view: row by row, as for a terminal,
// and whole chunks as runs of records.
struct WritePath {
    const char* name;
    void (*writeLines)(CompanionView& view, ByteSink& sink);
    void (*save)(CompanionView& view);
};

// The lambdas capture nothing and so convert to plain function pointers. In the second path the
// view is passed twice to writeCodeReport, which selects the overload that takes two arguments.
const WritePath kWritePaths[] = {
    {"RowByRow", [](CompanionView& view, ByteSink& sink) { writeReportLines(view, sink); },
     [](CompanionView& view) { writeCodeReport(view); }},
    {"RecordRuns", [](CompanionView& view, ByteSink& sink) { writeRecordLines(view, sink); },
     [](CompanionView& view) { writeCodeReport(view, view); }},
};

TEST(CompanionStreamTest, StreamsEveryChunkAndIgnoresAPartialRecord) {
    const TempDir dir;
    const std::string bytes = cheatBytes(kRecords);
    const auto cheat = dir.write("game.cht", bytes + "tail");
    for (const auto& path : kWritePaths) {
        SCOPED_TRACE(path.name);
        CompanionView view(cheat, "");
        ASSERT_TRUE(view.open());
        EXPECT_EQ(view.rowCount(), kRecords);
        StringSink sink;
        path.writeLines(view, sink);
        EXPECT_EQ(sink.text, reportOf(rowsOf(bytes, kRecords)));
        EXPECT_FALSE(view.failed());
    }
}

// The count is taken from the length when the file is opened; a file that
// then shrinks fails in the second chunk.
TEST(CompanionStreamTest, ShrinkingFileGivesTheLinesBeforeTheFailureToTheSink) {
    for (const auto& path : kWritePaths) {
        SCOPED_TRACE(path.name);
        // A fresh folder for each path, because the test shortens the cheat file.
        const TempDir dir;
        const std::string bytes = cheatBytes(kRecords);
        const auto cheat = dir.write("game.cht", bytes);
        CompanionView view(cheat, "");
        ASSERT_TRUE(view.open());
        // Leaves ten whole records in the second chunk, so the failure comes from a chunk that is
        // partly there.
        std::filesystem::resize_file(cheat, (kChunkRecords + 10) * kRecordSize);
        StringSink sink;
        testing::internal::CaptureStderr();
        EXPECT_THROW(path.writeLines(view, sink), CheatFileReadFailure);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tallowmerebrook-cli: The file \"" + pathText(cheat) +
                      "\" could not be read: it became shorter while it was read\n");
        // The ten records still readable in the second chunk are not passed on; the sink ends
        // exactly at the first chunk's last row.
        EXPECT_EQ(sink.text, reportOf(rowsOf(bytes, kChunkRecords)));
    }
}

TEST(CompanionStreamTest, ShrinkingFileLeavesTheSafeSaveAsItWas) {
    for (const auto& path : kWritePaths) {
        SCOPED_TRACE(path.name);
        const TempDir dir;
        const auto cheat = dir.write("game.cht", cheatBytes(kRecords));
        const auto report = dir.write("game.txt", "earlier report");
        CompanionView view(cheat, report);
        ASSERT_TRUE(view.open());
        std::filesystem::resize_file(cheat, (kChunkRecords + 10) * kRecordSize);
        testing::internal::CaptureStderr();
        EXPECT_THROW(path.save(view), CheatFileReadFailure);
        // The text is dropped, but the call is needed: it ends the capture, and GoogleTest allows
        // just one at a time, so the next round could not start its own.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(readBytes(report), "earlier report");
        // Beyond the untouched report, no temporary file may remain after the exception.
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"game.cht", "game.txt"}));
    }
}

} // namespace
} // namespace tmb::test

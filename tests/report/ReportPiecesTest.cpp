/*
 * Checks that a report taken in pieces joins to the same bytes as the report written in one go.
 * OneRun feeds all whole records to writeRecordLines for the expected text, while joinedPieces
 * draws from ReportPieces until it runs dry. A last test compares with text spelled out by hand,
 * so that the two ways cannot agree on a wrong report.
 */
#include "extract/CheatRecord.h"
#include "report/ReportLines.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/StringSink.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <utility>

namespace tmb {
namespace {

class OneRun final : public RecordRuns {
public:
    explicit OneRun(std::span<const char> records) : records_(records) {}
    // Hands out everything once and leaves an empty span behind, which the next call returns as
    // the end.
    std::span<const char> nextRun() override { return std::exchange(records_, {}); }

private:
    std::span<const char> records_;
};

std::string wholeReport(std::span<const char> records) {
    // Division and multiplication round down to whole records, since ReportPieces gets the uncut
    // bytes and must ignore the rest itself.
    OneRun run(records.first(records.size() / kRecordSize * kRecordSize));
    test::StringSink sink;
    writeRecordLines(run, sink);
    return sink.text;
}

// Every piece taken at most size bytes, joined; each piece must be as large
// as asked for but the last.
std::string joinedPieces(ReportPieces& pieces, std::size_t size) {
    std::string joined;
    // An empty piece is the end, so size must be above 0.
    for (auto piece = pieces.next(size); !piece.empty(); piece = pieces.next(size)) {
        EXPECT_LE(piece.size(), size);
        joined += piece;
    }
    return joined;
}

TEST(ReportPiecesTest, JoinToTheReportOfTheRecordsInPiecesOfAnySize) {
    std::string records;
    for (unsigned i = 0; i < 1200; ++i) {
        // The highest number, 1199 * 53 = 63547, still fits 16 bits.
        records +=
            test::cheatRecord(static_cast<std::uint16_t>(i * 53), "Code " + std::to_string(i));
    }
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"no records", ""},
        {"a part of a record", records.substr(0, 27)},
        {"one record and a part", records.substr(0, 40)},
        {"1200 records past line 999", records},
    };
    for (const auto& file : files) {
        const std::span<const char> bytes(file.bytes.data(), file.bytes.size());
        const std::string expected = wholeReport(bytes);
        // Sizes below a line's 50 bytes break lines at shifting places; the largest takes the
        // whole report at once.
        for (const std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{45},
                                       std::size_t{4096}, std::size_t{1} << 20}) {
            SCOPED_TRACE(std::string(file.name) + ", pieces of " + std::to_string(size));
            ReportPieces pieces(bytes);
            EXPECT_EQ(joinedPieces(pieces, size), expected);
            pieces.restart();
            EXPECT_EQ(joinedPieces(pieces, size), expected);
        }
    }
}

TEST(ReportPiecesTest, GiveTheHeaderAndNumberedLines) {
    const std::string records = test::cheatRecord(0x0102, "Lives") + test::cheatRecord(0, "");
    ReportPieces pieces(std::span<const char>(records.data(), records.size()));
    // The printed number is 3091 above the record's: 0x0102 is 258, giving 3349 or 0D15. An empty
    // name prints as N/A.
    EXPECT_EQ(joinedPieces(pieces, 100),
              test::reportOf({"Lives                 3349       0D15      ",
                              "N/A                   3091       0C13      "}));
}

} // namespace
} // namespace tmb

/*
 * Checks how CheatFile hands out a file in pieces: open it, then call readPiece until piece() is
 * empty. Pieces of two records keep the files small while still giving full, short and partial
 * pieces. The tests cover reading to the end, stopping after a number of records, and a file that
 * shrinks between two reads.
 */
#include "extract/CheatFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb {
namespace {

// 56 bytes, two records of 28.
constexpr std::size_t kPieceSize = 2 * kRecordSize;

struct PiecesCase {
    const char* name;
    std::size_t size;
    // The expected piece sizes in order, without the empty piece that ends the reading.
    std::vector<std::size_t> pieces;
};

class CheatFilePiecesTest : public testing::TestWithParam<PiecesCase> {};

// Every piece is read into one buffer: in file order, whole records but the
// last, which keeps the partial record, and then nothing.
TEST_P(CheatFilePiecesTest, ReadsTheLengthInPiecesThroughOneBuffer) {
    std::string bytes;
    for (std::size_t at = 0; at < GetParam().size; ++at) {
        // The 26 letters do not divide the 56-byte piece: the second piece starts with 'e', so a
        // piece that is repeated or out of place changes the text.
        bytes += static_cast<char>('a' + at % 26);
    }
    // Declared before file and so destroyed after it, when the file object is already gone.
    const test::TempDir dir;
    CheatFile file(dir.write("game.cht", bytes), kPieceSize);
    ASSERT_EQ(file.open(), std::nullopt);
    EXPECT_EQ(file.size(), bytes.size());
    std::string read;
    std::vector<std::size_t> pieces;
    const char* buffer = nullptr;
    for (;;) {
        ASSERT_EQ(file.readPiece(), std::nullopt);
        // The end of the file is an empty piece, not a failure. An empty file gives one on the
        // first read.
        if (file.piece().empty()) {
            break;
        }
        if (buffer == nullptr) {
            buffer = file.piece().data();
        }
        EXPECT_EQ(file.piece().data(), buffer);
        pieces.push_back(file.piece().size());
        // Copied before the next readPiece, which fills the same buffer again.
        read.append(file.piece().data(), file.piece().size());
    }
    EXPECT_EQ(pieces, GetParam().pieces);
    EXPECT_EQ(read, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CheatFilePiecesTest,
    testing::Values(PiecesCase{"Empty", 0, {}}, PiecesCase{"PartialRecord", 27, {27}},
                    PiecesCase{"OnePiece", 56, {56}}, PiecesCase{"PieceAndARecord", 84, {56, 28}},
                    PiecesCase{"PiecesAndAPartialRecord", 3 * 56 + 13, {56, 56, 56, 13}},
                    PiecesCase{"PieceAndAPartialRecord", 56 + 1, {56, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading that stops after a number of records leaves out what follows them,
// the partial record too; a number beyond the file reads it all.
TEST(CheatFileTest, StopsAfterTheRecordsAskedFor) {
    // The file has 153 bytes, five records and 13 bytes more. Three records are 84 bytes, read as
    // 56 and 28; a limit of six leaves the last piece at 41, one record and the partial one.
    const struct {
        const char* name;
        std::uint64_t records;
        std::vector<std::size_t> pieces;
    } cases[] = {
        {"None", 0, {}},
        {"WithinTheFirstPiece", 1, {28}},
        {"AcrossPieces", 3, {56, 28}},
        {"EveryWholeRecord", 5, {56, 56, 28}},
        {"BeyondTheFile", 6, {56, 56, 41}},
    };
    std::string bytes;
    for (std::size_t at = 0; at < 5 * kRecordSize + 13; ++at) {
        bytes += static_cast<char>('a' + at % 26);
    }
    const test::TempDir dir;
    const auto path = dir.write("game.cht", bytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheatFile file(path, kPieceSize);
        ASSERT_EQ(file.openToStream(), std::nullopt);
        // Set after opening and before the first read. With 0 the first piece is already empty.
        file.stopAfterRecords(c.records);
        std::vector<std::size_t> pieces;
        std::string read;
        for (;;) {
            ASSERT_EQ(file.readPiece(), std::nullopt);
            if (file.piece().empty()) {
                break;
            }
            pieces.push_back(file.piece().size());
            read.append(file.piece().data(), file.piece().size());
        }
        EXPECT_EQ(pieces, c.pieces);
        // Compares only as much as was read; the piece sizes above already settle how much that
        // must be.
        EXPECT_EQ(read, bytes.substr(0, read.size()));
    }
}

TEST(CheatFileTest, FileThatShrinksFailsInThePieceItNoLongerFills) {
    const test::TempDir dir;
    const auto path = dir.write("game.cht", std::string(5 * kRecordSize, 'x'));
    CheatFile file(path, kPieceSize);
    ASSERT_EQ(file.open(), std::nullopt);
    ASSERT_EQ(file.readPiece(), std::nullopt);
    EXPECT_EQ(file.piece().size(), kPieceSize);
    // The file had 140 bytes when it was opened and keeps 84. After the first piece 28 bytes
    // remain where 56 are due, so the second read fails and does not hand out the one whole record
    // that is still there.
    std::filesystem::resize_file(path, 3 * kRecordSize);
    const auto failure = file.readPiece();
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->text, "The file \"" + pathText(path) +
                                 "\" could not be read: it became shorter while it was read");
    // A failed read must not leave the previous piece in view.
    EXPECT_TRUE(file.piece().empty());
}

} // namespace
} // namespace tmb

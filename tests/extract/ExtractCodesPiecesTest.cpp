#include "DefinedCodeRow.h"
#include "extract/CheatFile.h"
#include "extract/ExtractCodes.h"
#include "support/CheatBytes.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tmb {
namespace {

class RowsView final : public CodeView {
public:
    void setCountText(std::string_view text) override { count = text; }
    void clearCodes() override { rows.clear(); }
    void appendCodeRow(std::string_view row) override { rows.emplace_back(row); }
    void showMessage(const Message& message) override { messages.push_back(message.text); }

    std::string count;
    std::vector<std::string> rows;
    std::vector<std::string> messages;
};

// The file is read in pieces of whole records and each piece freed once
// listed: rows at the pieces' edges must come out in order and whole.
TEST(ExtractCodesPiecesTest, RowsAcrossPiecesComeOutInFileOrder) {
    const std::size_t perPiece = kCheatFilePieceSize / kRecordSize;
    for (const std::size_t records : {perPiece, perPiece + 1, 2 * perPiece + 3}) {
        SCOPED_TRACE(records);
        std::string bytes;
        for (std::size_t i = 0; i < records; ++i) {
            bytes +=
                test::cheatRecord(static_cast<std::uint16_t>(i * 7919), "Row " + std::to_string(i));
        }
        const test::TempDir dir;
        RowsView view;
        extractCodes(dir.write("game.cht", bytes + "partial"), view);
        EXPECT_EQ(view.messages, std::vector<std::string>{});
        EXPECT_EQ(view.count, std::to_string(records));
        ASSERT_EQ(view.rows.size(), records);
        for (std::size_t i = 0; i < records; ++i) {
            ASSERT_EQ(view.rows[i], test::definedCodeRow(std::span<const char, kRecordSize>(
                                        bytes.data() + i * kRecordSize, kRecordSize)))
                << "row " << i;
        }
    }
}

// The file is streamed: a piece that can no longer be read ends the list
// the earlier pieces began, with the message, after the count and the clear.
TEST(ExtractCodesPiecesTest, FailureInALaterPieceComesAfterTheRowsReadSoFar) {
    const std::size_t perPiece = kCheatFilePieceSize / kRecordSize;
    std::string bytes;
    for (std::size_t i = 0; i < 2 * perPiece; ++i) {
        bytes += test::cheatRecord(static_cast<std::uint16_t>(i), "Row " + std::to_string(i));
    }
    const test::TempDir dir;
    const auto file = dir.write("game.cht", bytes);
    test::RecordingView view;
    extractCodes(file, view, [&] { std::filesystem::resize_file(file, kCheatFilePieceSize + 1); });
    ASSERT_EQ(view.operations.size(), perPiece + 3);
    EXPECT_EQ(view.operations[0], "count " + std::to_string(2 * perPiece));
    EXPECT_EQ(view.operations[1], "clear");
    for (std::size_t i = 0; i < perPiece; ++i) {
        ASSERT_EQ(view.operations[2 + i],
                  "row " + test::definedCodeRow(std::span<const char, kRecordSize>(
                               bytes.data() + i * kRecordSize, kRecordSize)))
            << "row " << i;
    }
    EXPECT_EQ(view.operations.back(),
              "message Error|critical|The file \"" + pathText(file) +
                  "\" could not be read: it became shorter while it was read");
}

} // namespace
} // namespace tmb

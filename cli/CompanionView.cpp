/*
 * Feeds the report writer from a cheat file read once from front to back. chunkFirstRow_ and
 * chunkRows_ say which rows the current piece holds, and selectedRowText and nextRun both move
 * them on through readChunkWith, so a run uses one way or the other. Nothing can be read before
 * open has succeeded.
 */
#include "CompanionView.h"

#include "CheatFileReadFailure.h"
#include "extract/ExtractCodes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace tmb {

CompanionView::CompanionView(std::filesystem::path cheatFile, std::filesystem::path report)
    : cheatFile_(std::move(cheatFile)), report_(std::move(report)), file_(cheatFile_) {}

bool CompanionView::open() {
    if (const auto message = file_.openToStream()) {
        showMessage(*message);
        return false;
    }
    if (file_.size() == 0) {
        showMessage(emptyFileMessage());
        return false;
    }
    // A file shorter than one record is not refused here: it opens with no rows.
    rows_ = static_cast<std::size_t>(file_.size() / kRecordSize);
    file_.stopAfterRecords(rows_);
    return true;
}

std::string_view CompanionView::selectedRowText() const {
    if (selected_ < chunkFirstRow_ || selected_ >= chunkFirstRow_ + chunkRows_) {
        readChunkWith(selected_);
    }
    // The view returned points into row_ or escapedRow_, which the next call overwrites.
    const char* const record = file_.piece().data() + (selected_ - chunkFirstRow_) * kRecordSize;
    writeCodeRow(std::span<const char, kRecordSize>(record, kRecordSize), row_.data());
    const std::string_view row(row_.data(), row_.size());
    if (!terminal_) {
        return row;
    }
    escapedRow_.clear();
    appendForTerminal(escapedRow_, row, *terminal_);
    return escapedRow_;
}

std::span<const char> CompanionView::nextRun() {
    const std::size_t row = chunkFirstRow_ + chunkRows_;
    if (row >= rows_) {
        return {};
    }
    readChunkWith(row);
    return file_.piece();
}

void CompanionView::readChunkWith(std::size_t row) const {
    // Only the row just after the held chunk can be read: with 50 rows held from row 100, that is
    // row 150. Both fields start at 0, which lets row 0 in first.
    if (row != chunkFirstRow_ + chunkRows_ || row >= rows_) {
        throw std::logic_error("the companion reads the rows in order");
    }
    if (const auto message = file_.readPiece()) {
        printMessage(message->text);
        throw CheatFileReadFailure(message->text);
    }
    chunkFirstRow_ = row;
    chunkRows_ = file_.piece().size() / kRecordSize;
}

void CompanionView::showMessage(const Message& message) {
    printMessage(message.text);
    failed_ = true;
}

} // namespace tmb

#include "WindowCodeView.h"

#include <utility>

namespace tmb {

WindowCodeView::WindowCodeView(CountLabel& lblFound, CodeListModel& codes,
                               MessagePresenter& messages)
    : lblFound_(lblFound), codes_(codes), messages_(messages) {}

void WindowCodeView::setCountText(std::string_view text) {
    countText_ = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void WindowCodeView::clearCodes() {
    rows_.emplace();
}

void WindowCodeView::appendCodeRow(std::string_view row) {
    // The core clears before its first row; should it not, the rows still
    // form a new list rather than grow the one shown.
    if (!rows_) {
        rows_.emplace();
    }
    rows_->append(row);
}

void WindowCodeView::showMessage(const Message& message) {
    messages_.show(message);
}

void WindowCodeView::showResult() {
    if (countText_) {
        lblFound_.showCount(*countText_);
    }
    if (rows_) {
        codes_.replaceRows(std::move(*rows_));
        rows_.reset();
    }
}

} // namespace tmb

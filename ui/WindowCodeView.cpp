#include "WindowCodeView.h"

namespace tmb {

WindowCodeView::WindowCodeView(CountLabel& lblFound, CodeListModel& codes,
                               MessagePresenter& messages)
    : lblFound_(lblFound), codes_(codes), messages_(messages) {}

WindowCodeView::~WindowCodeView() {
    // Still refilling here means the extraction failed part way.
    if (refilling_) {
        dropRefill();
    }
}

void WindowCodeView::setCountText(std::string_view text) {
    countText_ = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void WindowCodeView::clearCodes() {
    startRefill();
}

void WindowCodeView::appendCodeRow(std::string_view row) {
    // The core clears before its first row; should it not, the rows still
    // form a new list rather than grow the one shown.
    startRefill();
    codes_.appendRow(row);
}

void WindowCodeView::appendCodeRowOf(std::span<const char, kRecordSize> record) {
    startRefill();
    codes_.appendRowOf(record);
}

void WindowCodeView::showMessage(const Message& message) {
    // A message once the list was cleared means the file failed part way.
    if (refilling_) {
        dropRefill();
    }
    messages_.show(message);
}

void WindowCodeView::showResult() {
    if (countText_) {
        lblFound_.showCount(*countText_);
    }
    if (refilling_) {
        codes_.endRefill(true);
        refilling_ = false;
        listReplaced_ = true;
    }
}

void WindowCodeView::dropRefill() {
    codes_.endRefill(false);
    lblFound_.showCount(QString());
    countText_.reset();
    refilling_ = false;
}

void WindowCodeView::startRefill() {
    if (!refilling_) {
        codes_.beginRefill();
        refilling_ = true;
    }
}

} // namespace tmb

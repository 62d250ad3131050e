#include "WindowCodeView.h"

namespace tmb {

WindowCodeView::WindowCodeView(QLabel& lblFound, CodeListModel& codes, MessagePresenter& messages)
    : lblFound_(lblFound), codes_(codes), messages_(messages) {}

WindowCodeView::~WindowCodeView() {
    if (replacing_) {
        codes_.endReplacing();
    }
}

void WindowCodeView::setCountText(std::string_view text) {
    lblFound_.setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void WindowCodeView::clearCodes() {
    if (replacing_) {
        codes_.endReplacing();
    }
    codes_.beginReplacing();
    replacing_ = true;
}

void WindowCodeView::appendCodeRow(std::string_view row) {
    codes_.appendRow(row);
}

void WindowCodeView::showMessage(const Message& message) {
    messages_.show(message);
}

} // namespace tmb

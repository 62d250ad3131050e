#pragma once

#include "CodeListModel.h"
#include "MessagePresenter.h"
#include "extract/CodeView.h"

#include <QLabel>

namespace tmb {

// Binds extractCodes to the window for one extraction: the count goes to
// lblFound, the rows to lstCodes' model and messages to the message box.
// Clearing the codes begins one model reset that ends when this view goes
// away, however the extraction ended, so the list lays out once.
class WindowCodeView final : public CodeView {
public:
    WindowCodeView(QLabel& lblFound, CodeListModel& codes, MessagePresenter& messages);
    WindowCodeView(const WindowCodeView&) = delete;
    WindowCodeView& operator=(const WindowCodeView&) = delete;
    ~WindowCodeView() override;

    void setCountText(std::string_view text) override;
    void clearCodes() override;
    void appendCodeRow(std::string_view row) override;
    void showMessage(const Message& message) override;

private:
    QLabel& lblFound_;
    CodeListModel& codes_;
    MessagePresenter& messages_;
    bool replacing_ = false;
};

} // namespace tmb

#pragma once

#include "CodeListModel.h"
#include "CountLabel.h"
#include "MessagePresenter.h"
#include "extract/CodeView.h"

#include <QString>
#include <optional>

namespace tmb {

// Binds extractCodes to the window for one extraction: the count goes to
// lblFound, the rows to lstCodes' model and messages to the message box. The
// rows fill the model inside one reset, and the count is shown once the
// extraction has returned; one that fails half way (out of memory, or a read
// error after the list was cleared) leaves an empty list and no count, never
// a partial list that Save would write as if it were complete.
class WindowCodeView final : public CodeView {
public:
    WindowCodeView(CountLabel& lblFound, CodeListModel& codes, MessagePresenter& messages);
    WindowCodeView(const WindowCodeView&) = delete;
    WindowCodeView& operator=(const WindowCodeView&) = delete;
    ~WindowCodeView() override;

    void setCountText(std::string_view text) override;
    void clearCodes() override;
    void appendCodeRow(std::string_view row) override;
    void appendCodeRowOf(std::span<const char, kRecordSize> record) override;
    void showMessage(const Message& message) override;

    // Shows what the extraction gave: the count, and the rows, whose model
    // reset ends here. Call it only when extractCodes returned.
    void showResult();
    // True once showResult put a new list in place of the old one.
    bool listReplaced() const { return listReplaced_; }

private:
    void startRefill();
    void dropRefill();

    CountLabel& lblFound_;
    CodeListModel& codes_;
    MessagePresenter& messages_;
    std::optional<QString> countText_;
    bool refilling_ = false;
    bool listReplaced_ = false;
};

} // namespace tmb

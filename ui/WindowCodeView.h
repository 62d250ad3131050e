#pragma once

#include "CodeListModel.h"
#include "CountLabel.h"
#include "MessagePresenter.h"
#include "extract/CodeRowList.h"
#include "extract/CodeView.h"

#include <QString>
#include <optional>

namespace tmb {

// Binds extractCodes to the window for one extraction: the count goes to
// lblFound, the rows to lstCodes' model and messages to the message box. The
// count and the rows are gathered aside and shown only once the extraction has
// returned, so one that fails half way (out of memory, say) leaves the window
// as it was instead of a partial list that Save would write as if complete.
class WindowCodeView final : public CodeView {
public:
    WindowCodeView(CountLabel& lblFound, CodeListModel& codes, MessagePresenter& messages);

    void setCountText(std::string_view text) override;
    void clearCodes() override;
    void appendCodeRow(std::string_view row) override;
    void showMessage(const Message& message) override;

    // Puts what the extraction gave in place: the count, and the rows in one
    // model reset. Call it only when extractCodes returned.
    void showResult();

private:
    CountLabel& lblFound_;
    CodeListModel& codes_;
    MessagePresenter& messages_;
    std::optional<QString> countText_;
    std::optional<CodeRowList> rows_;
};

} // namespace tmb

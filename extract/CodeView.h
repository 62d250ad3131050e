#pragma once

// The four operations through which extractCodes fills the window: the count
// caption, the codes list and the message box. The window, the command-line
// companion and the tests each implement them. A row can be appended as its
// bytes or as the record it is made of.

#include "CheatRecord.h"
#include "text/Message.h"

#include <span>
#include <string_view>

namespace tmb {

class CodeView {
public:
    virtual ~CodeView() = default;

    virtual void setCountText(std::string_view text) = 0;
    virtual void clearCodes() = 0;
    // row holds bytes, one character per byte; it is valid only for the call.
    virtual void appendCodeRow(std::string_view row) = 0;
    // Appends the code row of record, as writeCodeRow makes it. A view that
    // keeps rows compactly takes the record's fields instead of the row's
    // bytes, which it would otherwise read back and check.
    virtual void appendCodeRowOf(std::span<const char, kRecordSize> record);
    virtual void showMessage(const Message& message) = 0;
};

} // namespace tmb

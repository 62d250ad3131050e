#pragma once

#include "report/ReportLines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tmb {

// bytes as the window reads a row's, each one character (windows1252Char), in
// UTF-8.
std::string windows1252Text(std::string_view bytes);

// The page's codes list: the cheat file's bytes, taken as the window's
// Extract Codes takes a file, with each row formatted only when the page
// shows it, and the report handed out in pieces for Save to File!.
class PageCodeList {
public:
    explicit PageCodeList(std::vector<char> bytes);

    // Empty when the codes were extracted; otherwise the message box's text.
    const std::string& message() const { return message_; }
    std::size_t count() const { return count_; }
    // The row of code row as the window's list shows it: 43 characters, the
    // bytes as windows1252Char reads them, in UTF-8. Empty past the count.
    std::string row(std::size_t row) const;

    void reportBegin() { report_.restart(); }
    // At most maxBytes more bytes of the report; empty at its end.
    std::string_view reportNext(std::size_t maxBytes) { return report_.next(maxBytes); }

private:
    std::vector<char> bytes_;
    std::string message_;
    std::size_t count_ = 0;
    ReportPieces report_;
};

} // namespace tmb

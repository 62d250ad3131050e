/*
 * Keeps a codes list in memory and logs what is selected and shown.
 */
#include "ListReportView.h"

#include "RecordingView.h"

namespace tmb::test {

void ListReportView::selectRow(std::size_t row) {
    selections.push_back(row);
}

std::string_view ListReportView::selectedRowText() const {
    // Call selectRow first: back() needs a selection. A row past the end makes at() throw.
    return rows.at(selections.back());
}

void ListReportView::showMessage(const Message& message) {
    messages.push_back(messageLine(message));
}

} // namespace tmb::test

/*
 * Records in plain fields what the code under test sends to its view, for tests to compare
 * afterwards.
 */
#include "RowListView.h"

#include "support/RecordingView.h"

namespace tmb::test {

void RowListView::clearCodes() {
    rows.clear();
    selected.reset();
    // Counts calls, so a list cleared and refilled with equal rows still shows.
    ++clears;
}

void RowListView::showMessage(const Message& message) {
    messages.push_back(messageLine(message));
}

std::vector<std::string> RowListView::rowTexts() const {
    std::vector<std::string> texts;
    texts.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        texts.emplace_back(rows[i]);
    }
    return texts;
}

} // namespace tmb::test

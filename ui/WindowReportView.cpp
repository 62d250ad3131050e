/*
 * Answers the report writer from the window's text boxes and list model. The output and input
 * paths are read afresh at each call, while the listed one is fixed at construction; the widgets,
 * model and presenter are held by reference and must outlive the view.
 */
#include "WindowReportView.h"

#include "PathText.h"

#include <utility>

namespace tmb {

WindowReportView::WindowReportView(const QLineEdit& txtOutput, const QLineEdit& txtFile,
                                   const CodeListModel& codes, MessagePresenter& messages,
                                   std::filesystem::path listedCheatFile)
    : txtOutput_(txtOutput), txtFile_(txtFile), listedCheatFile_(std::move(listedCheatFile)),
      codes_(codes), messages_(messages) {}

std::filesystem::path WindowReportView::outputPath() const {
    return toPath(txtOutput_.text());
}

std::filesystem::path WindowReportView::inputPath() const {
    return toPath(txtFile_.text());
}

// Selecting 0, 1, 2 and then 0 leaves 2 in previous_ and 0 in last_.
void WindowReportView::selectRow(std::size_t row) {
    previous_ = last_;
    last_ = row;
}

// Needs a selectRow call first, as value() throws when no row is selected.
std::string_view WindowReportView::selectedRowText() const {
    return codes_.rows()[last_.value()];
}

void WindowReportView::showMessage(const Message& message) {
    messages_.show(message);
}

} // namespace tmb

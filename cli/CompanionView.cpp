#include "CompanionView.h"

#include "TerminalText.h"

#include <utility>

namespace tmb {

CompanionView::CompanionView(std::filesystem::path cheatFile, std::filesystem::path report)
    : cheatFile_(std::move(cheatFile)), report_(std::move(report)) {}

void CompanionView::clearCodes() {
    rows_.clear();
}

void CompanionView::appendCodeRow(std::string_view row) {
    rows_.append(row);
}

void CompanionView::showMessage(const Message& message) {
    std::fprintf(stderr, "tallowmerebrook-cli: %s\n",
                 escapeControlCharacters(message.text).c_str());
    failed_ = true;
}

} // namespace tmb

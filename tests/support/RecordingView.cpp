/*
 * Turns what extractCodes does to a view into text lines that tests can compare. The RecordingView
 * methods append to one operations vector, so the order of the calls shows, and extractOperations
 * returns that vector after a single run.
 */
#include "RecordingView.h"

#include "extract/ExtractCodes.h"

namespace tmb::test {

namespace {

std::string_view iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return "none";
    case MessageIcon::Information:
        return "information";
    case MessageIcon::Critical:
        return "critical";
    }
    // Reached only by a value outside the enumerators, as the switch has no default.
    return "?";
}

} // namespace

// Title "Error", a critical icon and text "Bad" give "message Error|critical|Bad".
std::string messageLine(const Message& message) {
    return "message " + message.title + "|" + std::string(iconName(message.icon)) + "|" +
           message.text;
}

void RecordingView::setCountText(std::string_view text) {
    operations.push_back("count " + std::string(text));
}

void RecordingView::clearCodes() {
    operations.emplace_back("clear");
}

void RecordingView::appendCodeRow(std::string_view row) {
    operations.push_back("row " + std::string(row));
}

void RecordingView::showMessage(const Message& message) {
    operations.push_back(messageLine(message));
}

std::vector<std::string> extractOperations(const std::filesystem::path& path) {
    RecordingView view;
    extractCodes(path, view);
    return view.operations;
}

} // namespace tmb::test

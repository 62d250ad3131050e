/*
 * Adds one entry to lines and one to cursors for each message, so equal indexes belong together,
 * then calls onShow if a test has set it.
 */
#include "RecordingMessages.h"

#include "support/RecordingView.h"

#include <QApplication>

namespace tmb::test {

namespace {

QString cursorName() {
    const QCursor* cursor = QApplication::overrideCursor();
    if (cursor == nullptr) {
        return QStringLiteral("none");
    }
    // Any other override shape, an arrow included, counts as "other".
    return cursor->shape() == Qt::WaitCursor ? QStringLiteral("wait") : QStringLiteral("other");
}

} // namespace

void RecordingMessages::show(const Message& message) {
    lines.append(QString::fromStdString(messageLine(message)));
    cursors.append(cursorName());
    if (onShow) {
        onShow(message);
    }
}

} // namespace tmb::test

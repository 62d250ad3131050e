#include "QMessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>

namespace tmb {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message that comes up while a command runs under the busy cursor shows the
// normal pointer, so the user sees the box is waiting for them.
class NormalCursorWhileShown {
public:
    NormalCursorWhileShown() : busy_(QApplication::overrideCursor() != nullptr) {
        if (busy_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    NormalCursorWhileShown(const NormalCursorWhileShown&) = delete;
    NormalCursorWhileShown& operator=(const NormalCursorWhileShown&) = delete;
    ~NormalCursorWhileShown() {
        if (busy_) {
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool busy_;
};

} // namespace

QString messageBoxText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void QMessageBoxPresenter::show(const Message& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(message.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(messageBoxText(message.text));
    box.setIcon(boxIcon(message.icon));
    box.setStandardButtons(QMessageBox::Ok);
    const NormalCursorWhileShown cursor;
    box.exec();
}

} // namespace tmb

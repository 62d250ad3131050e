#include "QMessageBoxPresenter.h"

#include "MessageBoxFit.h"
#include "ScreenKeeper.h"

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

// A box gets the same title bar and borders as the window it stands over.
int frameHeight(const QWidget* window) {
    return window != nullptr ? window->frameGeometry().height() - window->height() : 0;
}

} // namespace

void QMessageBoxPresenter::show(const Message& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(message.title));
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setIcon(boxIcon(message.icon));
    box.setStandardButtons(QMessageBox::Ok);
    setTextWithinScreen(box, messageBoxText(message.text), frameHeight(box.parentWidget()));
    new ScreenKeeper(&box);
    const NormalCursorWhileShown cursor;
    box.exec();
}

} // namespace tmb

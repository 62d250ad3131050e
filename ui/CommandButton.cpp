#include "CommandButton.h"

#include <QKeyEvent>

namespace tmb {

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // An auto-default button would be drawn smaller and could become the
    // window's default; this one stays a plain button.
    setAutoDefault(false);
    setDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers().testFlag(Qt::AltModifier) ||
        event->modifiers().testFlag(Qt::ControlModifier)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Holding Enter down must not run the command again and again.
    if (!event->isAutoRepeat()) {
        click();
    }
    event->accept();
}

} // namespace tmb

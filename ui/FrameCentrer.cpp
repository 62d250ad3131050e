/*
 * Centres a window at once, then checks on its show, move and resize events whether to do so
 * again. The check compares the window with the frame size and position that centre() last
 * recorded.
 */
#include "FrameCentrer.h"

#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>

namespace tmb {

FrameCentrer::FrameCentrer(QWidget* window) : QObject(window), window_(window) {
    centre();
    window->installEventFilter(this);
}

bool FrameCentrer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ && window_->isVisible() &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize)) {
        if (needsCentringAgain(placedAt_, centredFrame_, window_->frameGeometry(),
                               window_->geometry().topLeft())) {
            centre();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FrameCentrer::centre() {
    centredFrame_ = window_->frameGeometry().size();
    // Recorded before the move, because move() can send an event back into eventFilter before it
    // returns.
    placedAt_ = centredFramePosition(window_->screen()->availableGeometry(), centredFrame_);
    window_->move(placedAt_);
}

} // namespace tmb

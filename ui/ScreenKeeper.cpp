#include "ScreenKeeper.h"

#include <QEvent>
#include <QScreen>
#include <algorithm>

namespace tmb {

namespace {

// The start that keeps length within the room, or the room's start when it
// cannot, so the title bar stays reachable.
int startWithin(int start, int roomStart, int room, int length) {
    return std::max(roomStart, std::min(start, roomStart + room - length));
}

} // namespace

ScreenKeeper::ScreenKeeper(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show) {
        // A dialog is put in place only while it is shown, after Qt has
        // given it its size; the keeper must not move it before that.
        QMetaObject::invokeMethod(
            this,
            [this] {
                shown_ = true;
                keepInside();
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::Hide) {
        shown_ = false;
    } else if (event->type() == QEvent::Resize && shown_) {
        keepInside();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenKeeper::keepInside() {
    const QRect area = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QPoint inside(startWithin(frame.left(), area.left(), area.width(), frame.width()),
                        startWithin(frame.top(), area.top(), area.height(), frame.height()));
    if (inside != frame.topLeft()) {
        window_->move(inside);
    }
}

} // namespace tmb

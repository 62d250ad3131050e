/*
 * Works out where a centred frame goes and whether it must be centred again, from its arguments
 * alone.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace tmb {

namespace {

// A length of 400 in a room of 1000 starts 300 in; one of 1200 would start 100 before the room, so
// it gets no offset.
int centredStart(int start, int room, int length) {
    return start + std::max(0, (room - length) / 2);
}

} // namespace

QPoint centredFramePosition(const QRect& available, const QSize& frame) {
    return {centredStart(available.left(), available.width(), frame.width()),
            centredStart(available.top(), available.height(), frame.height())};
}

bool needsCentringAgain(const QPoint& placedAt, const QSize& centredFrame, const QRect& frame,
                        const QPoint& clientPosition) {
    return frame.size() != centredFrame &&
           (frame.topLeft() == placedAt || clientPosition == placedAt);
}

} // namespace tmb

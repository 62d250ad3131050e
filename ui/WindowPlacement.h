#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tmb {

// Where a window's frame goes so that it stands centred on the available part
// of the screen. A frame larger than that area is put at its top left instead,
// so the title bar stays on the screen and the window can still be moved.
QPoint centredFramePosition(const QRect& available, const QSize& frame);

// Whether a window put at placedAt, centred while its frame was centredFrame,
// is to be centred again now that its frame is frame and its client area
// starts at clientPosition: when the window manager has added to the frame
// and the window still stands where it was put. Before a window is shown,
// some window systems take its position as that of its frame, others as that
// of its client area.
bool needsCentringAgain(const QPoint& placedAt, const QSize& centredFrame, const QRect& frame,
                        const QPoint& clientPosition);

} // namespace tmb

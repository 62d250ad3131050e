#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tmb {

// Where a window's frame goes so that it stands centred on the available part
// of the screen. A frame larger than that area is put at its top left instead,
// so the title bar stays on the screen and the window can still be moved.
QPoint centredFramePosition(const QRect& available, const QSize& frame);

} // namespace tmb

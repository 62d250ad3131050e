#pragma once

#include <QMessageBox>
#include <QString>

namespace tmb {

// Gives the box its text so that the box stands within the available part of
// its screen. A text that would make it taller has its longest runs without
// spaces, such as file names, cut in their middle; the whole text is then in
// the box's details, where it can be read and copied, and the box still fits
// with its details shown. frameHeight is what the window manager adds to a
// window's height, its title bar and borders.
void setTextWithinScreen(QMessageBox& box, const QString& text, int frameHeight);

} // namespace tmb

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
// The box is also at least as wide as its title bar needs to show the whole
// title, and, where the screen has room, as its longest line.
void setTextWithinScreen(QMessageBox& box, const QString& text, int frameHeight);

// What a window manager's title bar needs to show the whole title: the
// title in bold, the window's icon and the buttons beside it.
int titleBarWidth(const QString& title);
constexpr int kTitleBarButtons = 3;

} // namespace tmb

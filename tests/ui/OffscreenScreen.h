#pragma once

#include <QSize>
#include <QTemporaryDir>

namespace tmb::test {

// Gives the offscreen platform, when QT_QPA_PLATFORM chooses it, one screen
// of the given size in pixels instead of its own 800 x 800, through a
// configuration file in folder. Called before the application is made. Under
// Wine, which names the platform on the command line, the screen stays Qt's.
void useOffscreenScreen(const QTemporaryDir& folder, QSize size);

} // namespace tmb::test

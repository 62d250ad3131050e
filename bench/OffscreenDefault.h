#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tmb::bench {

// Without a display, windows are drawn off screen, so the window benchmarks
// run anywhere; a platform chosen in the environment is kept.
inline void useOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
}

} // namespace tmb::bench

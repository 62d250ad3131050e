/*
 * Writes a one-screen JSON description and points QT_QPA_PLATFORM at it, provided that variable is
 * exactly "offscreen"; otherwise it changes nothing.
 */
#include "OffscreenScreen.h"

#include <QFile>
#include <QtGlobal>

namespace tmb::test {

void useOffscreenScreen(const QTemporaryDir& folder, QSize size) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") {
        return;
    }
    QFile config(folder.filePath(QStringLiteral("screen.json")));
    const QByteArray screens = QStringLiteral(R"({"screens": [{"width": %1, "height": %2}]})")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .toUtf8();
    if (!config.open(QIODevice::WriteOnly) || config.write(screens) != screens.size()) {
        qFatal("the offscreen screen's configuration could not be written");
    }
    // Closing flushes the buffered bytes, so the file is complete before the application reads it.
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

} // namespace tmb::test

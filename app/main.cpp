/*
 * Starts the program's window, or ends with a message when there is no display for it. The display
 * check and the font choice come before QApplication, which reads QT_QPA_PLATFORM while it is
 * made.
 */
#include "DisplayCheck.h"
#include "FontEngine.h"
#include "PlatformStartGuard.h"
#include "QFileDialogPrompt.h"
#include "QMessageBoxPresenter.h"
#include "WindowFonts.h"
#include "files/SignalDeferral.h"
#include "frmMain.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char* argv[]) {
    tmb::failWritesPastTheFileSizeLimit();
    if (!tmb::hasDisplay()) {
        std::fputs(tmb::kNoDisplayText, stderr);
        return 1;
    }
    tmb::drawWithFreeTypeWithoutArial();
    // Qt takes the platform's name out of argv while it starts.
    const std::string platform(tmb::commandLinePlatform(argc, argv));
    // The callback refers to platform, which is declared earlier and so outlives the guard.
    std::optional<tmb::PlatformStartGuard> guard(std::in_place, [&platform](std::string_view qt) {
        return tmb::startFailureText(tmb::currentDisplayEnvironment(), platform, qt);
    });
    QApplication app(argc, argv);
    // Ends the guard as soon as Qt is up, so later messages are no longer held back.
    guard.reset();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallowmerebrook.Tallowmerebrook"));
    tmb::useWindowFontEverywhere();
    tmb::QMessageBoxPresenter messages;
    tmb::QFileDialogPrompt files;
    tmb::frmMain window(messages, files);
    window.show();
    return QApplication::exec();
}

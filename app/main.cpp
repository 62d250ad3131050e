#include "DisplayCheck.h"
#include "PlatformStartGuard.h"
#include "QFileDialogPrompt.h"
#include "QMessageBoxPresenter.h"
#include "frmMain.h"

#include <QApplication>
#include <cstdio>
#include <optional>

int main(int argc, char* argv[]) {
    if (!tmb::hasDisplay()) {
        std::fputs(tmb::kNoDisplayText, stderr);
        return 1;
    }
    std::optional<tmb::PlatformStartGuard> guard(
        std::in_place, tmb::unreachableDisplayText(tmb::currentDisplayEnvironment()));
    QApplication app(argc, argv);
    guard.reset();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallowmerebrook.Tallowmerebrook"));
    tmb::QMessageBoxPresenter messages;
    tmb::QFileDialogPrompt files;
    tmb::frmMain window(messages, files);
    window.show();
    return QApplication::exec();
}

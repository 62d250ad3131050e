#include "DisplayCheck.h"
#include "QFileDialogPrompt.h"
#include "QMessageBoxPresenter.h"
#include "frmMain.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (!tmb::hasDisplay()) {
        std::fputs(tmb::kNoDisplayText, stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallowmerebrook.Tallowmerebrook"));
    tmb::QMessageBoxPresenter messages;
    tmb::QFileDialogPrompt files;
    tmb::frmMain window(messages, files);
    window.show();
    return QApplication::exec();
}

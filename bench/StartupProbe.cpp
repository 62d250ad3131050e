// Starts as the program does and writes one byte to file descriptor FD as
// soon as the first window has been painted, then quits:
//   tmb_startup_probe window FD    frmMain, as app/main.cpp makes it
//   tmb_startup_probe minimal FD   one empty fixed-size QWidget
//   tmb_startup_probe label FD     one fixed-size QLabel that shows a text

#include "QFileDialogPrompt.h"
#include "QMessageBoxPresenter.h"
#include "frmMain.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Tells the timer once the watched window's first paint is done.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(int fd) : fd_(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Runs once the paint has reached the screen.
            QTimer::singleShot(0, this, [this] { tell(); });
        }
        return false;
    }

private:
    void tell() {
        const char shown = 1;
        [[maybe_unused]] const auto wrote = ::write(fd_, &shown, 1);
        QCoreApplication::quit();
    }

    int fd_;
};

// Qt's notes on standard error (no runtime folder, and the like) would bury
// the timer's figures; the probe has nothing to say.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const bool window = std::strcmp(argv[1], "window") == 0;
    const bool label = std::strcmp(argv[1], "label") == 0;
    qInstallMessageHandler(quiet);
    FirstPaint firstPaint(std::stoi(argv[2]));
    QApplication app(argc, argv);
    tmb::QMessageBoxPresenter messages;
    tmb::QFileDialogPrompt files;
    std::unique_ptr<QWidget> shown;
    if (window) {
        shown = std::make_unique<tmb::frmMain>(messages, files);
    } else if (label) {
        // Text makes Qt load its fonts, which every window that shows text pays.
        shown = std::make_unique<QLabel>(QStringLiteral("Tallowmerebrook v1.2"));
        shown->setFixedSize(384, 479);
    } else {
        shown = std::make_unique<QWidget>();
        shown->setFixedSize(384, 479);
    }
    shown->installEventFilter(&firstPaint);
    shown->show();
    return QApplication::exec();
}

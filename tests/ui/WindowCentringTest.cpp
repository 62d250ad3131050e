#include "OffscreenScreen.h"
#include "WindowTestBench.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace tmb::test {

// Where frmMain opens on a screen that holds it, frame and all: 1024 x 768
// here, Qt's own 800 x 800 under Wine.
class WindowCentringTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void frameIsCentredOnceShown();
    void windowMovedByTheUserStaysThere();
};

void WindowCentringTest::cleanup() {
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

namespace {

// The client area is 384 x 479; the offscreen platform draws a frame of two
// pixels round it, which a window knows of only once it is shown.
constexpr QSize kFrameSize(388, 483);

// Where the frame's corner goes when the frame is centred on the screen
// (on 1024 x 768, at 318, 142).
QPoint centredCorner(const QRect& screen) {
    return screen.topLeft() + QPoint((screen.width() - kFrameSize.width()) / 2,
                                     (screen.height() - kFrameSize.height()) / 2);
}

} // namespace

void WindowCentringTest::frameIsCentredOnceShown() {
    WindowTestBench bench;
    const auto& window = bench.window();
    const QRect screen = window.screen()->availableGeometry();
    QCOMPARE(window.geometry().size(), QSize(384, 479));
    QTRY_COMPARE(window.frameGeometry(), QRect(centredCorner(screen), kFrameSize));
}

void WindowCentringTest::windowMovedByTheUserStaysThere() {
    WindowTestBench bench;
    auto& window = bench.window();
    QTRY_COMPARE(window.frameGeometry().topLeft(),
                 centredCorner(window.screen()->availableGeometry()));
    window.move(10, 20);
    window.resize(window.size());
    QApplication::processEvents();
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(10, 20));
}

} // namespace tmb::test

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    tmb::test::useOffscreenScreen(folder, {1024, 768});
    QApplication app(argc, argv);
    tmb::test::WindowCentringTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "WindowCentringTest.moc"

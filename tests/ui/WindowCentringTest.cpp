#include "OffscreenScreen.h"
#include "WindowTestBench.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace tmb::test {

// Where frmMain opens on a 1024 x 768 screen that holds it, frame and all.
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

// The client area is 384 x 479; the offscreen platform draws a frame of two
// pixels round it, which a window knows of only once it is shown.
void WindowCentringTest::frameIsCentredOnceShown() {
    WindowTestBench bench;
    const auto& window = bench.window();
    QCOMPARE(window.screen()->availableGeometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(window.geometry().size(), QSize(384, 479));
    QTRY_COMPARE(window.frameGeometry(), QRect(318, 142, 388, 483));
}

void WindowCentringTest::windowMovedByTheUserStaysThere() {
    WindowTestBench bench;
    auto& window = bench.window();
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(318, 142));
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

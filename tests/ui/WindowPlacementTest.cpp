#include "WindowPlacement.h"

#include "WindowTestBench.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace tmb::test {

// Where frmMain opens, on a screen that holds it and on one too small for it.
// The test runs at twice the size, which makes the offscreen screen too small
// for the whole window, as a 1024 x 768 screen at twice the size is.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void frameIsCentredOrPutAtTheTopLeft_data();
    void frameIsCentredOrPutAtTheTopLeft();
    void frameIsCentredAgainOnlyWhenItGrewWhereItWasPut_data();
    void frameIsCentredAgainOnlyWhenItGrewWhereItWasPut();
    void windowTooTallForTheScreenKeepsItsTitleBarOnIt();
};

void WindowPlacementTest::cleanup() {
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void WindowPlacementTest::frameIsCentredOrPutAtTheTopLeft_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fits: centred") << QRect(0, 0, 1024, 768) << QSize(390, 505) << QPoint(317, 131);
    QTest::newRow("fits below a top panel")
        << QRect(0, 24, 1024, 744) << QSize(390, 505) << QPoint(317, 143);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1024, 768) << QSize(390, 505) << QPoint(2237, 131);
    QTest::newRow("exactly the screen") << QRect(0, 0, 390, 505) << QSize(390, 505) << QPoint(0, 0);
    QTest::newRow("too tall: top edge, still centred across")
        << QRect(0, 0, 512, 384) << QSize(390, 505) << QPoint(61, 0);
    QTest::newRow("too tall below a panel: under the panel")
        << QRect(0, 12, 512, 372) << QSize(390, 505) << QPoint(61, 12);
    QTest::newRow("too wide and too tall: top left")
        << QRect(10, 20, 300, 200) << QSize(390, 505) << QPoint(10, 20);
}

void WindowPlacementTest::frameIsCentredOrPutAtTheTopLeft() {
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(centredFramePosition(available, frame), expected);
}

// The window was centred at 320,144 by its 384 x 479 client area, before it
// had a frame.
void WindowPlacementTest::frameIsCentredAgainOnlyWhenItGrewWhereItWasPut_data() {
    QTest::addColumn<QPoint>("placedAt");
    QTest::addColumn<QSize>("centredFrame");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("client");
    QTest::addColumn<bool>("again");
    const QPoint placed(320, 144);
    const QSize client(384, 479);
    // As openbox frames it: a 20-pixel title bar and 1-pixel borders round
    // the client area, the frame's corner where the window was put.
    QTest::newRow("framed by a window manager")
        << placed << client << QRect(320, 144, 386, 500) << QPoint(321, 164) << true;
    // As the offscreen platform frames it, round the client area where it was.
    QTest::newRow("framed round the client area")
        << placed << client << QRect(318, 142, 388, 483) << QPoint(320, 144) << true;
    QTest::newRow("no frame at all")
        << placed << client << QRect(placed, client) << placed << false;
    QTest::newRow("centred again with its frame")
        << QPoint(319, 134) << QSize(386, 500) << QRect(319, 134, 386, 500) << QPoint(320, 154)
        << false;
    QTest::newRow("moved by the user before it was framed")
        << placed << client << QRect(10, 20, 386, 500) << QPoint(11, 40) << false;
}

void WindowPlacementTest::frameIsCentredAgainOnlyWhenItGrewWhereItWasPut() {
    QFETCH(QPoint, placedAt);
    QFETCH(QSize, centredFrame);
    QFETCH(QRect, frame);
    QFETCH(QPoint, client);
    QFETCH(bool, again);
    QCOMPARE(needsCentringAgain(placedAt, centredFrame, frame, client), again);
}

void WindowPlacementTest::windowTooTallForTheScreenKeepsItsTitleBarOnIt() {
    WindowTestBench bench;
    const auto& window = bench.window();
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    QVERIFY2(frame.height() > area.height(), "the screen is not too small for the window");
    QCOMPARE(frame.top(), area.top());
    // The frame's thickness is known only once it is drawn, so the centre may
    // be off by that much.
    const int thickness = frame.width() - window.width();
    const int centred = area.left() + (area.width() - frame.width()) / 2;
    QVERIFY2(qAbs(frame.left() - centred) <= thickness, qPrintable(QString::number(frame.left())));
}

} // namespace tmb::test

// The scale is set here rather than by the test's environment, which Wine
// does not hand on to a Windows program.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tmb::test::WindowPlacementTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "WindowPlacementTest.moc"

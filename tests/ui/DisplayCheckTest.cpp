#include "DisplayCheck.h"

#include <QTest>
#include <string_view>

namespace tmb::test {

namespace {

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class DisplayCheckTest : public QObject {
    Q_OBJECT

private slots:
    void windowOpensOnlyWhereThereIsADisplay_data();
    void windowOpensOnlyWhereThereIsADisplay();
};

void DisplayCheckTest::windowOpensOnlyWhereThereIsADisplay_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<bool>("passes");
    const auto row = [](const char* name, const char* platform, const char* display,
                        const char* wayland, bool passes) {
        QTest::newRow(name) << QByteArray(platform) << QByteArray(display) << QByteArray(wayland)
                            << passes;
    };
    row("nothing set", "", "", "", false);
    row("X display", "", ":0", "", true);
    row("Wayland display", "", "", "wayland-0", true);
    row("xcb chosen, no display", "xcb", "", "", false);
    row("wayland chosen, no display", "wayland", "", "", false);
    row("wayland-egl chosen, no display", "wayland-egl", "", "", false);
    row("xcb with its options, no display", "xcb:nomitshm", "", "", false);
    row("xcb chosen with an X display", "xcb", ":1", "", true);
    row("wayland chosen with a Wayland display", "wayland", "", "wayland-1", true);
    row("offscreen", "offscreen", "", "", true);
    row("minimal", "minimal", "", "", true);
    row("minimalegl", "minimalegl", "", "", true);
    row("vnc with its options", "vnc:size=800x600", "", "", true);
    row("linuxfb", "linuxfb", "", "", true);
    row("eglfs", "eglfs", "", "", true);
    row("vkkhrdisplay", "vkkhrdisplay", "", "", true);
    row("offscreen in capitals", "OFFSCREEN", "", "", true);
    row("offscreen as the fallback of xcb", "xcb;offscreen", "", "", true);
    row("two platforms that both need a display", "wayland;xcb", "", "", false);
    row("a name that only begins like offscreen", "offscreenx", "", "", false);
    row("a name that ends like vnc", "xvnc", "", "", false);
    row("an empty entry and xcb", ";xcb", "", "", false);
}

void DisplayCheckTest::windowOpensOnlyWhereThereIsADisplay() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(bool, passes);
    QCOMPARE(hasDisplay({view(platform), view(display), view(waylandDisplay)}), passes);
}

} // namespace tmb::test

QTEST_GUILESS_MAIN(tmb::test::DisplayCheckTest)
#include "DisplayCheckTest.moc"

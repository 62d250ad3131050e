/*
 * Checks the three functions that deal with a missing display: hasDisplay() decides from three
 * settings whether a window can open, commandLinePlatform() picks the platform name out of the
 * arguments, and startFailureText() turns Qt's own failure text into one message. The tests pass
 * every setting in as text and read nothing from the real environment, so the results don't depend
 * on the machine. Each is driven by a table whose row names state the rule being fixed.
 */
#include "DisplayCheck.h"

#include <QTest>
#include <string_view>
#include <vector>

namespace tmb::test {

namespace {

// The view borrows the array's bytes, so the array must outlive it; the callers pass QFETCH
// locals, which last until the test function ends.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class DisplayCheckTest : public QObject {
    Q_OBJECT

private slots:
    void windowOpensOnlyWhereThereIsADisplay_data();
    void windowOpensOnlyWhereThereIsADisplay();
    void platformIsTakenFromTheCommandLine_data();
    void platformIsTakenFromTheCommandLine();
    void startFailureNamesAMissingPlatform_data();
    void startFailureNamesAMissingPlatform();
};

// An empty platform leaves the choice to Qt, and then either kind of display is enough. Otherwise
// the value is a list split at semicolons, and one entry that needs no display lets the whole list
// pass.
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
    // Options after the colon must not hide the name: "xcb:nomitshm" still counts as xcb and needs
    // a display.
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
    // Qt tries the entries in turn, so offscreen can still open the window after xcb has failed.
    row("offscreen as the fallback of xcb", "xcb;offscreen", "", "", true);
    row("two platforms that both need a display", "wayland;xcb", "", "", false);
    // This row and the next require whole names to match; a test for a mere prefix or suffix would
    // let both pass.
    row("a name that only begins like offscreen", "offscreenx", "", "", false);
    row("a name that ends like vnc", "xvnc", "", "", false);
    // The empty entry must not count as a platform that works without a display.
    row("an empty entry and xcb", ";xcb", "", "", false);
}

void DisplayCheckTest::windowOpensOnlyWhereThereIsADisplay() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(bool, passes);
    QCOMPARE(hasDisplay({view(platform), view(display), view(waylandDisplay)}), passes);
}

// The result is the argument after the last "-platform" or "--platform", and empty if there is
// none. "-platformtheme" must not match, though it begins the same way.
void DisplayCheckTest::platformIsTakenFromTheCommandLine_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("none") << QByteArrayList{"tallowmerebrook"} << QByteArray();
    QTest::newRow("one dash") << QByteArrayList{"tallowmerebrook", "-platform", "bogus"}
                              << QByteArray("bogus");
    QTest::newRow("two dashes") << QByteArrayList{"tallowmerebrook", "--platform", "xcb;bogus"}
                                << QByteArray("xcb;bogus");
    QTest::newRow("the last one counts")
        << QByteArrayList{"tallowmerebrook", "-platform", "a", "-platform", "b"} << QByteArray("b");
    QTest::newRow("no name after it")
        << QByteArrayList{"tallowmerebrook", "-platform"} << QByteArray();
    QTest::newRow("another option")
        << QByteArrayList{"tallowmerebrook", "-platformtheme", "gtk3"} << QByteArray();
}

void DisplayCheckTest::platformIsTakenFromTheCommandLine() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, expected);
    std::vector<const char*> argv;
    for (const QByteArray& argument : std::as_const(arguments)) {
        argv.push_back(argument.constData());
    }
    // Ends the array as main() receives it, with a null pointer that the count leaves out. For "no
    // name after it" the count is 2 and argv[2] is that null, so the option has nothing to take.
    argv.push_back(nullptr);
    QCOMPARE(commandLinePlatform(static_cast<int>(arguments.size()), argv.data()), view(expected));
}

// Two messages are possible. If Qt's text lists its plugins and none of the chosen names is among
// them, the platform is reported as missing; otherwise the display is reported as unreachable. The
// expected texts are put together from shared pieces so that each row shows only what differs.
void DisplayCheckTest::startFailureNamesAMissingPlatform_data() {
    QTest::addColumn<QByteArray>("environmentPlatform");
    QTest::addColumn<QByteArray>("commandLine");
    QTest::addColumn<QByteArray>("qtText");
    QTest::addColumn<QByteArray>("expected");
    // The plugins stand here in another order than in the expected message, which lists them
    // sorted: eglfs, minimal, offscreen, xcb.
    const QByteArray qtText =
        "This application failed to start because no Qt platform plugin could be initialized. "
        "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
        "minimal, offscreen, xcb, eglfs.\n";
    // The bracket stays open so that a row can add the chosen platform after DISPLAY=:0 before
    // unreachableEnd closes it.
    const QByteArray unreachable =
        "tallowmerebrook: the window could not be opened on the display named (DISPLAY=:0";
    const QByteArray unreachableEnd =
        "): it is not running or does not let this user in; run it in a desktop session, or "
        "put xvfb-run in front of the command for a virtual display\n";
    const QByteArray missing =
        "tallowmerebrook: the window could not be opened with the platform named (";
    const QByteArray listed =
        "): Qt has no such platform plugin; those it has are eglfs, minimal, offscreen, xcb\n";
    QTest::newRow("in QT_QPA_PLATFORM") << QByteArray("bogus") << QByteArray() << qtText
                                        << missing + "QT_QPA_PLATFORM=bogus" + listed;
    // The command line wins over the environment: xcb is in Qt's list, yet the message is about
    // bogus and doesn't mention QT_QPA_PLATFORM.
    QTest::newRow("on the command line, before QT_QPA_PLATFORM")
        << QByteArray("xcb") << QByteArray("bogus") << qtText
        << missing + "-platform bogus" + listed;
    QTest::newRow("two, both missing") << QByteArray("bogus;nope") << QByteArray() << qtText
                                       << missing + "QT_QPA_PLATFORM=bogus;nope" + listed;
    // An empty list is still a list, so bogus is known to be missing, but there are no other names
    // to offer.
    QTest::newRow("Qt has none at all")
        << QByteArray("bogus") << QByteArray()
        << QByteArray("no Qt platform plugin could be initialized.\n\nAvailable platform "
                      "plugins are: .\n")
        << missing + "QT_QPA_PLATFORM=bogus): Qt has no such platform plugin, and no other "
                     "either\n";
    QTest::newRow("xcb is there but fails")
        << QByteArray("xcb") << QByteArray() << qtText
        << unreachable + ", QT_QPA_PLATFORM=xcb" + unreachableEnd;
    // One available name is enough to blame the display. XCB:nomitshm has to be matched without
    // its options and regardless of case, while the message repeats the value exactly as it was
    // set.
    QTest::newRow("one of two is there, in capitals, with options")
        << QByteArray("bogus;XCB:nomitshm") << QByteArray() << qtText
        << unreachable + ", QT_QPA_PLATFORM=bogus;XCB:nomitshm" + unreachableEnd;
    QTest::newRow("Qt's own choice")
        << QByteArray() << QByteArray() << qtText << unreachable + unreachableEnd;
    // Without a plugin list nothing shows that bogus is missing, so the message falls back to the
    // display.
    QTest::newRow("Qt lists nothing")
        << QByteArray("bogus") << QByteArray() << QByteArray("could not connect to display")
        << unreachable + ", QT_QPA_PLATFORM=bogus" + unreachableEnd;
}

void DisplayCheckTest::startFailureNamesAMissingPlatform() {
    QFETCH(QByteArray, environmentPlatform);
    QFETCH(QByteArray, commandLine);
    QFETCH(QByteArray, qtText);
    QFETCH(QByteArray, expected);
    // The display is :0 and the Wayland display empty in every row, which is why the expected
    // texts name DISPLAY=:0 alone.
    const std::string said =
        startFailureText({view(environmentPlatform), ":0", ""}, view(commandLine), view(qtText));
    QCOMPARE(QByteArray::fromStdString(said), expected);
}

} // namespace tmb::test

// Needs no GUI application object, so the test itself runs where there is no display.
QTEST_GUILESS_MAIN(tmb::test::DisplayCheckTest)
#include "DisplayCheckTest.moc"

/*
 * Runs the window program as a child process in a prepared environment and checks what a user sees
 * when it can or cannot open its window. A test copies the system environment without the display
 * variables, adds those its case needs, starts the program and waits for its end before it reads
 * the exit code and the output. In the failing starts the program must end by itself with code 1,
 * one line on standard error and nothing on standard output. The last test expects the opposite: a
 * program that keeps running and says nothing until it is told to stop.
 */
#include "DisplayCheck.h"

#include <QByteArrayList>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <algorithm>

namespace tmb::test {

// Qt Test runs the private slots as tests. A slot whose name has a twin ending in _data runs once
// per row of that twin, so the two names have to be changed together.
class StartTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplayTheProgramSaysSoInOneLine_data();
    void withoutADisplayTheProgramSaysSoInOneLine();
    void anUnreachableDisplayIsSaidInOneLine_data();
    void anUnreachableDisplayIsSaidInOneLine();
    void aMissingPlatformIsNamedWithThoseQtHas_data();
    void aMissingPlatformIsNamedWithThoseQtHas();
    void aSessionWithoutARuntimeFolderStartsSilently();
};

namespace {

// Works on a copy, so the environment of the test itself stays as it is. Variables not named here
// are passed on to the child, and removing one that is not set does nothing.
QProcessEnvironment environmentWithout(std::initializer_list<const char*> names) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : names) {
        environment.remove(QLatin1String(name));
    }
    return environment;
}

} // namespace

void StartTest::withoutADisplayTheProgramSaysSoInOneLine_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::newRow("no display named at all") << ""
                                             << "";
    // An empty DISPLAY counts as no display: the message must be the same as when the variable is
    // not set.
    QTest::newRow("DISPLAY set but empty") << "DISPLAY"
                                           << "";
    QTest::newRow("xcb chosen, no display") << "QT_QPA_PLATFORM"
                                            << "xcb";
    QTest::newRow("wayland chosen, no display") << "QT_QPA_PLATFORM"
                                                << "wayland";
}

void StartTest::withoutADisplayTheProgramSaysSoInOneLine() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QProcessEnvironment environment =
        environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    // The first row has no variable name and runs with none of the three set. In the second,
    // DISPLAY does exist in the child, with an empty value.
    if (!variable.isEmpty()) {
        environment.insert(variable, value);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TMB_WINDOW_PATH), {});
    // Fails after 30 seconds, so a program that opens a window or hangs cannot stall the run.
    QVERIFY(program.waitForFinished(30000));
    // An abort would be a CrashExit, for which the exit code has no meaning; hence this check
    // comes before the code.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError(),
             QByteArray("tallowmerebrook: no display to open the window on (neither DISPLAY nor "
                        "WAYLAND_DISPLAY is set); run it in a desktop session, or put xvfb-run "
                        "in front of the command for a virtual display\n"));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

void StartTest::anUnreachableDisplayIsSaidInOneLine_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("Qt's own choice") << "" << QByteArray("DISPLAY=:77");
    QTest::newRow("xcb chosen") << "xcb" << QByteArray("DISPLAY=:77, QT_QPA_PLATFORM=xcb");
}

// Qt's own way is to abort with its plugin text, status 134.
void StartTest::anUnreachableDisplayIsSaidInOneLine() {
    QFETCH(QString, platform);
    QFETCH(QByteArray, named);
    // A server on this display could let the window open, and the test would then wait for a
    // program that does not end.
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X77"))) {
        QSKIP("an X server runs on display :77 here");
    }
    QProcessEnvironment environment =
        environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"});
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
    // Left unset for the first row, so that Qt picks the platform itself; the expected text then
    // names DISPLAY alone.
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TMB_WINDOW_PATH), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError(),
             "tallowmerebrook: the window could not be opened on the display named (" + named +
                 "): it is not running or does not let this user in; run it in a desktop "
                 "session, or put xvfb-run in front of the command for a virtual display\n");
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

void StartTest::aMissingPlatformIsNamedWithThoseQtHas_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("named");
    QTest::newRow("QT_QPA_PLATFORM")
        << "bogus" << QStringList() << QByteArray("QT_QPA_PLATFORM=bogus");
    // The argument and the variable disagree and the argument wins, so the message must name bogus
    // and not xcb.
    QTest::newRow("-platform, before QT_QPA_PLATFORM")
        << "xcb" << QStringList{"-platform", "bogus"} << QByteArray("-platform bogus");
}

// The display is named, so the program lets Qt try; Qt fails on the plugin
// before it would reach for the display.
void StartTest::aMissingPlatformIsNamedWithThoseQtHas() {
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, named);
    QProcessEnvironment environment =
        environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"});
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TMB_WINDOW_PATH), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QByteArray said = program.readAllStandardError();
    const QByteArray start = "tallowmerebrook: the window could not be opened with the platform "
                             "named (" +
                             named + "): Qt has no such platform plugin; those it has are ";
    // One newline in all, and that one at the end, means exactly one line. The text received is
    // printed when this fails.
    QVERIFY2(said.startsWith(start) && said.endsWith('\n') && said.count('\n') == 1,
             said.constData());
    // The list is this Qt's own; the window tests run on one of its platforms.
    const QByteArrayList listed = said.mid(start.size()).chopped(1).split(',');
    // Splitting at commas leaves the blank after a comma on the next name: "a, b" gives "a" and "
    // b". Untrimmed, that blank would spoil the search and the order check below.
    QByteArrayList names;
    for (const QByteArray& name : listed) {
        names.append(name.trimmed());
    }
    QVERIFY2(names.contains("offscreen"), said.constData());
    // Comparing with a sorted copy checks the order without having to know which plugins this Qt
    // has.
    QByteArrayList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

// A root session, or one started without a login, has no XDG_RUNTIME_DIR;
// Qt's notice of that is no concern of the user's.
void StartTest::aSessionWithoutARuntimeFolderStartsSilently() {
    QProcessEnvironment environment =
        environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "XAUTHORITY"});
    // Replaces a value taken over from the system, which is why QT_QPA_PLATFORM is not among those
    // removed above. The offscreen platform needs no X server, so nothing has to listen on :77.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TMB_WINDOW_PATH), {});
    // The next wait is expected to return false, which it would also do for a program that never
    // started; so the start is checked by itself.
    QVERIFY(program.waitForStarted(30000));
    // Long past the making of the application, where Qt says it.
    QVERIFY(!program.waitForFinished(3000));
    // The program is still running, so it is asked to end. Its exit status is not compared, as an
    // end by signal counts as a crash exit.
    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.readAllStandardError(), QByteArray());
}

} // namespace tmb::test

// Makes a QCoreApplication and no GUI application, so the test itself starts on a machine without
// a display.
QTEST_GUILESS_MAIN(tmb::test::StartTest)
#include "StartTest.moc"

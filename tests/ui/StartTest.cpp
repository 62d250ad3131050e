#include "DisplayCheck.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace tmb::test {

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplayTheProgramSaysSoInOneLine_data();
    void withoutADisplayTheProgramSaysSoInOneLine();
    void anUnreachableDisplayIsSaidInOneLine_data();
    void anUnreachableDisplayIsSaidInOneLine();
};

namespace {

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
    if (!variable.isEmpty()) {
        environment.insert(variable, value);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TMB_WINDOW_PATH), {});
    QVERIFY(program.waitForFinished(30000));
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
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X77"))) {
        QSKIP("an X server runs on display :77 here");
    }
    QProcessEnvironment environment =
        environmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"});
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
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

} // namespace tmb::test

QTEST_GUILESS_MAIN(tmb::test::StartTest)
#include "StartTest.moc"

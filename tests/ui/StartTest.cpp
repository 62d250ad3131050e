#include "DisplayCheck.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace tmb::test {

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplayTheProgramSaysSoInOneLine_data();
    void withoutADisplayTheProgramSaysSoInOneLine();
};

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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    if (!variable.isEmpty()) {
        environment.insert(variable, value);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TMB_WINDOW_PATH), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError(), QByteArray(kNoDisplayText));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

} // namespace tmb::test

QTEST_GUILESS_MAIN(tmb::test::StartTest)
#include "StartTest.moc"

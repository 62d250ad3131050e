#include "CodeListModel.h"
#include "WindowTestBench.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <optional>

#ifndef _WIN32
#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The signal the next fsync sends first, and whether the report was there
// when it did.
std::atomic<int> signalAtFsync{0};
std::atomic<bool> signalSent{false};
std::atomic<bool> reportThereAtSignal{false};
const char* watchedReport = nullptr;

} // namespace

// Stands in for the C library's fsync in this program. The save's first
// fsync comes after its data is written and before its file takes the
// report's name, so a signal sent from there arrives in the middle of the
// save, which no name in the folder can show: the replacement has none
// until it is renamed.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (const int signal = signalAtFsync.exchange(0)) {
        reportThereAtSignal = ::access(watchedReport, F_OK) == 0;
        signalSent = true;
        ::kill(::getpid(), signal);
    }
    return real(fd);
}
#endif

namespace tmb::test {

// What a save must not replace once the input has changed, and how a save
// ends when the program is told to stop.
class WindowSaveGuardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveRefusesTheCheatFileTheListCameFrom_data();
    void saveRefusesTheCheatFileTheListCameFrom();
#ifndef _WIN32
    // A window on Windows gets no such signals.
    void signalDuringASaveFinishesItThenClosesTheWindow_data();
    void signalDuringASaveFinishesItThenClosesTheWindow();
#endif

private:
    void choose(const char* browse, const std::filesystem::path& file);
    std::vector<std::string> rows();

    std::optional<WindowTestBench> bench_;
    std::optional<TempDir> folder_;
};

namespace {

QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

#ifndef _WIN32
std::string records(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "Code");
    }
    return bytes;
}
#endif

} // namespace

void WindowSaveGuardTest::init() {
    folder_.emplace();
    bench_.emplace();
}

void WindowSaveGuardTest::cleanup() {
    bench_.reset();
    folder_.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void WindowSaveGuardTest::choose(const char* browse, const std::filesystem::path& file) {
    bench_->files.accept(qtPath(file));
    bench_->click(browse);
}

std::vector<std::string> WindowSaveGuardTest::rows() {
    auto* model = qobject_cast<CodeListModel*>(bench_->control<QListView>("lstCodes").model());
    std::vector<std::string> result;
    for (std::size_t i = 0; i < model->rows().size(); ++i) {
        result.emplace_back(model->rows()[i]);
    }
    return result;
}

void WindowSaveGuardTest::saveRefusesTheCheatFileTheListCameFrom_data() {
    QTest::addColumn<bool>("extractSecond");
    QTest::addColumn<QString>("secondBytes");
    // The second cheat file is chosen but never extracted.
    QTest::newRow("second chosen only") << false << QStringLiteral("second");
    // Its extraction fails, so the list still comes from the first.
    QTest::newRow("second failed to extract") << true << QString();
}

void WindowSaveGuardTest::saveRefusesTheCheatFileTheListCameFrom() {
    QFETCH(bool, extractSecond);
    QFETCH(QString, secondBytes);
    const std::string first = cheatRecord(0x0001, "Infinite lives");
    const auto firstFile = folder_->write("first.cht", first);
    choose("cmdBrowse(0)", firstFile);
    bench_->click("cmdRip");
    choose("cmdBrowse(0)", folder_->write("second.cht", secondBytes.toStdString()));
    if (extractSecond) {
        bench_->click("cmdRip");
        bench_->messages.lines.clear();
    }
    choose("cmdBrowse(1)", firstFile);
    bench_->click("cmdSave");
    QCOMPARE(bench_->messages.lines,
             QStringList{QString::fromStdString(
                 "message Error|critical|The output file \"" + firstFile.string() +
                 "\" is the cheat file itself; choose another output file.")});
    QCOMPARE(readBytes(firstFile), first);
    QCOMPARE(folder_->list(), (std::vector<std::string>{"first.cht", "second.cht"}));
}

#ifndef _WIN32
void WindowSaveGuardTest::signalDuringASaveFinishesItThenClosesTheWindow_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void WindowSaveGuardTest::signalDuringASaveFinishesItThenClosesTheWindow() {
    QFETCH(int, signal);
    choose("cmdBrowse(0)", folder_->write("game.cht", records(100)));
    bench_->click("cmdRip");
    const auto report = *folder_ / "report.txt";
    choose("cmdBrowse(1)", report);
    QVERIFY(bench_->window().isVisible());

    const std::string reportName = report.string();
    watchedReport = reportName.c_str();
    signalSent = false;
    signalAtFsync = signal;
    bench_->click("cmdSave");
    signalAtFsync = 0;
    QVERIFY(signalSent);
    QVERIFY(!reportThereAtSignal);

    QTRY_VERIFY(!bench_->window().isVisible());
    QCOMPARE(bench_->messages.lines, QStringList{});
    QCOMPARE(readBytes(report), reportOf(rows()));
    QCOMPARE(folder_->list(), (std::vector<std::string>{"game.cht", "report.txt"}));
}
#endif

} // namespace tmb::test

QTEST_MAIN(tmb::test::WindowSaveGuardTest)
#include "WindowSaveGuardTest.moc"

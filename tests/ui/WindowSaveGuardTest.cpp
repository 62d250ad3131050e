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
#include <thread>
#include <unistd.h>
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
// Enough for a save that lasts a while, fewer under the sanitizers.
#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t kLargeRecords = 60000;
#else
constexpr std::size_t kLargeRecords = 300000;
#endif

std::string records(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += cheatRecord(static_cast<std::uint16_t>(i), "Code");
    }
    return bytes;
}

bool hasTemporaryFile(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(".")) {
            return true;
        }
    }
    return false;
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
    choose("cmdBrowse(0)", folder_->write("game.cht", records(kLargeRecords)));
    bench_->click("cmdRip");
    const auto report = *folder_ / "report.txt";
    choose("cmdBrowse(1)", report);
    QVERIFY(bench_->window().isVisible());

    // The signal comes once the save's temporary file is there.
    std::atomic<bool> saving{true};
    std::thread signaller([&] {
        while (saving && !hasTemporaryFile(folder_->path())) {
            std::this_thread::yield();
        }
        ::kill(::getpid(), signal);
    });
    bench_->click("cmdSave");
    saving = false;
    signaller.join();

    QTRY_VERIFY(!bench_->window().isVisible());
    QCOMPARE(bench_->messages.lines, QStringList{});
    QCOMPARE(readBytes(report), reportOf(rows()));
    QCOMPARE(folder_->list(), (std::vector<std::string>{"game.cht", "report.txt"}));
}
#endif

} // namespace tmb::test

QTEST_MAIN(tmb::test::WindowSaveGuardTest)
#include "WindowSaveGuardTest.moc"

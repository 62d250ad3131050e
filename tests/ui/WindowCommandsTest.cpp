/*
 * Drives the program's main window by clicking its buttons and checks what the user gets: list
 * rows, count, file names, message boxes, cursor and saved report. A new temporary folder and
 * window bench are made before a test and removed after it, so tests do not build on one another.
 * The bench answers the file dialogs and records the message boxes: a test sets the answer, clicks
 * the button, then compares what was recorded. The usual path is to choose the input, extract,
 * choose the output and save. Expected rows are written out as text, and reportOf turns them into
 * the bytes the report must have.
 */
#include "BuildSettings.h"
#include "CodeListModel.h"
#include "WindowTestBench.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/SystemReasons.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <new>
#include <optional>
#include <stdexcept>

namespace tmb::test {

// Qt Test calls init and cleanup around each run of a test slot, and so around each row of a _data
// twin as well.
class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void extractWithoutInputAsksForAFile();
    void extractCodes_data();
    void extractCodes();
    void extractShowsEachByteAsOneCharacter();
    void extractLaysTheListOutOnce();
    void saveWithoutOutputSaysSo();
    void saveWritesTheReportAndSelectsTheFirstRow_data();
    void saveWritesTheReportAndSelectsTheFirstRow();
    void saveTwiceReplacesTheFirstReport();
    void saveRefusesTheCheatFileItself();
    void saveFailureIsReported();
#ifndef _WIN32
    // Needs /dev/full, which Windows does not have. The condition has to match the one round the
    // definition, or the slot would be declared without a body.
    void failedWriteLeavesTheLastRowWrittenSelected();
#endif
    void browse_data();
    void browse();
    void browseSetsTheFilterOfItsFile();
    void offeredNameThroughWindowsSaveDialog_data();
    void offeredNameThroughWindowsSaveDialog();
    void acceptingTheOfferedNameSavesBesideTheCheatFile_data();
    void acceptingTheOfferedNameSavesBesideTheCheatFile();
    void wholeRunCopiesTheDescriptionBytesIntoTheReport();
    void busyCursorWhileExtractOrSaveRuns_data();
    void busyCursorWhileExtractOrSaveRuns();
    void commandErrorsAreShownAndTheWindowGoesOn_data();
    void commandErrorsAreShownAndTheWindowGoesOn();
    void aboutShowsItsTwelveLines();
    void quitAndTheCloseBoxEndTheProgram_data();
    void quitAndTheCloseBoxEndTheProgram();

private:
    void chooseInput(const std::filesystem::path& file);
    void chooseOutput(const std::filesystem::path& file);
    CodeListModel& codes();
    std::vector<std::string> rows();
    QString count();

    // Filled by init and emptied by cleanup. The helpers above use it without a check, so they may
    // be called only from a running test.
    std::optional<WindowTestBench> bench_;
    // Holds the cheat files and reports a test writes, so listing it shows whether a command left
    // a file that it should not.
    std::optional<TempDir> folder_;
};

namespace {

// Rows have fixed columns: 22 characters for the description, 11 for the decimal offset and 10 for
// the hexadecimal one, blanks included. The offset is the record's number plus 3091: 0x0001 gives
// 3092, which is 0C14.
const std::string kRowLives = "Infinite lives        3092       0C14      ";
// A record without a description is listed as N/A. The highest number, 0xFFFF, gives 65535 + 3091
// = 68626; its hexadecimal form no longer fits four digits and takes six, with a leading zero.
const std::string kRowEmpty = "N/A                   68626      010C12    ";
// A description of 18 characters still leaves four blanks before the offset. Here 0x1234 is 4660,
// and 4660 + 3091 = 7751.
const std::string kRowFull = "ABCDEFGHIJKLMNOPQR    7751       1E47      ";
// Bytes above 0x7F, among them 0x81 and 0x8D, to which Windows-1252 gives no character. They must
// reach the report unchanged.
const std::string kHighBytes = "Caf\xE9 \x80\x81\x8D\x9F \xFF";
// The description has 11 bytes, so 7 blanks fill it up to 18 and 4 more lead to the offset, 255 +
// 3091 = 3346. It is built from kHighBytes, which therefore has to be defined first.
const std::string kRowHighBytes = kHighBytes + "       " + "    3346       0D12      ";

// The offsets are 3092, 68626 and 7751, so they are not in rising order: a list that sorted its
// rows would fail the tests that use this.
std::string threeRecords() {
    return cheatRecord(0x0001, "Infinite lives") + cheatRecord(0xFFFF, "") +
           cheatRecord(0x1234, "ABCDEFGHIJKLMNOPQR");
}

// fromStdString reads UTF-8, while path.string() gives the system's narrow encoding. The two agree
// for ASCII, which the file names in these tests keep to.
QString qtPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Builds a message in the form in which the bench records it, so title, icon and text are compared
// in one go.
QString line(const std::string& title, const std::string& icon, const std::string& text) {
    return QString::fromStdString("message " + title + "|" + icon + "|" + text);
}

using Lines = std::vector<std::string>;

} // namespace

// The folder comes first and the bench second; cleanup takes them down the other way round, so the
// folder is there as long as the window is.
void WindowCommandsTest::init() {
    folder_.emplace();
    bench_.emplace();
}

void WindowCommandsTest::cleanup() {
    bench_.reset();
    folder_.reset();
    // Checked after the bench is gone: a dialog or window left over from the test would otherwise
    // stay around for the next one.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// The answer must be set before the click, because the dialog opens during the click. Goes through
// the button rather than setting the text field, so the rules for offered names apply here too.
void WindowCommandsTest::chooseInput(const std::filesystem::path& file) {
    bench_->files.accept(qtPath(file));
    bench_->click("cmdBrowse(0)");
}

// An output name equal to the last input comes back ending in txt, so a test that wants its name
// kept must give a different one.
void WindowCommandsTest::chooseOutput(const std::filesystem::path& file) {
    bench_->files.accept(qtPath(file));
    bench_->click("cmdBrowse(1)");
}

// Relies on the list view having a CodeListModel directly as its model; with a proxy model in
// between the cast would give null.
CodeListModel& WindowCommandsTest::codes() {
    return *qobject_cast<CodeListModel*>(bench_->control<QListView>("lstCodes").model());
}

// Copies the rows into strings of their own, so a result stays valid when a later extraction
// replaces the list.
std::vector<std::string> WindowCommandsTest::rows() {
    const CodeRowList& list = codes().rows();
    std::vector<std::string> result;
    for (std::size_t i = 0; i < list.size(); ++i) {
        result.emplace_back(list[i]);
    }
    return result;
}

// Gives the label's text and not a number, so an empty label, as before the first extraction, can
// be told from "0".
QString WindowCommandsTest::count() {
    return bench_->control<QLabel>("lblFound").text();
}

// The refused command must leave the window as it opened: the count is empty, not "0", and the
// list has no rows.
void WindowCommandsTest::extractWithoutInputAsksForAFile() {
    bench_->click("cmdRip");
    QCOMPARE(bench_->messages.lines,
             QStringList{line("Wendlarn", "none", "Please select a file.")});
    QCOMPARE(count(), QString());
    QCOMPARE(rows(), Lines{});
}

// No value in the bytes column means that the file is not written at all, which differs from an
// empty string, a file of no bytes.
void WindowCommandsTest::extractCodes_data() {
    QTest::addColumn<std::optional<std::string>>("bytes");
    QTest::addColumn<QString>("expectedCount");
    QTest::addColumn<Lines>("expectedRows");
    // "%1" stands for the cheat file's path.
    QTest::addColumn<QString>("expectedMessage");

    const Lines before = {kRowLives, kRowFull};
    QTest::newRow("records are listed in file order")
        << std::optional(threeRecords()) << "3" << Lines{kRowLives, kRowEmpty, kRowFull} << "";
    QTest::newRow("a trailing partial record is ignored")
        << std::optional(cheatRecord(0xFFFF, "") + "12345") << "1" << Lines{kRowEmpty} << "";
    // 27 bytes hold no whole record, yet the file is not empty: this counts as a successful
    // extraction of nothing, with count 0 and no message.
    QTest::newRow("a file shorter than a record empties the list")
        << std::optional(std::string(27, 'x')) << "0" << Lines{} << "";
    // A file of no bytes is an error, so the two rows of the earlier extraction and their count of
    // 2 must stay.
    QTest::newRow("an empty file keeps list and count")
        << std::optional(std::string()) << "2" << before
        << "message Error|critical|The selected file is empty";
    QTest::newRow("a missing file keeps list and count")
        << std::optional<std::string>() << "2" << before
        << "message Error|critical|The file \"%1\" could not be opened: " +
               QString::fromStdString(missingFileReason());
}

// Each case starts from a list that an earlier extraction filled, so what a
// failure must leave alone shows.
void WindowCommandsTest::extractCodes() {
    QFETCH(std::optional<std::string>, bytes);
    QFETCH(QString, expectedCount);
    QFETCH(Lines, expectedRows);
    QFETCH(QString, expectedMessage);

    chooseInput(folder_->write("before.cht", cheatRecord(0x0001, "Infinite lives") +
                                                 cheatRecord(0x1234, "ABCDEFGHIJKLMNOPQR")));
    bench_->click("cmdRip");
    // For the missing file the path is only put together, not written, so the extraction meets a
    // name that does not exist.
    const auto file = bytes ? folder_->write("game.cht", *bytes) : *folder_ / "game.cht";
    chooseInput(file);
    bench_->click("cmdRip");

    QCOMPARE(count(), expectedCount);
    QCOMPARE(rows(), expectedRows);
    // No expected message means an empty list, not a list of one empty string. Where the text has
    // no %1, arg leaves it as it is.
    const QStringList messages =
        expectedMessage.isEmpty() ? QStringList{} : QStringList{expectedMessage.arg(qtPath(file))};
    QCOMPARE(bench_->messages.lines, messages);
}

// Checks the bytes and their display apart: the rows keep the file's bytes, while the model's text
// shows them as Windows-1252, so 0x80 becomes U+20AC and 0x9F becomes U+0178. The undefined 0x81
// and 0x8D become U+0081 and U+008D, which keeps one character per byte and the columns in line.
void WindowCommandsTest::extractShowsEachByteAsOneCharacter() {
    chooseInput(folder_->write("game.cht", cheatRecord(0x00FF, kHighBytes)));
    bench_->click("cmdRip");
    QCOMPARE(rows(), Lines{kRowHighBytes});
    const QString shown = QString::fromUtf16(u"Caf\u00E9 \u20AC\u0081\u008D\u0178 \u00FF") +
                          QStringLiteral("           3346       0D12      ");
    QCOMPARE(codes().index(0).data().toString(), shown);
}

// The rows must arrive in one model reset. Inserting them one by one would make the view deal with
// a change for each row, which is slow for a long list.
void WindowCommandsTest::extractLaysTheListOutOnce() {
    chooseInput(folder_->write("game.cht", threeRecords()));
    // The spies are connected before the click, as they record only what is sent while they exist.
    QSignalSpy aboutToReset(&codes(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&codes(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&codes(), &QAbstractItemModel::rowsInserted);
    bench_->click("cmdRip");
    QCOMPARE(aboutToReset.size(), 1);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(bench_->control<QListView>("lstCodes").model()->rowCount(), 3);
}

void WindowCommandsTest::saveWithoutOutputSaysSo() {
    chooseInput(folder_->write("game.cht", threeRecords()));
    bench_->click("cmdRip");
    bench_->click("cmdSave");
    QCOMPARE(bench_->messages.lines, QStringList{line("Wendlarn", "none", "No output file.")});
    // Only the cheat file is there, so no report was written under some default name.
    QCOMPARE(folder_->list(), std::vector<std::string>{"game.cht"});
}

void WindowCommandsTest::saveWritesTheReportAndSelectsTheFirstRow_data() {
    QTest::addColumn<std::string>("cheat");
    QTest::addColumn<Lines>("expectedRows");
    // Rows the list's current row moves to, in order.
    QTest::addColumn<QList<int>>("shownRows");
    // The save walks the list to its last row and then returns to the first, so the current row
    // changes to 2 and then to 0; row 1 is never made current.
    QTest::newRow("three rows: the last row walked, then the first")
        << threeRecords() << Lines{kRowLives, kRowEmpty, kRowFull} << QList<int>{2, 0};
    // With one row the last is also the first. Going back to it changes nothing, so the signal
    // comes once.
    QTest::newRow("one row: selected once")
        << cheatRecord(0x0001, "Infinite lives") << Lines{kRowLives} << QList<int>{0};
    QTest::newRow("no rows: nothing to select") << std::string(5, 'x') << Lines{} << QList<int>{};
}

void WindowCommandsTest::saveWritesTheReportAndSelectsTheFirstRow() {
    QFETCH(std::string, cheat);
    QFETCH(Lines, expectedRows);
    QFETCH(QList<int>, shownRows);
    chooseInput(folder_->write("game.cht", cheat));
    bench_->click("cmdRip");
    chooseOutput(*folder_ / "report.txt");
    auto& list = bench_->control<QListView>("lstCodes");
    // Made after the extraction and the choice of output, so that only moves caused by the save
    // are recorded.
    QSignalSpy current(list.selectionModel(), &QItemSelectionModel::currentChanged);

    bench_->click("cmdSave");

    QCOMPARE(readBytes(*folder_ / "report.txt"), reportOf(expectedRows));
    QList<int> moves;
    for (const auto& arguments : current) {
        // The first argument of currentChanged is the new current index, the second the one before
        // it.
        moves.append(arguments.at(0).toModelIndex().row());
    }
    QCOMPARE(moves, shownRows);
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    // Making a row current and selecting it are separate things in Qt, so the selection is checked
    // as well: exactly one row, the first, or none in an empty list.
    QCOMPARE(selected.size(), shownRows.isEmpty() ? 0 : 1);
    if (!shownRows.isEmpty()) {
        QCOMPARE(selected.front().row(), 0);
    }
    QCOMPARE(bench_->messages.lines, QStringList{});
}

void WindowCommandsTest::saveTwiceReplacesTheFirstReport() {
    chooseInput(folder_->write("game.cht", threeRecords()));
    bench_->click("cmdRip");
    chooseOutput(*folder_ / "report.txt");
    bench_->click("cmdSave");
    // The second report has one row against three in the first, so bytes left over from the longer
    // file would show. The output is not chosen again: a new input leaves it as it was.
    chooseInput(folder_->write("small.cht", cheatRecord(0x1234, "ABCDEFGHIJKLMNOPQR")));
    bench_->click("cmdRip");
    bench_->click("cmdSave");
    QCOMPARE(readBytes(*folder_ / "report.txt"), reportOf({kRowFull}));
}

void WindowCommandsTest::saveRefusesTheCheatFileItself() {
    const std::string cheat = threeRecords();
    chooseInput(folder_->write("game.cht", cheat));
    bench_->click("cmdRip");
    // The same file under another spelling: the path keeps the "." as a step of its own, so
    // comparing the two names as text would not find them equal.
    const auto sameFile = folder_->path() / "." / "game.cht";
    chooseOutput(sameFile);
    // Makes sure that the name went in as spelled. Had it been taken for the offered name, it
    // would end in txt and the save would have nothing to refuse.
    QCOMPARE(bench_->text("txtOutput"), qtPath(sameFile));
    bench_->click("cmdSave");
    QCOMPARE(bench_->messages.lines,
             QStringList{line("Error", "critical",
                              "The output file \"" + sameFile.string() +
                                  "\" is the cheat file itself; choose another output file.")});
    // The refusal has to come before the output is opened for writing, as opening it could already
    // empty the cheat file.
    QCOMPARE(readBytes(*folder_ / "game.cht"), cheat);
}

void WindowCommandsTest::saveFailureIsReported() {
    chooseInput(folder_->write("game.cht", threeRecords()));
    bench_->click("cmdRip");
    // The folder "missing" is not created by the test, and the save must not create it either; the
    // listing at the end shows that.
    const auto output = *folder_ / "missing" / "report.txt";
    chooseOutput(output);
    bench_->click("cmdSave");
    QCOMPARE(bench_->messages.lines,
             QStringList{line("Error", "critical",
                              "The file \"" + output.string() +
                                  "\" could not be saved: " + missingFolderReason())});
    QCOMPARE(folder_->list(), std::vector<std::string>{"game.cht"});
}

#ifndef _WIN32
// The rows are all written and the disk refuses them: the list stays on the
// last row the save wrote instead of going back to the first as after a
// save that is done.
void WindowCommandsTest::failedWriteLeavesTheLastRowWrittenSelected() {
    chooseInput(folder_->write("game.cht", threeRecords()));
    bench_->click("cmdRip");
    // This device can be opened, but writing to it fails with "no space left", so the error comes
    // from the write and not from the opening.
    chooseOutput("/dev/full");
    bench_->click("cmdSave");
    QCOMPARE(bench_->messages.lines,
             QStringList{line("Error", "critical",
                              "The file \"/dev/full\" could not be saved: No space left on "
                              "device")});
    const QModelIndexList selected =
        bench_->control<QListView>("lstCodes").selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().row(), 2);
}
#endif

void WindowCommandsTest::browse_data() {
    // Steps: "0:name" or "1:name" accepts the name in that button's dialog,
    // "0:" or "1:" cancels it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expectedInput");
    QTest::addColumn<QString>("expectedOutput");
    // The name each dialog opened with, in order.
    QTest::addColumn<QStringList>("openedWith");

    QTest::newRow("input chosen") << QStringList{"0:/a/game.cht"} << "/a/game.cht"
                                  << "" << QStringList{""};
    QTest::newRow("output chosen") << QStringList{"1:/a/report.txt"} << ""
                                   << "/a/report.txt" << QStringList{""};
    QTest::newRow("output accepted with the input's name ends in txt")
        << QStringList{"0:/a/game.cht", "1:/a/game.cht"} << "/a/game.cht"
        << "/a/game.txt" << QStringList{"", "/a/game.cht"};
    // The change to txt belongs to the output button alone: an input equal to the output is taken
    // as it is.
    QTest::newRow("input chosen after an equal output is not changed")
        << QStringList{"1:/a/game.cht", "0:/a/game.cht"} << "/a/game.cht"
        << "/a/game.cht" << QStringList{"", "/a/game.cht"};
    QTest::newRow("output cancelled with both empty leaves both empty") << QStringList{"1:"} << ""
                                                                        << "" << QStringList{""};
    QTest::newRow("input cancelled with both empty leaves both empty") << QStringList{"0:"} << ""
                                                                       << "" << QStringList{""};
    // Cancelling does not leave the field alone: the name the dialog opened with is used as if
    // accepted. It equals the input, so game.cht becomes game.txt.
    QTest::newRow("output cancelled after an input takes the input's name in txt")
        << QStringList{"0:/a/game.cht", "1:"} << "/a/game.cht"
        << "/a/game.txt" << QStringList{"", "/a/game.cht"};
    // Both buttons share one dialog, so the input dialog opens with the output's name, and
    // cancelling it puts that name in the input field.
    QTest::newRow("input cancelled after an output takes the output's name")
        << QStringList{"1:/a/report.txt", "0:"} << "/a/report.txt"
        << "/a/report.txt" << QStringList{"", "/a/report.txt"};
    // The change to txt is made in the output field only. The dialog still holds game.cht, so the
    // third request opens with that and gives game.txt again, not a name changed twice.
    QTest::newRow("the dialog keeps the name it gave, not the txt one")
        << QStringList{"0:/a/game.cht", "1:", "1:"} << "/a/game.cht"
        << "/a/game.txt" << QStringList{"", "/a/game.cht", "/a/game.cht"};
    QTest::newRow("comparison is case-sensitive")
        << QStringList{"0:/a/Game.cht", "1:/a/game.cht"} << "/a/Game.cht"
        << "/a/game.cht" << QStringList{"", "/a/Game.cht"};
    // The last three characters are replaced without looking for a dot: "/a/notes" loses "tes" and
    // becomes "/a/notxt".
    QTest::newRow("the last three characters become txt whatever they were")
        << QStringList{"0:/a/notes", "1:"} << "/a/notes"
        << "/a/notxt" << QStringList{"", "/a/notes"};
    QTest::newRow("an equal name of three characters becomes txt")
        << QStringList{"0:abc", "1:"} << "abc"
        << "txt" << QStringList{"", "abc"};
    // With fewer than three characters there is nothing to replace, so the name stays equal to the
    // input.
    QTest::newRow("an equal name of two characters stays") << QStringList{"0:ab", "1:"} << "ab"
                                                           << "ab" << QStringList{"", "ab"};
    QTest::newRow("a later input does not touch the output")
        << QStringList{"0:/a/game.cht", "1:", "0:/b/other.cht"} << "/b/other.cht"
        << "/a/game.txt" << QStringList{"", "/a/game.cht", "/a/game.cht"};
}

void WindowCommandsTest::browse() {
    QFETCH(QStringList, steps);
    QFETCH(QString, expectedInput);
    QFETCH(QString, expectedOutput);
    QFETCH(QStringList, openedWith);

    QStringList opened;
    for (const QString& step : steps) {
        // Drops the button's digit and the colon; "1:" leaves an empty name, which stands for
        // Cancel.
        const QString name = step.mid(2);
        if (name.isEmpty()) {
            bench_->files.cancel();
        } else {
            bench_->files.accept(name);
        }
        bench_->click(step.startsWith(QLatin1Char('0')) ? "cmdBrowse(0)" : "cmdBrowse(1)");
        // A request is recorded as kind, filter and name with bars between them, so what follows
        // the second bar is the name the dialog opened with.
        opened.append(bench_->files.requests.back().section(QLatin1Char('|'), 2));
    }
    QCOMPARE(bench_->text("txtFile"), expectedInput);
    QCOMPARE(bench_->text("txtOutput"), expectedOutput);
    QCOMPARE(opened, openedWith);
    QCOMPARE(bench_->messages.lines, QStringList{});
}

void WindowCommandsTest::browseSetsTheFilterOfItsFile() {
    auto& dialog = bench_->control<FileDialog>("dlgMain");
    bench_->files.cancel();
    bench_->click("cmdBrowse(0)");
    // The dialog keeps label and pattern, while the recorded request further down has the label
    // alone.
    QCOMPARE(dialog.filter(), QStringLiteral("Zsnes CHT files (*.cht)|*.cht|"));
    bench_->files.cancel();
    bench_->click("cmdBrowse(1)");
    QCOMPARE(dialog.filter(), QStringLiteral("Plain text files (*.txt)|*.txt|"));
    QCOMPARE(bench_->files.requests,
             (QStringList{"open|Zsnes CHT files (*.cht)|", "save|Plain text files (*.txt)|"}));
}

void WindowCommandsTest::offeredNameThroughWindowsSaveDialog_data() {
    QTest::addColumn<QString>("input");
    // What Windows' own Save dialog gives back; empty for Cancel.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expectedOutput");
    // The name the next Save dialog opens with.
    QTest::addColumn<QString>("offeredNext");
    const QString cheat = QStringLiteral("C:\\codes\\example.cht");
    QTest::newRow("example.cht, as given back when typed in quotes")
        << cheat << cheat << "C:\\codes\\example.txt" << cheat;
    // The answer is the offered name plus .txt, so it is treated as the offered name itself: the
    // added ending is dropped, and example.cht then becomes example.txt.
    QTest::newRow("example.cht.txt, the offered name with the filter's extension")
        << cheat << "C:\\codes\\example.cht.txt"
        << "C:\\codes\\example.txt" << cheat;
    QTest::newRow("EXAMPLE.CHT.txt, a cheat file named in capitals") << "C:\\codes\\EXAMPLE.CHT"
                                                                     << "C:\\codes\\EXAMPLE.CHT.txt"
                                                                     << "C:\\codes\\EXAMPLE.txt"
                                                                     << "C:\\codes\\EXAMPLE.CHT";
    // The comparison is exact: the save then refuses the cheat file itself.
    QTest::newRow("EXAMPLE.CHT for example.cht is another name")
        << cheat << "C:\\codes\\EXAMPLE.CHT"
        << "C:\\codes\\EXAMPLE.CHT"
        << "C:\\codes\\EXAMPLE.CHT";
    QTest::newRow("a name the user typed, the extension added") << cheat << "C:\\codes\\lives.txt"
                                                                << "C:\\codes\\lives.txt"
                                                                << "C:\\codes\\lives.txt";
    // The ending is dropped only from the name that was offered. This one differs from it and is
    // kept whole, also as the next name offered.
    QTest::newRow("another cheat file's name with the extension stays")
        << cheat << "C:\\codes\\other.cht.txt"
        << "C:\\codes\\other.cht.txt"
        << "C:\\codes\\other.cht.txt";
    // The added ending is compared exactly, so .TXT does not count as one the dialog added.
    QTest::newRow("the extension in other letters is the user's")
        << cheat << "C:\\codes\\example.cht.TXT"
        << "C:\\codes\\example.cht.TXT"
        << "C:\\codes\\example.cht.TXT";
    // An empty answer makes the test cancel, which gives the same result as accepting the offered
    // name.
    QTest::newRow("cancelled") << cheat << ""
                               << "C:\\codes\\example.txt" << cheat;
}

// Windows' own Save dialog adds the filter's extension to the offered name
// when it is accepted; the window takes it as the offered name.
void WindowCommandsTest::offeredNameThroughWindowsSaveDialog() {
    QFETCH(QString, input);
    QFETCH(QString, answer);
    QFETCH(QString, expectedOutput);
    QFETCH(QString, offeredNext);
    // The flag does not change the answers: the rows spell out the name with the ending already
    // added.
    bench_->files.appendsExtension = true;
    bench_->files.accept(input);
    bench_->click("cmdBrowse(0)");
    answer.isEmpty() ? bench_->files.cancel() : bench_->files.accept(answer);
    bench_->click("cmdBrowse(1)");
    QCOMPARE(bench_->text("txtFile"), input);
    QCOMPARE(bench_->text("txtOutput"), expectedOutput);
    // Opens the Save dialog once more just to see which name it offers. Cancelling uses that name
    // again, so the output must come out the same a second time.
    bench_->files.cancel();
    bench_->click("cmdBrowse(1)");
    QCOMPARE(bench_->files.requests.back(),
             QStringLiteral("save|Plain text files (*.txt)|") + offeredNext);
    QCOMPARE(bench_->text("txtOutput"), expectedOutput);
}

void WindowCommandsTest::acceptingTheOfferedNameSavesBesideTheCheatFile_data() {
    QTest::addColumn<bool>("appendsExtension");
    QTest::addColumn<QString>("added");
    // Flag and ending belong together: the test adds the ending to the answer by itself, as a
    // dialog with that flag would.
    QTest::newRow("Qt's dialog gives the name as offered") << false << "";
    QTest::newRow("Windows' dialog adds .txt") << true << ".txt";
}

// The report goes to example.txt, beside the cheat file, and nowhere else.
void WindowCommandsTest::acceptingTheOfferedNameSavesBesideTheCheatFile() {
    QFETCH(bool, appendsExtension);
    QFETCH(QString, added);
    bench_->files.appendsExtension = appendsExtension;
    const auto cheat = folder_->write("example.cht", cheatRecord(0x0001, "Infinite lives"));
    chooseInput(cheat);
    bench_->click("cmdRip");
    bench_->files.accept(qtPath(cheat) + added);
    bench_->click("cmdBrowse(1)");
    bench_->click("cmdSave");
    QCOMPARE(bench_->text("txtOutput"), qtPath(*folder_ / "example.txt"));
    // Lists the whole folder, so a report saved as example.cht.txt would be found.
    QCOMPARE(folder_->list(), (std::vector<std::string>{"example.cht", "example.txt"}));
    QCOMPARE(readBytes(*folder_ / "example.txt"), reportOf({kRowLives}));
    QCOMPARE(bench_->messages.lines, QStringList{});
}

void WindowCommandsTest::wholeRunCopiesTheDescriptionBytesIntoTheReport() {
    const auto cheat =
        folder_->write("game.cht", cheatRecord(0x0001, "Infinite lives") +
                                       cheatRecord(0x00FF, kHighBytes) + cheatRecord(0xFFFF, ""));
    bench_->files.accept(qtPath(cheat));
    bench_->click("cmdBrowse(0)");
    bench_->click("cmdRip");
    // Accepting the name the Save dialog opens with gives the report's name.
    bench_->files.accept(qtPath(cheat));
    bench_->click("cmdBrowse(1)");
    bench_->click("cmdSave");

    QCOMPARE(count(), QStringLiteral("3"));
    const std::string expected = reportOf({kRowLives, kRowHighBytes, kRowEmpty});
    QCOMPARE(readBytes(*folder_ / "game.txt"), expected);
    QCOMPARE(bench_->messages.lines, QStringList{});

    // The command-line program is given the same cheat file and must print exactly the bytes the
    // window saved, so the two cannot drift apart unnoticed.
    QProcess companion;
    companion.start(QStringLiteral(TMB_CLI_PATH), {qtPath(cheat)});
    QVERIFY(companion.waitForFinished(30000));
    QCOMPARE(companion.exitCode(), 0);
    QCOMPARE(companion.readAllStandardOutput().toStdString(), expected);
}

void WindowCommandsTest::busyCursorWhileExtractOrSaveRuns_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("cursorAtMessage");
    QTest::newRow("extract of an empty file") << "empty input"
                                              << "cmdRip"
                                              << "wait";
    // The save finds out about the missing output while the wait cursor is already set.
    QTest::newRow("save with no output") << ""
                                         << "cmdSave"
                                         << "wait";
    // The missing input is noticed before the wait cursor is set, so this message shows under the
    // normal one.
    QTest::newRow("extract with no input") << ""
                                           << "cmdRip"
                                           << "none";
    QTest::newRow("about") << ""
                           << "cmdAbout"
                           << "none";
}

// The message each command shows tells the cursor the command ran under.
void WindowCommandsTest::busyCursorWhileExtractOrSaveRuns() {
    QFETCH(QString, setup);
    QFETCH(QString, button);
    QFETCH(QString, cursorAtMessage);
    if (!setup.isEmpty()) {
        // An empty file is used because its extraction ends in a message, and the cursor is
        // recorded only when a message is shown.
        chooseInput(folder_->write("empty.cht", ""));
    }
    bench_->click(qPrintable(button));
    QCOMPARE(bench_->messages.cursors, QStringList{cursorAtMessage});
    // Override cursors form a stack, so one set and not taken back would still be found here,
    // after an early return too.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void WindowCommandsTest::commandErrorsAreShownAndTheWindowGoesOn_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("firstMessage");
    QTest::addColumn<std::string>("errorText");
    QTest::newRow("extract") << "cmdRip" << false
                             << line("Wendlarn", "none", "Please select a file.")
                             << std::string("This command could not finish: box failed");
    // Running out of memory has a text of its own. For the other error the text of the exception
    // follows a fixed beginning, here "box failed".
    QTest::newRow("save, out of memory")
        << "cmdSave" << true << line("Wendlarn", "none", "No output file.")
        << std::string("There is not enough memory to finish this command.");
}

void WindowCommandsTest::commandErrorsAreShownAndTheWindowGoesOn() {
    QFETCH(QString, button);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, firstMessage);
    QFETCH(std::string, errorText);
    // Throws out of the first message box only. The exchange gives false once and true from then
    // on, so the second box, which reports the error, can be shown.
    bench_->messages.onShow = [&, thrown = false](const Message&) mutable {
        if (!std::exchange(thrown, true)) {
            if (outOfMemory) {
                throw std::bad_alloc();
            }
            throw std::runtime_error("box failed");
        }
    };
    bench_->click(qPrintable(button));
    // The first message is on record although its box threw, and the error report follows it.
    QCOMPARE(bench_->messages.lines,
             (QStringList{firstMessage, line("Error", "critical", errorText)}));
    // The save throws while the wait cursor is set, so this shows that the cursor is taken back on
    // the way out of a failed command.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(bench_->window().isVisible());
}

void WindowCommandsTest::aboutShowsItsTwelveLines() {
    bench_->click("cmdAbout");
    // The twelve lines are joined by carriage return and line feed, and the blanks at the ends of
    // some lines are part of the text. The web address is taken from its constant, so the test
    // follows a change to it.
    const std::string text = "This program was created to extract offsets from \r\n"
                             "Zsnes CHT files.\r\n"
                             "\r\n"
                             "Programmed by: Quorn_Wimble\r\n"
                             "CHT Format: Oskelt\r\n"
                             "v1.1 Add-ins: Tarnwick\r\n"
                             "\r\n"
                             "Visit our site for Save State Editors, Source Code, \r\n"
                             "Tutorials & more utilities.\r\n"
                             "\r\n"
                             "Quorn_Wimble\r\n" +
                             std::string(kWebAddress) + " ";
    QCOMPARE(bench_->messages.lines,
             QStringList{line("About Tallowmerebrook v1.1", "information", text)});
}

void WindowCommandsTest::quitAndTheCloseBoxEndTheProgram_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Quit") << false;
    QTest::newRow("close box") << true;
}

// Runs the event loop as the program does; it must end by itself.
void WindowCommandsTest::quitAndTheCloseBoxEndTheProgram() {
    QFETCH(bool, closeBox);
    chooseInput(folder_->write("game.cht", threeRecords()));
    bench_->click("cmdRip");
    // Set up before exec but run by it: a timer of zero fires once the event loop is going, so the
    // window is closed from inside the loop, as a user would do it.
    QTimer::singleShot(0, &bench_->window(), [this, closeBox] {
        if (closeBox) {
            bench_->window().close();
        } else {
            bench_->click("cmdExit");
        }
    });
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    // If neither way ends the loop, this ends it after ten seconds with 2, so the comparison with
    // 0 fails instead of the test hanging.
    connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stillRunning.start(10000);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!bench_->window().isVisible());
    // Leaving after an extraction that was not saved asks no question.
    QCOMPARE(bench_->messages.lines, QStringList{});
}

} // namespace tmb::test

// Makes the QApplication before the test object, as the widgets of the window need one to exist.
QTEST_MAIN(tmb::test::WindowCommandsTest)
#include "WindowCommandsTest.moc"

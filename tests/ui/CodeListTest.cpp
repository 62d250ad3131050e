/*
 * Tests the path of a code row from an extraction to the window and on to a saved report.
 * WindowCodeView takes the count and the rows, CodeListModel keeps the rows' bytes and decodes
 * them as Windows-1252 for display, and WindowReportView reads them back. A refill is one model
 * reset, begun by clearCodes and ended by showResult or, when an exception comes first, by the
 * view's destructor. Model, count label and messages outlive the views, so what one view leaves is
 * what the next starts from. RecordingMessages turns each message into a line that can be
 * compared.
 */
#include "CodeListModel.h"
#include "CountLabel.h"
#include "RecordingMessages.h"
#include "WindowCodeView.h"
#include "WindowReportView.h"
#include "Windows1252.h"
#include "extract/CheatFile.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"
#include "support/CheatBytes.h"
#include "support/ReportText.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>
#include <initializer_list>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace tmb::test {

namespace {

// Fills the model without a view. The rows go in between the two refill calls, and true keeps
// them, as the tests that read them afterwards show.
void fill(CodeListModel& model, std::initializer_list<std::string_view> rows) {
    model.beginRefill();
    for (const std::string_view row : rows) {
        model.appendRow(row);
    }
    model.endRefill(true);
}

std::vector<std::string> rowsOf(const CodeListModel& model) {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < model.rows().size(); ++row) {
        rows.emplace_back(model.rows()[row]);
    }
    return rows;
}

// The description is padded to 18 characters and followed by four spaces; then come the code word
// in decimal, padded to 10, a space, and the same word in hexadecimal, padded to 10. 0x0C14 is
// 3092.
const std::string kRowLives = "Infinite lives        3092       0C14      ";
// 68626 is 0x10C12, a code word above 0xFFFF, which is written with six hexadecimal digits instead
// of four.
const std::string kRowEmpty = "N/A                   68626      010C12    ";

} // namespace

// Qt Test runs the private slots as tests, except cleanup, which it calls after each one, and the
// _data slots, which supply the rows for the test of the same name.
class CodeListTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void everyByteIsOneCharacterAndBack();
    void bytesBecomeTheirCharacters_data();
    void bytesBecomeTheirCharacters();
    void bytesMatchTheSystemsWindows1252();
    void charactersOutsideTheTableHaveNoByte_data();
    void charactersOutsideTheTableHaveNoByte();
    void modelShowsRowsAndKeepsTheirBytes();
    void modelAnswersOnlyForItsRows();
    void modelIndexesOnlyItsRows_data();
    void modelIndexesOnlyItsRows();
    void modelGivesBackCodeRowsAndOtherRowsWhole();
    void extractionIsOneReset();
    void failedExtractionLeavesNoCountAndAnEmptyList();
    void readFailureAfterTheClearLeavesNoCountAndAnEmptyList();
    void extractionFillsCountAndForwardsMessages();
};

void CodeListTest::cleanup() {
    // Widgets made without a parent are top-level widgets until they are destroyed, so one that a
    // test left over would be counted here.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void CodeListTest::everyByteIsOneCharacterAndBack() {
    std::set<char16_t> characters;
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        const char16_t character = windows1252Char(byte);
        characters.insert(character);
        QCOMPARE(windows1252Byte(character), std::optional(byte));
    }
    // A set keeps one of each, so 256 entries mean that no two bytes share a character.
    QCOMPARE(characters.size(), std::size_t{256});
}

// The five unassigned bytes keep their own value as the character, so they too can be turned back,
// while a byte such as 0x80 moves to U+20AC.
void CodeListTest::bytesBecomeTheirCharacters_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("character");
    QTest::newRow("NUL") << 0x00 << 0x0000;
    QTest::newRow("tab") << 0x09 << 0x0009;
    QTest::newRow("line feed") << 0x0A << 0x000A;
    QTest::newRow("carriage return") << 0x0D << 0x000D;
    QTest::newRow("letter A") << 0x41 << 0x0041;
    QTest::newRow("DEL") << 0x7F << 0x007F;
    QTest::newRow("euro sign") << 0x80 << 0x20AC;
    QTest::newRow("unassigned 81") << 0x81 << 0x0081;
    QTest::newRow("low quotation mark") << 0x82 << 0x201A;
    QTest::newRow("unassigned 8D") << 0x8D << 0x008D;
    QTest::newRow("Z with caron") << 0x8E << 0x017D;
    QTest::newRow("unassigned 8F") << 0x8F << 0x008F;
    QTest::newRow("unassigned 90") << 0x90 << 0x0090;
    QTest::newRow("trade mark") << 0x99 << 0x2122;
    QTest::newRow("unassigned 9D") << 0x9D << 0x009D;
    QTest::newRow("Y with diaeresis") << 0x9F << 0x0178;
    QTest::newRow("no-break space") << 0xA0 << 0x00A0;
    QTest::newRow("e with acute") << 0xE9 << 0x00E9;
    QTest::newRow("y with diaeresis") << 0xFF << 0x00FF;
}

void CodeListTest::bytesBecomeTheirCharacters() {
    QFETCH(int, byte);
    QFETCH(int, character);
    QCOMPARE(int(windows1252Char(static_cast<unsigned char>(byte))), character);
    // Three of the byte, not one, so that the length is checked too: for NUL, a conversion that
    // stops at the first zero would give an empty text.
    const std::string row(3, static_cast<char>(byte));
    QCOMPARE(decodeWindows1252(row), QString(3, QChar(character)));
}

// A second opinion, where Qt carries a Windows-1252 codec: it agrees on every
// assigned byte, and the five unassigned ones are drawn as their own code.
void CodeListTest::bytesMatchTheSystemsWindows1252() {
    QStringDecoder system("windows-1252");
    // Not every Qt build can decode this page, so without the codec the test is skipped, not
    // failed.
    if (!system.isValid()) {
        QSKIP("this Qt has no Windows-1252 codec to compare with");
    }
    const std::set<int> unassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const QString expected = unassigned.count(value) != 0 ? QString(QChar(value))
                                                              : system.decode(QByteArray(1, byte));
        QCOMPARE(decodeWindows1252(std::string(1, byte)), expected);
    }
}

void CodeListTest::charactersOutsideTheTableHaveNoByte_data() {
    QTest::addColumn<int>("character");
    // Byte 0x80 already belongs to U+20AC, so U+0080 has no byte, while U+0081 goes back to 0x81.
    QTest::newRow("C1 control 80, whose byte is the euro sign") << 0x0080;
    QTest::newRow("C1 control 9F") << 0x009F;
    QTest::newRow("L with stroke") << 0x0141;
    QTest::newRow("replacement character") << 0xFFFD;
}

void CodeListTest::charactersOutsideTheTableHaveNoByte() {
    QFETCH(int, character);
    QCOMPARE(windows1252Byte(static_cast<char16_t>(character)), std::nullopt);
}

void CodeListTest::modelShowsRowsAndKeepsTheirBytes() {
    CodeListModel model;
    fill(model, {"Vie \x80\x81", "N/A"});
    QCOMPARE(model.rowCount(), 2);
    // The bytes stay as they came; only the display text is decoded, with 0x80 shown as U+20AC and
    // 0x81 as U+0081.
    QCOMPARE(model.rows()[0], std::string_view("Vie \x80\x81"));
    QCOMPARE(model.index(0).data().toString(), QString::fromUtf16(u"Vie \u20AC\u0081"));
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("N/A"));
}

void CodeListTest::modelAnswersOnlyForItsRows() {
    CodeListModel model;
    fill(model, {"row"});
    // An invalid QVariant tells Qt that the model has nothing for this role.
    QCOMPARE(model.index(0).data(Qt::EditRole), QVariant());
    QCOMPARE(model.data(QModelIndex()), QVariant());
    QCOMPARE(model.index(1).isValid(), false);
    // A row has no children; a count other than 0 here would make the list a tree.
    QCOMPARE(model.rowCount(model.index(0)), 0);
}

void CodeListTest::modelIndexesOnlyItsRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("underARow");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first row") << 0 << 0 << false << true;
    QTest::newRow("last row") << 2 << 0 << false << true;
    QTest::newRow("past the last row") << 3 << 0 << false << false;
    QTest::newRow("before the first row") << -1 << 0 << false << false;
    QTest::newRow("second column") << 0 << 1 << false << false;
    QTest::newRow("negative column") << 0 << -1 << false << false;
    QTest::newRow("child of a row") << 0 << 0 << true << false;
}

void CodeListTest::modelIndexesOnlyItsRows() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, underARow);
    QFETCH(bool, valid);
    CodeListModel model;
    fill(model, {"first", "second", "third"});
    // Row 0, column 0 is valid at the top, so in the last case only the parent can make the index
    // invalid.
    const QModelIndex parent = underARow ? model.index(1) : QModelIndex();
    const QModelIndex index = model.index(row, column, parent);
    QCOMPARE(index.isValid(), valid);
    if (valid) {
        QCOMPARE(index.row(), row);
        QCOMPARE(index.model(), &model);
        QCOMPARE(index.parent(), QModelIndex());
    }
}

// Code rows are kept as their description field and code word, other rows
// as their bytes; the view and the report see each as it was appended.
void CodeListTest::modelGivesBackCodeRowsAndOtherRowsWhole() {
    // Description field, four spaces, decimal and hexadecimal fields.
    const std::string highBytes =
        "\x80\xE9\xFF" + std::string(15, ' ') + "    " + "65535     " + " " + "FFFF      ";
    // Has the shape of a code row, but 3092 is 0x0C14, not 0x0C15. Kept as a description and one
    // code word, it would come back with two fields that agree, so it has to be kept whole.
    const std::string notACodeRow = "Infinite lives        3092       0C15      ";
    CodeListModel model;
    fill(model, {kRowLives, highBytes, notACodeRow, kRowEmpty});
    QCOMPARE(rowsOf(model),
             (std::vector<std::string>{kRowLives, highBytes, notACodeRow, kRowEmpty}));
    QCOMPARE(model.index(0).data().toString(), QString::fromStdString(kRowLives));
    // The 15 spaces of padding and the 4 before the decimal field make 19.
    QCOMPARE(model.index(1).data().toString(), QString::fromUtf16(u"\u20AC\u00E9\u00FF") +
                                                   QString(19, QChar(' ')) +
                                                   QStringLiteral("65535      FFFF      "));
    QCOMPARE(model.index(2).data().toString(), QString::fromStdString(notACodeRow));
    QCOMPARE(model.index(3).data().toString(), QString::fromStdString(kRowEmpty));
}

// The list lays out once per extraction, when the extraction is over.
void CodeListTest::extractionIsOneReset() {
    CodeListModel model;
    CountLabel count(QRect(136, 24, 25, 17));
    RecordingMessages messages;
    // The two signals mark the start and the end of a reset, so counting them apart shows when
    // each half happens.
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    WindowCodeView view(count, model, messages);
    view.setCountText("2");
    view.clearCodes();
    view.appendCodeRow(kRowLives);
    view.appendCodeRow(kRowEmpty);
    // clearCodes has begun the reset and the rows were added inside it. The end signal has not
    // come yet, and the count is held back with it until showResult.
    QCOMPARE(aboutToReset.size(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(count.text(), QString());
    view.showResult();
    QCOMPARE(aboutToReset.size(), 1);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(count.text(), QStringLiteral("2"));
    QCOMPARE(rowsOf(model), (std::vector<std::string>{kRowLives, kRowEmpty}));
}

// Running out of memory half way must not leave a partial list that Save would
// write as if it were complete.
void CodeListTest::failedExtractionLeavesNoCountAndAnEmptyList() {
    const TempDir folder;
    CodeListModel model;
    CountLabel count(QRect(136, 24, 25, 17));
    RecordingMessages messages;
    {
        // Leaves a full list and a count behind, so that the failure below has something to wipe.
        WindowCodeView earlier(count, model, messages);
        earlier.setCountText("2");
        earlier.clearCodes();
        earlier.appendCodeRow(kRowLives);
        earlier.appendCodeRow(kRowEmpty);
        earlier.showResult();
    }
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    try {
        // Lives inside the try block, so the exception destroys it on the way out. As showResult
        // was not reached, its destructor has to end the reset, empty the list and leave the count
        // blank.
        WindowCodeView failing(count, model, messages);
        failing.setCountText("6000000");
        failing.clearCodes();
        failing.appendCodeRow(kRowEmpty);
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    QCOMPARE(reset.size(), 1);
    QCOMPARE(count.text(), QString());
    QCOMPARE(rowsOf(model), std::vector<std::string>{});

    QLineEdit txtOutput(QString::fromStdString((folder / "codes.txt").string()));
    QLineEdit txtFile(QString::fromStdString((folder / "codes.cht").string()));
    WindowReportView save(txtOutput, txtFile, model, messages);
    // Saving now has to write the report of an empty list, with neither the row appended before
    // the failure nor those of the earlier extraction.
    writeCodeReport(save);
    QCOMPARE(readBytes(folder / "codes.txt"), reportOf({}));
    QCOMPARE(messages.lines, QStringList{});
}

// The file is streamed, so a read that fails after its first piece comes
// once the list was cleared and rows were appended.
void CodeListTest::readFailureAfterTheClearLeavesNoCountAndAnEmptyList() {
    const TempDir folder;
    CodeListModel model;
    CountLabel count(QRect(136, 24, 25, 17));
    RecordingMessages messages;
    fill(model, {kRowLives});
    // A count and a row from before, which must not survive the failure.
    count.showCount(QStringLiteral("1"));
    const std::string record = cheatRecord(0x0001, "Infinite lives");
    std::string bytes;
    // Adds records until they cover two pieces, so that one read cannot take in the whole file.
    for (std::size_t at = 0; at < 2 * kCheatFilePieceSize; at += kRecordSize) {
        bytes += record;
    }
    const auto cheat = folder.write("codes.cht", bytes);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    WindowCodeView view(count, model, messages);
    // The callback cuts the file, while extractCodes is at work, to one piece and one record: the
    // first piece is still there in full, but the second ends early.
    extractCodes(cheat, view,
                 [&] { std::filesystem::resize_file(cheat, kCheatFilePieceSize + kRecordSize); });
    view.showResult();
    // Calling showResult after the failure does not turn it into a success: listReplaced stays
    // false, the reset ends once, and the rows already appended are dropped.
    QCOMPARE(view.listReplaced(), false);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(count.text(), QString());
    QCOMPARE(rowsOf(model), std::vector<std::string>{});
    QCOMPARE(
        messages.lines,
        QStringList{QStringLiteral("message Error|critical|The file \"") +
                    QString::fromStdString(pathText(cheat)) +
                    QStringLiteral("\" could not be read: it became shorter while it was read")});
}

void CodeListTest::extractionFillsCountAndForwardsMessages() {
    CodeListModel model;
    CountLabel count(QRect(136, 24, 25, 17));
    RecordingMessages messages;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    {
        // In a scope of its own, so that the checks also come after the view's destructor, which
        // must not end a reset that never began.
        WindowCodeView view(count, model, messages);
        view.setCountText("12");
        view.showMessage({"text", "title", MessageIcon::Critical});
        view.showResult();
    }
    QCOMPARE(count.text(), QStringLiteral("12"));
    QCOMPARE(messages.lines, QStringList{QStringLiteral("message title|critical|text")});
    // Without a clear the list was never touched, so there is no reset to end.
    QCOMPARE(reset.size(), 0);
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::CodeListTest)
#include "CodeListTest.moc"

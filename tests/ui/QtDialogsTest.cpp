/*
 * Opens the program's message box and file dialog for real and compares what they showed with what
 * was asked for. Showing either one blocks until it is closed, so a test first hands whenShown a
 * callback, then makes the blocking call. The callback runs while the dialog is up, copies its
 * state into locals of the test and closes it; the checks follow once the call has returned. The
 * breakableText rows need no dialog and call the function directly.
 */
#include "BusyCursor.h"
#include "QFileDialogPrompt.h"
#include "QMessageBoxPresenter.h"
#include "WhenShown.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tmb::test {

// The real message box and file dialog, each closed from a timer once it is up.
class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void messageBoxShowsTitleTextIconAndOneOkButton_data();
    void messageBoxShowsTitleTextIconAndOneOkButton();
    void longRunsGetBreaksAndTheRestStays_data();
    void longRunsGetBreaksAndTheRestStays();
    void messageNamingALongPathFitsTheScreen();
    void fileDialogOpensWithFilterAndNameAndGivesTheChoice_data();
    void fileDialogOpensWithFilterAndNameAndGivesTheChoice();
};

namespace {

// Holds copies, because the box is no longer there to ask once show() has returned. The defaults
// for format and cursor differ from the values the test expects, so a callback that never ran
// cannot pass for a good result.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    Qt::CursorShape cursor = Qt::BlankCursor;
};

} // namespace

void QtDialogsTest::cleanup() {
    // Runs after each data row, so a dialog left behind fails the row that made it instead of
    // disturbing the next.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void QtDialogsTest::messageBoxShowsTitleTextIconAndOneOkButton_data() {
    // Both enums travel as int; the test casts the first back to MessageIcon and compares the
    // second with the box's icon as an int.
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("expectedIcon");
    QTest::newRow("no icon") << int(MessageIcon::None) << int(QMessageBox::NoIcon);
    QTest::newRow("information") << int(MessageIcon::Information) << int(QMessageBox::Information);
    QTest::newRow("critical") << int(MessageIcon::Critical) << int(QMessageBox::Critical);
}

void QtDialogsTest::messageBoxShowsTitleTextIconAndOneOkButton() {
    QFETCH(int, icon);
    QFETCH(int, expectedIcon);
    ShownBox shown;
    whenShown<QMessageBox>([&shown](QMessageBox& box) {
        // The cursor is read here, while the box is up, because the presenter has put the busy one
        // back by the time show() returns.
        shown = {box.windowTitle(),     box.text(),       box.icon(),
                 box.standardButtons(), box.textFormat(), QApplication::overrideCursor()->shape()};
        box.button(QMessageBox::Ok)->click();
    });
    {
        // The inner scope ends the busy cursor before the last check. The expected sequence is
        // wait, arrow while the box is up, wait again after show(), and no override cursor once
        // busy is gone.
        const BusyCursor busy;
        // One text covers several rules: each "\r\n" becomes "\n", the spaces before line ends and
        // at the very end stay, the UTF-8 bytes C3 A9 arrive as one U+00E9, and the markup and "&"
        // are left as typed.
        QMessageBoxPresenter().show({"Line one \r\n\r\n<b>Caf\xC3\xA9</b> & more \r\nend ",
                                     "About Tallowmerebrook v1.1", static_cast<MessageIcon>(icon)});
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(shown.title, QStringLiteral("About Tallowmerebrook v1.1"));
    QCOMPARE(shown.text, QString::fromUtf16(u"Line one \n\n<b>Caf\u00E9</b> & more \nend "));
    QCOMPARE(int(shown.icon), expectedIcon);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // With Qt's automatic format the <b> tags could be taken as markup and vanish from the
    // message.
    QCOMPARE(shown.format, Qt::PlainText);
    // The box waits for the user, so it shows the normal pointer.
    QCOMPARE(shown.cursor, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void QtDialogsTest::longRunsGetBreaksAndTheRestStays_data() {
    QTest::addColumn<QString>("text");
    // The widest run that is left whole.
    QTest::addColumn<QString>("widest");
    QTest::addColumn<QString>("expected");
    const QString zw = QString(QChar(0x200B));
    QTest::newRow("short words stay") << "The file \"a.cht\" could not"
                                      << "\"a.cht\""
                                      << "The file \"a.cht\" could not";
    // The limit is the width of "at", so "at" itself just fits and stays whole. The wider "/abc"
    // gets a zero-width space between its characters, three for four characters, with none before
    // the first or after the last. Both spaces and the newline survive.
    QTest::newRow("one long run, spaces kept") << "at  /abc\n"
                                               << "at"
                                               << "at  /" + zw + "a" + zw + "b" + zw + "c\n";
    // The two halves of a character outside the basic plane stay together.
    QTest::newRow("no break inside a surrogate pair")
        << QString::fromUtf16(u"x\U0001F600y") << "x"
        << QString::fromUtf16(u"x\u200B\U0001F600\u200By");
}

void QtDialogsTest::longRunsGetBreaksAndTheRestStays() {
    QFETCH(QString, text);
    QFETCH(QString, widest);
    QFETCH(QString, expected);
    const QFontMetrics metrics(QApplication::font());
    // The limit is measured from a sample word, not given in pixels, so the rows hold for whatever
    // font the system supplies.
    QCOMPARE(breakableText(text, metrics, metrics.horizontalAdvance(widest)), expected);
}

// A run without spaces, such as a long file name, would widen the box past
// the screen and cut the name off.
void QtDialogsTest::messageNamingALongPathFitsTheScreen() {
    // The path has 11 + 200 = 211 characters and no space at which a label could wrap; W is among
    // the widest letters.
    const QString path = QStringLiteral("/home/user/") + QString(200, QLatin1Char('W'));
    const QString text =
        QStringLiteral("The file \"%1\" could not be opened: No such file").arg(path);
    QRect frame;
    QRect screen;
    QString shownText;
    int labelWidth = 0;
    int textNeeds = 0;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        frame = box.frameGeometry();
        screen = box.screen()->availableGeometry();
        shownText = label->text();
        labelWidth = label->width();
        // The minimum size hint is the least width the label needs with its wrapping. Were it
        // larger than the label's actual width, part of the text would be cut off.
        textNeeds = label->minimumSizeHint().width();
        box.button(QMessageBox::Ok)->click();
    });
    QMessageBoxPresenter().show({text.toStdString(), "Error", MessageIcon::Critical});
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1 wide").arg(frame.width())));
    QVERIFY2(textNeeds <= labelWidth,
             qPrintable(QStringLiteral("%1 > %2").arg(textNeeds).arg(labelWidth)));
    // With the zero-width spaces taken out the message must equal the original, so the breaks add
    // nothing else and lose nothing.
    QCOMPARE(shownText.remove(QChar(0x200B)), text);
}

void QtDialogsTest::fileDialogOpensWithFilterAndNameAndGivesTheChoice_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("accept");
    QTest::newRow("Open, accepted") << false << true;
    QTest::newRow("Save, cancelled") << true << false;
}

void QtDialogsTest::fileDialogOpensWithFilterAndNameAndGivesTheChoice() {
    QFETCH(bool, save);
    QFETCH(bool, accept);
    const TempDir folder;
    // The Open row accepts this name, so the file is really on disk.
    const auto file = folder.write("game.cht", "bytes");
    const QString name = QString::fromStdString(file.string());

    QStringList shown;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        shown = QStringList{dialog.windowTitle(), dialog.nameFilters().join(QStringLiteral(";;")),
                            dialog.selectedFiles().join(QStringLiteral(";")),
                            dialog.acceptMode() == QFileDialog::AcceptSave ? "save" : "open"};
        // QFileDialog's own accept() is protected; QDialog's dispatches to it.
        QDialog& modal = dialog;
        accept ? modal.accept() : modal.reject();
    });
    // The callback needs a QFileDialog widget it can inspect and close, which a native system
    // dialog would not give it.
    QFileDialogPrompt prompt(QFileDialog::DontUseNativeDialog);
    const auto chosen = prompt.ask({save ? FileDialogMode::Save : FileDialogMode::Open,
                                    {QStringLiteral("Zsnes CHT files (*.cht)")},
                                    name});

    // Qt's dialog names files with forward slashes on every system; the
    // prompt hands back the system's own.
    const QString qtName = QDir::fromNativeSeparators(name);
    QCOMPARE(shown, (QStringList{save ? "Save As" : "Open", "Zsnes CHT files (*.cht)", qtName,
                                 save ? "save" : "open"}));
    // Cancel has to come back as no value at all, not as an empty name.
    QCOMPARE(chosen, accept ? std::optional(QDir::toNativeSeparators(qtName)) : std::nullopt);
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::QtDialogsTest)
#include "QtDialogsTest.moc"

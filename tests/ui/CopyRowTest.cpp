/*
 * Drives a real window through WindowTestBench and compares the clipboard's text after a copy.
 * Each test writes a cheat file into a temporary folder, has the bench extract it into the list,
 * selects a row where it needs one, and then sends a key press or a context menu event. The
 * clipboard holds a known text before each test, so an unwanted write shows up as well as a wrong
 * one.
 */
#include "WindowTestBench.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <optional>

namespace tmb::test {

// Copy on lstCodes: Ctrl+C and the context menu's "Copy".
class CopyRowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlCCopiesTheSelectedRowAsOneLine_data();
    void ctrlCCopiesTheSelectedRowAsOneLine();
    void nothingSelectedCopiesNothing_data();
    void nothingSelectedCopiesNothing();
    void contextMenuOffersCopy();

private:
    QListView& list() { return bench_->control<QListView>("lstCodes"); }
    // Found by object name among the list's descendants, so these tests depend on both that name
    // and that parentage.
    QAction& copy() { return *list().findChild<QAction*>(QStringLiteral("actCopy")); }
    void select(int row);

    // Stands before bench_ so that, should the members be destroyed without cleanup(), the window
    // still goes before the folder.
    std::optional<TempDir> folder_;
    std::optional<WindowTestBench> bench_;
};

namespace {

const QString kUntouched = QStringLiteral("left on the clipboard by someone else");

} // namespace

void CopyRowTest::init() {
    folder_.emplace();
    bench_.emplace();
    // The clipboard outlives the window, so without this a row copied by an earlier test could
    // pass for this one's result.
    QGuiApplication::clipboard()->setText(kUntouched);
    auto& window = bench_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void CopyRowTest::cleanup() {
    // The window goes first, while the folder with its cheat file still exists; the count then
    // shows that no top-level widget was left behind.
    bench_.reset();
    folder_.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Makes the row both current and selected, replacing any earlier selection, and gives the list the
// focus for the key press that follows.
void CopyRowTest::select(int row) {
    list().setFocus();
    const QModelIndex index = list().model()->index(row, 0);
    list().selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void CopyRowTest::ctrlCCopiesTheSelectedRowAsOneLine_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QString>("copied");
    QTest::newRow("plain") << QByteArray("Infinite lives")
                           << QStringLiteral("Infinite lives        3092       0C14      ");
    QTest::newRow("full 18 bytes") << QByteArray("ABCDEFGHIJKLMNOPQR")
                                   << QStringLiteral("ABCDEFGHIJKLMNOPQR    3092       0C14      ");
    // The list draws a control character as a hollow box, one cell wide; on the
    // clipboard a line feed or a tab would break the line or shift the fields.
    QTest::newRow("controls")
        << QByteArray("A\nB\tC\rD\x01")
        << QString::fromUtf16(u"A\u25A1B\u25A1C\u25A1D\u25A1              3092       0C14      ");
    QTest::newRow("high bytes") << QByteArray("Caf\xE9 \xFF")
                                << QString::fromUtf16(
                                       u"Caf\u00E9 \u00FF                3092       0C14      ");
}

void CopyRowTest::ctrlCCopiesTheSelectedRowAsOneLine() {
    QFETCH(QByteArray, description);
    QFETCH(QString, copied);
    // Two records, with the tested one second: copying the first row instead of the selected one
    // would give "First" and fail.
    const auto cheat = folder_->write(
        "game.cht",
        cheatRecord(0xFFFF, "First") +
            cheatRecord(0x0001, std::string(description.constData(),
                                            static_cast<std::size_t>(description.size()))));
    bench_->extract(cheat);
    select(1);
    QTest::keyClick(&list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Checks the table's own text for a miscounted space: 18 cells of description, then 4 + 4 + 7
    // + 4 + 6 for the gaps and the two numbers make 43. A box counts as one character, so
    // "controls" is 8 characters and 10 spaces before the same 25.
    QCOMPARE(copied.size(), 43);
}

void CopyRowTest::nothingSelectedCopiesNothing_data() {
    QTest::addColumn<bool>("extractAgain");
    QTest::newRow("before any selection") << false;
    QTest::newRow("after a new extraction cleared it") << true;
}

void CopyRowTest::nothingSelectedCopiesNothing() {
    QFETCH(bool, extractAgain);
    const auto cheat = folder_->write("game.cht", cheatRecord(0x0001, "Lives"));
    bench_->extract(cheat);
    // The action has to be seen enabled first; otherwise its being disabled later would not show
    // that the second extraction cleared the selection.
    if (extractAgain) {
        select(0);
        QVERIFY(copy().isEnabled());
        bench_->click("cmdRip");
    }
    list().setFocus();
    QVERIFY(!copy().isEnabled());
    QTest::keyClick(&list(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), kUntouched);
}

// The one test of the real context menu: it is closed from a timer once up.
void CopyRowTest::contextMenuOffersCopy() {
    const auto cheat = folder_->write("game.cht", cheatRecord(0x0001, "Lives"));
    bench_->extract(cheat);
    select(0);
    QStringList entries;
    // Queued before the event is sent, since the menu's own event loop has to run it while
    // sendEvent() is still waiting. With no popup up, entries stays empty and the comparison below
    // fails.
    QTimer::singleShot(0, this, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (QAction* action : menu->actions()) {
            // The suffix makes a disabled "Copy" differ from the expected entry.
            entries.append(action->text() + (action->isEnabled() ? "" : " (greyed)"));
        }
        menu->actions().first()->trigger();
        menu->close();
    });
    const QPoint inside = list().visualRect(list().model()->index(0, 0)).center();
    // visualRect() is in viewport coordinates, so the event goes to the viewport and only its
    // global position needs mapping.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                            list().viewport()->mapToGlobal(inside));
    QApplication::sendEvent(list().viewport(), &event);
    QCOMPARE(entries, QStringList{QStringLiteral("Copy")});
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Lives                 3092       0C14      "));
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::CopyRowTest)
#include "CopyRowTest.moc"

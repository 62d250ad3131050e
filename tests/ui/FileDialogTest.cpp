#include "FileDialog.h"

#include "NameFilter.h"
#include "ScriptedFilePrompt.h"

#include <QTest>

namespace tmb::test {

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void filterBecomesQtNameFilters_data();
    void filterBecomesQtNameFilters();
    void nameIsSharedByOpenAndSaveAndKeptOnCancel();
};

void FileDialogTest::filterBecomesQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("description ending in its pattern is kept")
        << "Zsnes CHT files (*.cht)|*.cht|" << QStringList{"Zsnes CHT files (*.cht)"};
    QTest::newRow("plain text files")
        << "Plain text files (*.txt)|*.txt|" << QStringList{"Plain text files (*.txt)"};
    QTest::newRow("description without its pattern gains it")
        << "Reports|*.txt|" << QStringList{"Reports (*.txt)"};
    QTest::newRow("description naming another pattern gains its own")
        << "Text (*.doc)|*.txt|" << QStringList{"Text (*.doc) (*.txt)"};
    QTest::newRow("patterns split by semicolons")
        << "Pictures|*.png;*.jpg|" << QStringList{"Pictures (*.png *.jpg)"};
    QTest::newRow("two entries") << "Cheats|*.cht|All files|*.*|"
                                 << QStringList{"Cheats (*.cht)", "All files (*.*)"};
    QTest::newRow("closing bar left out") << "Cheats|*.cht" << QStringList{"Cheats (*.cht)"};
    QTest::newRow("empty description shows the pattern") << "|*.cht|" << QStringList{"*.cht"};
    QTest::newRow("no filter") << "" << QStringList{};
}

void FileDialogTest::filterBecomesQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(nameFilters(filter), expected);
}

void FileDialogTest::nameIsSharedByOpenAndSaveAndKeptOnCancel() {
    ScriptedFilePrompt prompt;
    FileDialog dialog(prompt, nullptr);
    dialog.setFilter(QStringLiteral("Cheats|*.cht|"));
    prompt.accept(QStringLiteral("/a/game.cht"));
    dialog.showOpen();
    QCOMPARE(dialog.fileName(), QStringLiteral("/a/game.cht"));

    dialog.setFilter(QStringLiteral("Reports|*.txt|"));
    prompt.cancel();
    dialog.showSave();
    QCOMPARE(dialog.fileName(), QStringLiteral("/a/game.cht"));
    prompt.accept(QStringLiteral("/a/report.txt"));
    dialog.showSave();
    QCOMPARE(dialog.fileName(), QStringLiteral("/a/report.txt"));

    QCOMPARE(prompt.requests,
             (QStringList{"open|Cheats (*.cht)|", "save|Reports (*.txt)|/a/game.cht",
                          "save|Reports (*.txt)|/a/game.cht"}));
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::FileDialogTest)
#include "FileDialogTest.moc"

/*
 * Checks how a filter string of description and pattern pairs, separated by bars, becomes Qt name
 * filters and a default extension, and how FileDialog keeps one file name across its open and save
 * dialogs. A ScriptedFilePrompt stands in for the real dialogs: a test sets its next answer with
 * accept() or cancel(), calls showOpen() or showSave(), and then reads fileName(). The prompt also
 * records its requests, which shows what each dialog was offered.
 */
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
    void firstExtensionOfTheFilter_data();
    void firstExtensionOfTheFilter();
    void offeredNameKeepsWhatTheDialogAdded_data();
    void offeredNameKeepsWhatTheDialogAdded();
};

// Each pair gives one filter, with the pattern added in brackets unless the description already
// ends in it.
void FileDialogTest::filterBecomesQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("description ending in its pattern is kept")
        << "Zsnes CHT files (*.cht)|*.cht|" << QStringList{"Zsnes CHT files (*.cht)"};
    QTest::newRow("plain text files")
        << "Plain text files (*.txt)|*.txt|" << QStringList{"Plain text files (*.txt)"};
    QTest::newRow("description without its pattern gains it")
        << "Reports|*.txt|" << QStringList{"Reports (*.txt)"};
    // Only the entry's own pattern counts as present; brackets naming another one stay, and
    // (*.txt) is added after them.
    QTest::newRow("description naming another pattern gains its own")
        << "Text (*.doc)|*.txt|" << QStringList{"Text (*.doc) (*.txt)"};
    // Qt separates the patterns inside the brackets with spaces, so the semicolon has to be
    // replaced.
    QTest::newRow("patterns split by semicolons")
        << "Pictures|*.png;*.jpg|" << QStringList{"Pictures (*.png *.jpg)"};
    QTest::newRow("two entries") << "Cheats|*.cht|All files|*.*|"
                                 << QStringList{"Cheats (*.cht)", "All files (*.*)"};
    QTest::newRow("closing bar left out") << "Cheats|*.cht" << QStringList{"Cheats (*.cht)"};
    // With no description to put in front, the pattern stands alone without brackets.
    QTest::newRow("empty description shows the pattern") << "|*.cht|" << QStringList{"*.cht"};
    QTest::newRow("no filter") << "" << QStringList{};
}

void FileDialogTest::filterBecomesQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(nameFilters(filter), expected);
}

// The name passes from the open dialog to the save dialog and survives a cancel. Changing the
// filter between them must not clear it either.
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

    // Each request reads as kind, filters and offered name. The first offers nothing; both saves
    // offer /a/game.cht, the second because the cancelled one before it left the name alone.
    QCOMPARE(prompt.requests,
             (QStringList{"open|Cheats (*.cht)|", "save|Reports (*.txt)|/a/game.cht",
                          "save|Reports (*.txt)|/a/game.cht"}));
}

// Only the first pattern of the first entry is looked at, and it gives an extension only in the
// form "*." plus a plain ending. Anything else gives an empty string, as there is no single
// extension to add.
void FileDialogTest::firstExtensionOfTheFilter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain text files") << "Plain text files (*.txt)|*.txt|"
                                      << "txt";
    QTest::newRow("the first of several patterns") << "Pictures|*.png;*.jpg|"
                                                   << "png";
    QTest::newRow("the first entry's") << "Cheats|*.cht|All files|*.*|"
                                       << "cht";
    QTest::newRow("any file has none") << "All files|*.*|"
                                       << "";
    QTest::newRow("a wildcard in the extension") << "Backups|*.b?k|"
                                                 << "";
    // Neither "gz" nor "tar.gz" is taken; a second dot rules the pattern out.
    QTest::newRow("two dots") << "Archives|*.tar.gz|"
                              << "";
    QTest::newRow("a whole name") << "Readme|README|"
                                  << "";
    QTest::newRow("no filter") << ""
                               << "";
}

void FileDialogTest::firstExtensionOfTheFilter() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(firstExtension(filter), expected);
}

// A save dialog that adds the extension itself can turn the offered /a/game.cht into
// /a/game.cht.txt. The name is put back only if the dialog appends, it is a save, a name was
// offered, and the answer is exactly that name plus the filter's extension.
void FileDialogTest::offeredNameKeepsWhatTheDialogAdded_data() {
    QTest::addColumn<bool>("appends");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Windows Save: offered name with .txt") << true << true << "/a/game.cht"
                                                          << "/a/game.cht.txt"
                                                          << "/a/game.cht";
    QTest::newRow("Windows Save: the offered name itself") << true << true << "/a/game.cht"
                                                           << "/a/game.cht"
                                                           << "/a/game.cht";
    QTest::newRow("Windows Save: another name with .txt") << true << true << "/a/game.cht"
                                                          << "/a/notes.txt"
                                                          << "/a/notes.txt";
    // Taking one .txt off would still leave a name other than the offered one, so the answer
    // stands as given.
    QTest::newRow("Windows Save: .txt twice is not the offered name")
        << true << true << "/a/game.cht"
        << "/a/game.cht.txt.txt"
        << "/a/game.cht.txt.txt";
    // ".txt" equals an empty name plus the extension, but with nothing offered there is no name to
    // go back to.
    QTest::newRow("Windows Save: nothing offered") << true << true << ""
                                                   << ".txt"
                                                   << ".txt";
    QTest::newRow("Windows Open is left as given") << true << false << "/a/game.cht"
                                                   << "/a/game.cht.txt"
                                                   << "/a/game.cht.txt";
    // This dialog adds nothing, so the same answer as in the first row was typed in full and must
    // be kept.
    QTest::newRow("Qt's Save: a typed .txt is the user's") << false << true << "/a/game.cht"
                                                           << "/a/game.cht.txt"
                                                           << "/a/game.cht.txt";
}

void FileDialogTest::offeredNameKeepsWhatTheDialogAdded() {
    QFETCH(bool, appends);
    QFETCH(bool, save);
    QFETCH(QString, offered);
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    ScriptedFilePrompt prompt;
    // Tells FileDialog which kind of dialog it is dealing with; the scripted answer itself already
    // carries any added extension.
    prompt.appendsExtension = appends;
    FileDialog dialog(prompt, nullptr);
    // An accepted open is how the dialog gets a name to offer. The step is skipped for an empty
    // one, so fileName() keeps its initial value.
    if (!offered.isEmpty()) {
        prompt.accept(offered);
        dialog.showOpen();
    }
    // Set before the tested call because its first extension, txt, is the one the appended ending
    // is compared with.
    dialog.setFilter(QStringLiteral("Plain text files (*.txt)|*.txt|"));
    prompt.accept(answer);
    save ? dialog.showSave() : dialog.showOpen();
    QCOMPARE(dialog.fileName(), expected);
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::FileDialogTest)
#include "FileDialogTest.moc"

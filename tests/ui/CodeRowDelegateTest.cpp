#include "CodeRowDelegate.h"

#include "CodeListModel.h"
#include "WindowTestBench.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTest>
#include <optional>
#include <string>

namespace tmb::test {

class CodeRowDelegateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsStayInTheirColumns_data();
    void fieldsStayInTheirColumns();
    void controlCharactersAreHollowBoxes_data();
    void controlCharactersAreHollowBoxes();
    void plainRowsLookAsBefore_data();
    void plainRowsLookAsBefore();
    void rowHeightIsOneLineWhateverTheFirstRow();
    void modelKeepsTheExactCharacters();

private:
    QListView& list();
    void show(std::initializer_list<std::string> rows);
    QImage rowPicture(int row);

    std::optional<WindowTestBench> bench_;
};

namespace {

constexpr std::string_view kFields = "    3092       0C14      ";
const std::string kPlainRow = "Infinite lives    " + std::string(kFields);
const QColor kGreen(0, 128, 0);
const QColor kBlack(0, 0, 0);

// A row whose description holds the given bytes from its sixth byte on.
std::string rowWith(std::string_view bytes, std::string_view before = "Lives",
                    std::string_view after = " on") {
    std::string description = std::string(before) + std::string(bytes) + std::string(after);
    description.resize(18, ' ');
    return description + std::string(kFields);
}

// About where a cell begins: the row's text margin, a few pixels, is left out,
// so a picture taken from here should take in a blank cell either side.
int cellLeft(const QListView& view, int column) {
    return qRound(QFontMetricsF(view.font()).horizontalAdvance(QLatin1Char(' ')) * column);
}

} // namespace

void CodeRowDelegateTest::init() {
    bench_.emplace();
}

void CodeRowDelegateTest::cleanup() {
    bench_.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QListView& CodeRowDelegateTest::list() {
    return bench_->control<QListView>("lstCodes");
}

void CodeRowDelegateTest::show(std::initializer_list<std::string> rows) {
    auto* model = qobject_cast<CodeListModel*>(list().model());
    model->beginRefill();
    for (const std::string& row : rows) {
        model->appendRow(row);
    }
    model->endRefill(true);
}

QImage CodeRowDelegateTest::rowPicture(int row) {
    QListView& view = list();
    const QRect area = view.visualRect(view.model()->index(row, 0));
    return view.viewport()->grab(area).toImage();
}

void CodeRowDelegateTest::fieldsStayInTheirColumns_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("line feed") << QByteArray("\x0A");
    QTest::newRow("tab") << QByteArray("\x09");
    QTest::newRow("carriage return") << QByteArray("\x0D");
    QTest::newRow("unassigned 81, a C1 control") << QByteArray("\x81");
    QTest::newRow("NUL") << QByteArray(1, '\0');
    QTest::newRow("DEL") << QByteArray("\x7F");
    QTest::newRow("line feed, tab, carriage return and 81") << QByteArray("\x0A\x09\x0D\x81");
    QTest::newRow("all five unassigned bytes") << QByteArray("\x81\x8D\x8F\x90\x9D");
}

// From the separator on, a row with control bytes in its description looks
// exactly like a plain row: the decimal and hexadecimal fields stand in the
// same pixel columns.
void CodeRowDelegateTest::fieldsStayInTheirColumns() {
    QFETCH(QByteArray, bytes);
    show({kPlainRow, rowWith(bytes.toStdString())});
    const QImage plain = rowPicture(0);
    const QImage controls = rowPicture(1);
    QCOMPARE(controls.size(), plain.size());
    const int separator = cellLeft(list(), 20);
    const QRect fields(separator, 0, plain.width() - separator, plain.height());
    QCOMPARE(controls.copy(fields), plain.copy(fields));
}

void CodeRowDelegateTest::controlCharactersAreHollowBoxes_data() {
    QTest::addColumn<int>("byte");
    for (const int byte : {0x00, 0x09, 0x0A, 0x0D, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        QTest::addRow("byte %02X", byte) << byte;
    }
}

// The cell of a control character holds a box drawn in the text's colour,
// hollow, the same for every control character.
void CodeRowDelegateTest::controlCharactersAreHollowBoxes() {
    QFETCH(int, byte);
    // Spaces around the box keep the neighbours' pixels out of its cell.
    show({rowWith("\x01", "Box  ", "  end"),
          rowWith(std::string(1, static_cast<char>(byte)), "Box  ", "  end")});
    const int left = cellLeft(list(), 4);
    const QRect cell(left, 0, cellLeft(list(), 7) - left, rowPicture(0).height());
    const QImage box = rowPicture(1).copy(cell).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(box, rowPicture(0).copy(cell).convertToFormat(QImage::Format_RGB32));

    QRect ink;
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            if (box.pixelColor(x, y) != kBlack) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(ink.width() >= 3 && ink.height() >= 5, "the box is too small to see");
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const bool edge =
                x == ink.left() || x == ink.right() || y == ink.top() || y == ink.bottom();
            QCOMPARE(box.pixelColor(x, y), edge ? kGreen : kBlack);
        }
    }
}

void CodeRowDelegateTest::plainRowsLookAsBefore_data() {
    QTest::addColumn<bool>("selected");
    QTest::newRow("row") << false;
    QTest::newRow("selected row") << true;
}

// A row without control characters is drawn as the standard delegate draws it.
void CodeRowDelegateTest::plainRowsLookAsBefore() {
    QFETCH(bool, selected);
    show({kPlainRow, "Caf\xE9 \x80\x9F \xFF         " + std::string(kFields)});
    if (selected) {
        list().selectionModel()->select(list().model()->index(0, 0),
                                        QItemSelectionModel::ClearAndSelect);
    }
    const QImage cells[] = {rowPicture(0), rowPicture(1)};
    QStyledItemDelegate standard;
    QAbstractItemDelegate* ours = list().itemDelegate();
    list().setItemDelegate(&standard);
    const QImage expected[] = {rowPicture(0), rowPicture(1)};
    list().setItemDelegate(ours);
    QCOMPARE(cells[0], expected[0]);
    QCOMPARE(cells[1], expected[1]);
}

// The list takes every row's height from its first; a line feed there must
// not make every row two lines high.
void CodeRowDelegateTest::rowHeightIsOneLineWhateverTheFirstRow() {
    show({kPlainRow, rowWith("\x0A")});
    const QRect plainFirst = list().visualRect(list().model()->index(1, 0));
    show({rowWith("\x0A"), kPlainRow});
    QCOMPARE(list().visualRect(list().model()->index(1, 0)), plainFirst);
}

void CodeRowDelegateTest::modelKeepsTheExactCharacters() {
    show({rowWith("\x0A\x09\x0D\x81")});
    QCOMPARE(list().model()->index(0, 0).data().toString(),
             QString::fromUtf16(u"Lives\n\t\r\u0081 on      ") +
                 QLatin1String(kFields.data(), static_cast<qsizetype>(kFields.size())));
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::CodeRowDelegateTest)
#include "CodeRowDelegateTest.moc"

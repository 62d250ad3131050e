/*
 * Checks that the window keeps its fixed frame, that the selected row of its list stays readable
 * when another window is active, and that fonts fall back in the right order. The frame and
 * selection tests fetch a style name from their data row and pass it to start, which sets the
 * style and palette before it builds the bench, since the window has to be created under them. The
 * font tests do without a bench. The colour helpers judge the pixels that were drawn, so a style
 * that ignores the palette is caught too.
 */
#include "WindowFonts.h"
#include "WindowTestBench.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <cmath>
#include <optional>

namespace tmb::test {

// The window's frame, its list's selection and its fonts, under the styles
// of both systems: "Windows", which the Linux window draws with, and Fusion,
// which a Windows build draws with offscreen.
class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void frameIsFixedWithoutMaximizeButton_data();
    void frameIsFixedWithoutMaximizeButton();
    void selectionReadsWhetherOrNotTheWindowIsActive_data();
    void selectionReadsWhetherOrNotTheWindowIsActive();
    void fontsNameTheirFamilyThenAStandIn_data();
    void fontsNameTheirFamilyThenAStandIn();
    void everyDialogAndMenuUsesTheWindowsProportionalFont();

private:
    // Called from the test bodies and not from an init slot, because the style is known only once
    // the row has been fetched.
    void start(const QString& style);

    // Both stay empty until start fills them. Members are destroyed in reverse order, so the bench
    // would go before the folder its window works with, the same order that cleanup keeps.
    std::optional<TempDir> folder_;
    std::optional<WindowTestBench> bench_;
};

namespace {

// The client area alone: a widget's size, minimum and maximum all leave out the frame.
constexpr QSize kWindowSize(384, 479);
// Qt's own selection, white on its blue, reaches 3.6: enough for the list's
// bold text (the WCAG minimum for large text is 3), where black on dark grey
// reaches 1.4.
constexpr double kReadableSelection = 3.0;

// Relative luminance as WCAG defines it: each sRGB channel, from 0 to 1, is made linear and then
// weighted. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Runs from 1 for equal colours to 21 for black and white (1.05 / 0.05). Sorting the luminances
// first makes the order of the arguments irrelevant, and the 0.05 keeps the divisor above zero for
// black.
double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colour most of the picture has, and the one that stands out most on it.
std::pair<QColor, QColor> backgroundAndText(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    QRgb background = 0;
    // Below any real count, so the first colour looked at is taken. Between equally frequent
    // colours the hash's order decides.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Starting from the background means that a picture of a single colour returns it twice, with
    // a contrast of 1, which is under kReadableSelection.
    QColor text = QColor(background);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (contrast(QColor(it.key()), QColor(background)) > contrast(text, QColor(background))) {
            text = QColor(it.key());
        }
    }
    return {QColor(background), text};
}

void addStyleRows() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Windows style") << QStringLiteral("Windows");
    QTest::newRow("Fusion") << QStringLiteral("Fusion");
}

} // namespace

// Runs after each data row, passed or failed. The bench goes first, so the window is gone before
// its folder, and the default palette returns for the next row.
void WindowFrameTest::cleanup() {
    bench_.reset();
    folder_.reset();
    QApplication::setPalette(QPalette());
    // A widget that outlived its test would be counted here, so the leak is reported by the row
    // that caused it.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// Windows' own palette: an inactive selection takes the window's grey and
// the text's black.
void WindowFrameTest::start(const QString& style) {
    QApplication::setStyle(QStyleFactory::create(style));
    QPalette desktop;
    // Only the inactive group changes. A list that kept the desktop's palette would then show a
    // different selection as soon as its window lost activation, which is what the selection test
    // looks for.
    desktop.setColor(QPalette::Inactive, QPalette::Highlight, QColor(240, 240, 240));
    desktop.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    QApplication::setPalette(desktop);
    folder_.emplace();
    bench_.emplace();
    auto& window = bench_->window();
    window.activateWindow();
    // Activation is granted by the window system and arrives as an event, so it has to be waited
    // for.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void WindowFrameTest::frameIsFixedWithoutMaximizeButton_data() {
    addStyleRows();
}

void WindowFrameTest::frameIsFixedWithoutMaximizeButton() {
    QFETCH(QString, style);
    start(style);
    auto& window = bench_->window();
    const Qt::WindowFlags flags = window.windowFlags();
    // CustomizeWindowHint turns off the default decorations and leaves the ones named here. The
    // whole value is compared, so an added maximize button fails just as a missing close button
    // does.
    Qt::WindowFlags expected = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint;
#ifdef _WIN32
    // The thin frame of a fixed-size dialog, without the sizing border.
    expected |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    QCOMPARE(flags, expected);
    QCOMPARE(window.minimumSize(), kWindowSize);
    QCOMPARE(window.maximumSize(), kWindowSize);

    // A drag on the corner and a maximize leave it at its size.
    window.resize(484, 561);
    QCOMPARE(window.size(), kWindowSize);
    window.showMaximized();
    QApplication::processEvents();
    QCOMPARE(window.size(), kWindowSize);
    window.showNormal();
    QCOMPARE(window.size(), kWindowSize);
}

void WindowFrameTest::selectionReadsWhetherOrNotTheWindowIsActive_data() {
    addStyleRows();
}

// After Save the first row is selected and the focus is on Save to File!, or
// elsewhere altogether: the row reads as well when the window is inactive.
void WindowFrameTest::selectionReadsWhetherOrNotTheWindowIsActive() {
    QFETCH(QString, style);
    start(style);
    const auto cheat =
        folder_->write("game.cht", cheatRecord(0x0001, "Lives") + cheatRecord(0x0002, "Time"));
    bench_->extract(cheat);
    // The answer has to be ready before the click on cmdBrowse(1), which asks for the output file.
    bench_->files.accept(QString::fromStdString((folder_->path() / "game.txt").string()));
    bench_->click("cmdBrowse(1)");
    bench_->click("cmdSave");
    QApplication::processEvents();

    auto& list = bench_->control<QListView>("lstCodes");
    QCOMPARE(list.selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(list.selectionModel()->selectedIndexes().constFirst().row(), 0);
    const QPalette& colours = list.palette();
    // Equal colours in both groups are only half the proof. The pictures taken below show whether
    // the style really paints with them.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        QCOMPARE(colours.color(QPalette::Inactive, role), colours.color(QPalette::Active, role));
    }
    QVERIFY(contrast(colours.color(QPalette::Active, QPalette::Highlight),
                     colours.color(QPalette::Active, QPalette::HighlightedText)) >=
            kReadableSelection);

    const QRect firstRow = list.visualRect(list.model()->index(0, 0));
    const QImage active = list.viewport()->grab(firstRow).toImage();
    // A local window, destroyed on return and so gone before cleanup counts the top-level widgets.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!bench_->window().isActiveWindow());
    const QImage inactive = list.viewport()->grab(firstRow).toImage();

    const auto [background, text] = backgroundAndText(inactive);
    QCOMPARE(background, colours.color(QPalette::Active, QPalette::Highlight));
    QVERIFY2(contrast(background, text) >= kReadableSelection,
             qPrintable(QStringLiteral("%1 on %2").arg(text.name(), background.name())));
    QCOMPARE(inactive, active);
}

void WindowFrameTest::fontsNameTheirFamilyThenAStandIn_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("standIns");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("expected");
    const QStringList sans = {QStringLiteral("Liberation Sans")};
    const QStringList mono = {QStringLiteral("Liberation Mono"),
                              QStringLiteral("DejaVu Sans Mono")};
    QTest::newRow("Arial installed")
        << "Arial" << sans << QStringList{"Arial", "Liberation Sans"} << QStringList{"Arial"};
    QTest::newRow("Arial missing, its twin there")
        << "Arial" << sans << QStringList{"Liberation Sans", "DejaVu Serif"}
        << QStringList{"Arial", "Liberation Sans"};
    QTest::newRow("neither there")
        << "Arial" << sans << QStringList{"DejaVu Serif"} << QStringList{"Arial"};
    QTest::newRow("Courier New missing, its twin first")
        << "Courier New" << mono << QStringList{"DejaVu Sans Mono", "Liberation Mono"}
        << QStringList{"Courier New", "Liberation Mono"};
    QTest::newRow("Courier New missing, any fixed-pitch font")
        << "Courier New" << mono << QStringList{"DejaVu Sans Mono"}
        << QStringList{"Courier New", "DejaVu Sans Mono"};
    QTest::newRow("no fixed-pitch font found")
        << "Courier New" << QStringList{"Liberation Mono", ""} << QStringList{"Tahoma"}
        << QStringList{"Courier New"};
}

void WindowFrameTest::fontsNameTheirFamilyThenAStandIn() {
    QFETCH(QString, wanted);
    QFETCH(QStringList, standIns);
    QFETCH(QStringList, installed);
    QFETCH(QStringList, expected);
    // The installed fonts come from the row through the lambda, so the result does not depend on
    // the machine that runs the test.
    QCOMPARE(
        familiesFor(wanted, standIns,
                    [&installed](const QString& family) { return installed.contains(family); }),
        expected);
}

// The desktop's default font may be a fixed-pitch one (Liberation Mono where
// only the Liberation fonts are installed).
void WindowFrameTest::everyDialogAndMenuUsesTheWindowsProportionalFont() {
    QFont monospace(QStringLiteral("Liberation Mono"));
    monospace.setPointSize(10);
    QApplication::setFont(monospace);
    // Has to come after the fixed-pitch font is set and before the widgets are built, so that it
    // is what replaces the desktop's font for them.
    useWindowFontEverywhere();
    QMessageBox box;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QMenu menu;
    for (const QWidget* shown : std::initializer_list<const QWidget*>{&box, &dialog, &menu}) {
        qInfo("%s", shown->metaObject()->className());
        QCOMPARE(shown->font().family(), QStringLiteral("Arial"));
        // 8.25 points are 11 pixels at 96 dpi (8.25 * 96 / 72). The fraction is lost in
        // pointSize(), hence pointSizeF().
        QCOMPARE(shown->font().pointSizeF(), 8.25);
        // font() holds the family asked for, while QFontInfo describes the font actually matched.
        // Only the second shows that a missing Arial was not replaced by a fixed-pitch font.
        QVERIFY(!QFontInfo(shown->font()).fixedPitch());
    }
    QVERIFY(!QFontInfo(windowFont()).fixedPitch());
    QVERIFY(QFontInfo(codesFont()).fixedPitch());
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::WindowFrameTest)
#include "WindowFrameTest.moc"

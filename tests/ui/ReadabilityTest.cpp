#include "WindowTestBench.h"
#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <cmath>
#include <optional>

namespace tmb::test {

// What the user sees under the desktop's palette, light or dark: text on the
// controls that set their own colours, and where the keyboard focus is.
class ReadabilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colouredControlsStayReadable_data();
    void colouredControlsStayReadable();
    void focusShowsOnEveryControlThatTakesIt_data();
    void focusShowsOnEveryControlThatTakesIt();
    void currentRowShowsOnTheBlackList_data();
    void currentRowShowsOnTheBlackList();

private:
    void start(const QString& palette);
    void showTwoRows();
    QImage grabAround(const QWidget& control);

    std::optional<TempDir> folder_;
    std::optional<WindowTestBench> bench_;
};

namespace {

// Contrast below this is too faint to read (the WCAG minimum for text).
constexpr double kReadable = 4.5;
// The codes list's own green on black gives 4.1; its font is bold.
constexpr double kReadableGreenOnBlack = 4.0;
// Contrast a focus indicator needs against what it covers (WCAG, non-text).
constexpr double kVisible = 3.0;

// A desktop's dark scheme, much like those of qt6ct and KDE: light text on
// dark backgrounds throughout.
QPalette darkPalette() {
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, QColor(90, 90, 90));
        dark.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        dark.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        dark.setColor(group, QPalette::Dark, QColor(20, 20, 20));
        dark.setColor(group, QPalette::Shadow, Qt::black);
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    return dark;
}

double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The strongest contrast of any pixel of the picture against the colour.
double strongestContrast(const QImage& picture, const QColor& against) {
    double strongest = 1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            strongest = std::max(strongest, contrast(picture.pixelColor(x, y), against));
        }
    }
    return strongest;
}

// How many pixels the two pictures of one place differ in by at least the
// given contrast.
int pixelsChanged(const QImage& before, const QImage& after, double atLeast) {
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= atLeast) {
                ++changed;
            }
        }
    }
    return changed;
}

void addPaletteRows(const char* what) {
    for (const char* palette : {"light", "dark"}) {
        QTest::addRow("%s, %s palette", what, palette) << QString::fromLatin1(palette);
    }
}

} // namespace

void ReadabilityTest::init() {
    folder_.emplace();
}

void ReadabilityTest::cleanup() {
    bench_.reset();
    folder_.reset();
    QApplication::setPalette(QPalette());
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// The desktop's palette is there before the window is made.
void ReadabilityTest::start(const QString& palette) {
    QApplication::setPalette(palette == QLatin1String("dark") ? darkPalette() : QPalette());
    bench_.emplace();
    auto& window = bench_->window();
    // The focus is given below as a Tab press gives it: Windows shows it
    // only once the keyboard is in use.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void ReadabilityTest::showTwoRows() {
    bench_->extract(
        folder_->write("game.cht", cheatRecord(0x0001, "Lives") + cheatRecord(0x0002, "Time")));
    // The list lays its new rows out once the event loop runs.
    QApplication::processEvents();
}

QImage ReadabilityTest::grabAround(const QWidget& control) {
    // The focus ring stands just outside the control.
    const QRect around = control.geometry().adjusted(-3, -3, 3, 3);
    return control.parentWidget()->grab(around).toImage();
}

void ReadabilityTest::colouredControlsStayReadable_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("foreground");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<QString>("palette");
    for (const char* palette : {"light", "dark"}) {
        QTest::addRow("lblFound, %s palette", palette)
            << "lblFound" << int(QPalette::Window) << int(QPalette::WindowText) << kReadable
            << palette;
        QTest::addRow("lstCodes, %s palette", palette)
            << "lstCodes" << int(QPalette::Base) << int(QPalette::Text) << kReadableGreenOnBlack
            << palette;
    }
}

// Each control that sets its background sets its text colour too.
void ReadabilityTest::colouredControlsStayReadable() {
    QFETCH(QString, control);
    QFETCH(int, background);
    QFETCH(int, foreground);
    QFETCH(double, minimum);
    QFETCH(QString, palette);
    start(palette);
    showTwoRows();
    QWidget& shown = bench_->control<QWidget>(qPrintable(control));
    const QColor back = shown.palette().color(static_cast<QPalette::ColorRole>(background));
    const QColor front = shown.palette().color(static_cast<QPalette::ColorRole>(foreground));
    QVERIFY2(contrast(back, front) >= minimum,
             qPrintable(QStringLiteral("%1 on %2").arg(front.name(), back.name())));

    // The drawn text reaches that contrast as well.
    auto* list = qobject_cast<QListView*>(&shown);
    const QImage picture = list != nullptr ? list->viewport()->grab().toImage()
                                           : shown.grab(shown.contentsRect()).toImage();
    const double drawn = strongestContrast(picture, back);
    QVERIFY2(drawn >= minimum, qPrintable(QString::number(drawn)));
}

void ReadabilityTest::focusShowsOnEveryControlThatTakesIt_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QString>("palette");
    for (const char* control : {"txtFile", "cmdBrowse(0)", "lstCodes", "txtOutput", "cmdBrowse(1)",
                                "cmdRip", "cmdSave", "cmdExit", "cmdAbout"}) {
        for (const char* palette : {"light", "dark"}) {
            QTest::addRow("%s, %s palette", control, palette) << control << false << palette;
        }
    }
    for (const char* palette : {"light", "dark"}) {
        QTest::addRow("lstCodes with rows, %s palette", palette) << "lstCodes" << true << palette;
    }
}

// Tabbing to a control changes its picture plainly enough to be seen.
void ReadabilityTest::focusShowsOnEveryControlThatTakesIt() {
    QFETCH(QString, control);
    QFETCH(bool, withRows);
    QFETCH(QString, palette);
    start(palette);
    if (withRows) {
        showTwoRows();
    }
    QWidget& shown = bench_->control<QWidget>(qPrintable(control));
    // Quit stands away from every other control that takes the focus, and
    // About away from Quit's neighbours.
    auto& elsewhere =
        bench_->control<QWidget>(control == QLatin1String("cmdExit") ? "cmdRip" : "cmdExit");
    elsewhere.setFocus(Qt::TabFocusReason);
    const QImage unfocused = grabAround(shown);
    shown.setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), &shown);
    const QImage focused = grabAround(shown);
    const int changed = pixelsChanged(unfocused, focused, kVisible);
    // A one-pixel ring round the smallest control, or a dotted box in it.
    QVERIFY2(changed >= 40, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
}

void ReadabilityTest::currentRowShowsOnTheBlackList_data() {
    QTest::addColumn<QString>("palette");
    addPaletteRows("current row");
}

// Tab gives the list the focus with its first row current but not selected:
// the box round that row shows which row the next Down leaves.
void ReadabilityTest::currentRowShowsOnTheBlackList() {
    QFETCH(QString, palette);
    start(palette);
    showTwoRows();
    auto& list = bench_->control<QListView>("lstCodes");
    bench_->control<QWidget>("cmdBrowse(0)").setFocus(Qt::TabFocusReason);
    const QRect firstRow = list.visualRect(list.model()->index(0, 0));
    const QImage unfocused = list.viewport()->grab(firstRow).toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &list);
    QCOMPARE(list.currentIndex().row(), 0);
    QVERIFY(!list.selectionModel()->hasSelection());
    const QImage focused = list.viewport()->grab(firstRow).toImage();
    const int changed = pixelsChanged(unfocused, focused, kVisible);
    QVERIFY2(changed >= firstRow.width(),
             qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::ReadabilityTest)
#include "ReadabilityTest.moc"

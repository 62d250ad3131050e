/*
 * Checks the window against a table of positions, captions and fonts, then its colours, its
 * starting state and its keyboard handling. Each data row gets a new bench from init and loses it
 * in cleanup, so no row sees the text, focus or messages another one left. Positions are written
 * in twips and converted by a helper kept apart from the window's own conversion, so that a
 * mistake in one is not hidden by the other. Keyboard tests first wait for the window to be
 * active, because focus exists only in an active window, and then read the effects from the
 * bench's recorded messages and file requests.
 */
#include "CountLabel.h"
#include "Twips.h"
#include "WindowTestBench.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <optional>

namespace tmb::test {

// Many data rows are tagged with a control's object name, and the test body finds the control
// through that tag. Renaming a control therefore means renaming its row.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twipsRoundToTheNearestPixel_data();
    void twipsRoundToTheNearestPixel();
    void controlsStandWhereTheTableSays_data();
    void controlsStandWhereTheTableSays();
    void captionLabelsEndBeforeTheNextControl_data();
    void captionLabelsEndBeforeTheNextControl();
    void fileDialogIsAnInvisibleChild();
    void windowHasFixedSizeTitleIconAndNoMaximizeButton();
    void windowOpensCentredOnTheScreen();
    void controlsUseTheirFonts_data();
    void controlsUseTheirFonts();
    void codesListIsGreenOnBlack();
    void countLabelIsWhiteSunkenAndCentred();
    void countLabelWidensToTheRightForALongCount_data();
    void countLabelWidensToTheRightForALongCount();
    void textBoxesAreReadOnlyButTakeFocus();
    void windowStartsEmptyWithFocusOnInputFile();
    void tabVisitsControlsInTheirOrder();
    void accessKeysClickTheirButtons_data();
    void accessKeysClickTheirButtons();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void noDefaultButtonAnswersEnterOrEscape_data();
    void noDefaultButtonAnswersEnterOrEscape();

private:
    // Optional so that init can build a new window for each row and cleanup can destroy it at a
    // known moment, before the leak check.
    std::optional<WindowTestBench> bench_;
};

namespace {

// At 1440 twips to the inch and 96 pixels to the inch, a pixel is 15 twips. It is a double so that
// the division keeps its fraction for the rounding.
constexpr double kTwipsPerPixel = 15;

// The layout's rule, worked out apart from the window's own: twips / 15,
// rounded to the nearest pixel.
int pixels(int twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Each of the four values is rounded by itself, so the right edge follows from the rounded left
// and width. The count's (2040, 360, 375, 255) becomes (136, 24, 25, 17).
QRect pixels(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

// Each widget class keeps its caption under a different accessor, so the class is found by
// casting. A control of another class, such as the list, yields a null string.
QString captionOf(const QWidget* control) {
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        return box->text();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        return button->text();
    }
    return {};
}

// qobject_cast also accepts derived classes, so the CountLabel counts as a label. The classes
// tested here do not derive from one another, so the order of the checks does not matter.
QString kindOf(const QWidget* control) {
    if (qobject_cast<const QGroupBox*>(control)) {
        return QStringLiteral("frame");
    }
    if (qobject_cast<const QLabel*>(control)) {
        return QStringLiteral("label");
    }
    if (qobject_cast<const QLineEdit*>(control)) {
        return QStringLiteral("text box");
    }
    if (qobject_cast<const QPushButton*>(control)) {
        return QStringLiteral("button");
    }
    if (qobject_cast<const QListView*>(control)) {
        return QStringLiteral("list box");
    }
    // Matches no kind in the table, so a control of an unexpected class fails its row with a
    // visible difference.
    return QStringLiteral("?");
}

// The tab order, starting from the control that has the focus when the window opens. The test for
// Enter and Escape also walks this list, so a new control added here gets its rows there too.
const QStringList kFocusOrder = {
    QStringLiteral("txtFile"),   QStringLiteral("cmdBrowse(0)"), QStringLiteral("lstCodes"),
    QStringLiteral("txtOutput"), QStringLiteral("cmdBrowse(1)"), QStringLiteral("cmdRip"),
    QStringLiteral("cmdSave"),   QStringLiteral("cmdExit"),      QStringLiteral("cmdAbout"),
};

} // namespace

void WindowLayoutTest::init() {
    bench_.emplace();
}

// The window has to be destroyed before the count, or it would be counted itself. Any top-level
// widget still alive after that was left behind by the row that just ran.
void WindowLayoutTest::cleanup() {
    bench_.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void WindowLayoutTest::twipsRoundToTheNearestPixel_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("7, under half a pixel") << 7 << 0;
    QTest::newRow("8, over half a pixel") << 8 << 1;
    QTest::newRow("15, one pixel") << 15 << 1;
    QTest::newRow("22, under one and a half") << 22 << 1;
    QTest::newRow("23, over one and a half") << 23 << 2;
    // 2039 / 15 = 135.93, where cutting off the fraction would give 135 and put the edge one pixel
    // too far left.
    QTest::newRow("2039, just under the count's left edge") << 2039 << 136;
    QTest::newRow("7185, the client area's height") << 7185 << 479;
}

void WindowLayoutTest::twipsRoundToTheNearestPixel() {
    QFETCH(int, twips);
    QFETCH(int, expected);
    // The test's own helper is held to the same rows as the window's conversion, since the layout
    // table below relies on it.
    QCOMPARE(pixels(twips), expected);
    QCOMPARE(twipsToPixels(twips), expected);
}

void WindowLayoutTest::controlsStandWhereTheTableSays_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    // Sizes itself to its caption: its position holds, its size is the caption's.
    QTest::addColumn<bool>("autoSize");

    // Coordinates are relative to the parent named in the row, not to the window. For the rows
    // marked autoSize the width and height are not compared.
    const auto row = [](const char* name, const char* parent, const char* kind, const char* caption,
                        QRect geometry, bool autoSize = false) {
        QTest::newRow(name) << QString::fromLatin1(parent) << QString::fromLatin1(kind)
                            << QString::fromLatin1(caption) << geometry << autoSize;
    };
    row("Frame1", "frmMain", "frame", "Select Files", pixels(120, 120, 5535, 1815));
    row("Label2(1)", "Frame1", "label", "Input File:", pixels(120, 240, 675, 210), true);
    row("txtFile", "Frame1", "text box", "", pixels(120, 480, 4455, 255));
    row("cmdBrowse(0)", "Frame1", "button", "Browse", pixels(4680, 480, 735, 255));
    row("Label2(0)", "Frame1", "label", "Output File:", pixels(120, 840, 810, 210), true);
    row("txtOutput", "Frame1", "text box", "", pixels(120, 1080, 4455, 255));
    row("cmdBrowse(1)", "Frame1", "button", "Browse", pixels(4680, 1080, 735, 255));
    row("cmdRip", "Frame1", "button", "Extract Codes", pixels(120, 1440, 1575, 255));
    row("cmdSave", "Frame1", "button", "Save to File!", pixels(3000, 1440, 1575, 255));
    row("Frame2", "frmMain", "frame", "Table of Codes Found", pixels(120, 2160, 5535, 4455));
    row("Label1(3)", "Frame2", "label", "Number of Codes found:", pixels(120, 360, 1770, 210),
        true);
    row("lblFound", "Frame2", "label", "", pixels(2040, 360, 375, 255));
    row("Label1(0)", "Frame2", "label", "Description", pixels(120, 720, 810, 210), true);
    row("Label1(1)", "Frame2", "label", "Decimal", pixels(2520, 720, 555, 210), true);
    row("Label1(2)", "Frame2", "label", "Hexadecimal", pixels(3720, 720, 915, 210), true);
    row("lstCodes", "Frame2", "list box", "", pixels(120, 960, 5295, 3420));
    row("cmdAbout", "frmMain", "button", "&About", pixels(3240, 6720, 1095, 375));
    row("cmdExit", "frmMain", "button", "&Quit", pixels(4560, 6720, 1095, 375));
}

void WindowLayoutTest::controlsStandWhereTheTableSays() {
    QFETCH(QString, parent);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, autoSize);

    const auto& control = bench_->control<QWidget>(QTest::currentDataTag());
    QCOMPARE(control.parentWidget()->objectName(), parent);
    QCOMPARE(kindOf(&control), kind);
    QCOMPARE(captionOf(&control), caption);
    // A label's size depends on the fonts of the machine, so for these rows it is compared with
    // the label's own size hint. Whether that size still fits is left to
    // captionLabelsEndBeforeTheNextControl.
    if (autoSize) {
        QCOMPARE(control.pos(), geometry.topLeft());
        QCOMPARE(control.size(), control.sizeHint());
    } else {
        QCOMPARE(control.geometry(), geometry);
    }
}

void WindowLayoutTest::captionLabelsEndBeforeTheNextControl_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("next");
    // True where the next control stands to the right of the label, false where it stands below.
    QTest::addColumn<bool>("beside");
    QTest::newRow("Label1(3) left of lblFound") << "Label1(3)"
                                                << "lblFound" << true;
    QTest::newRow("Label1(0) left of Label1(1)") << "Label1(0)"
                                                 << "Label1(1)" << true;
    QTest::newRow("Label1(1) left of Label1(2)") << "Label1(1)"
                                                 << "Label1(2)" << true;
    QTest::newRow("Label2(1) above txtFile") << "Label2(1)"
                                             << "txtFile" << false;
    QTest::newRow("Label2(0) above txtOutput") << "Label2(0)"
                                               << "txtOutput" << false;
    QTest::newRow("Label1(3) above Label1(0)") << "Label1(3)"
                                               << "Label1(0)" << false;
    QTest::newRow("Label1(2) above lstCodes") << "Label1(2)"
                                              << "lstCodes" << false;
}

void WindowLayoutTest::captionLabelsEndBeforeTheNextControl() {
    QFETCH(QString, label);
    QFETCH(QString, next);
    QFETCH(bool, beside);
    // The two controls of each row share a parent, so their geometries are in the same coordinates
    // and can be compared directly.
    const QRect caption = bench_->control<QLabel>(qPrintable(label)).geometry();
    const QRect following = bench_->control<QWidget>(qPrintable(next)).geometry();
    if (beside) {
        // QRect::right() is left + width - 1, the last pixel inside, so touching neighbours pass.
        // Label1(3) starts at 8 and lblFound at 136: a width of 128 ends at 135 and passes, 129
        // ends at 136 and fails.
        QVERIFY(caption.right() < following.left());
    } else {
        // bottom() is the last pixel inside as well. Label2(1) starts at 16 and txtFile at 32, so
        // the label may be up to 16 pixels high.
        QVERIFY(caption.bottom() < following.top());
    }
}

void WindowLayoutTest::fileDialogIsAnInvisibleChild() {
    const auto& dialog = bench_->control<FileDialog>("dlgMain");
    QCOMPARE(dialog.parent(), &bench_->window());
    QCOMPARE(dialog.fileName(), QString());
}

void WindowLayoutTest::windowHasFixedSizeTitleIconAndNoMaximizeButton() {
    auto& window = bench_->window();
    QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tallowmerebrook v1.2"));
    QCOMPARE(window.size(), QSize(384, 479));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(window.minimumSize(), QSize(384, 479));
    QCOMPARE(window.maximumSize(), QSize(384, 479));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

void WindowLayoutTest::windowOpensCentredOnTheScreen() {
    const auto& window = bench_->window();
    // The available area leaves out what the desktop reserves, such as a task bar, so the centre
    // may differ from that of the whole screen.
    const QRect area = window.screen()->availableGeometry();
    // The frame's thickness is known only once it is drawn, so the centre may
    // be off by that much.
    const QPoint offset = area.center() - window.geometry().center();
    // The left and right borders together. Where no frame is drawn this is 0, and the two centres
    // have to match exactly.
    const int frame = window.frameGeometry().width() - window.width();
    QVERIFY2(qAbs(offset.x()) <= frame && qAbs(offset.y()) <= frame,
             qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

void WindowLayoutTest::controlsUseTheirFonts_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    for (const char* name :
         {"frmMain", "Frame1", "Label2(1)", "txtFile", "cmdBrowse(0)", "Label2(0)", "txtOutput",
          "cmdBrowse(1)", "cmdRip", "cmdSave", "Frame2", "Label1(3)", "lblFound", "Label1(0)",
          "Label1(1)", "Label1(2)", "cmdAbout", "cmdExit"}) {
        QTest::newRow(name) << QStringLiteral("Arial") << 8.25 << false;
    }
    // The column holds a qreal and Qt Test demands the exact type, so the size is written 9.0: a
    // plain 9 would be an int.
    QTest::newRow("lstCodes") << QStringLiteral("Courier New") << 9.0 << true;
}

void WindowLayoutTest::controlsUseTheirFonts() {
    QFETCH(QString, family);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // frmMain is the window itself, so it is taken from the bench directly and not looked up as a
    // control.
    const QWidget& control = name == QLatin1String("frmMain")
                                 ? bench_->window()
                                 : bench_->control<QWidget>(QTest::currentDataTag());
    QCOMPARE(control.font().family(), family);
    QCOMPARE(control.font().pointSizeF(), points);
    QCOMPARE(control.font().bold(), bold);
}

void WindowLayoutTest::codesListIsGreenOnBlack() {
    auto& list = bench_->control<QListView>("lstCodes");
    QCOMPARE(list.palette().color(QPalette::Base), QColor(0, 0, 0));
    QCOMPARE(list.palette().color(QPalette::Text), QColor(0, 128, 0));
    // The three fields line up under their captions only in a fixed-pitch font.
    QVERIFY(QFontInfo(list.font()).fixedPitch());
    // With uniform sizes the view measures one item and uses the result for the others, which
    // keeps a long list quick to lay out.
    QVERIFY(list.uniformItemSizes());
    QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list.editTriggers(), QAbstractItemView::NoEditTriggers);

    // The palette only states the intent, so a drawn pixel is checked too. The list is still
    // empty, so its middle shows plain background and no text.
    const QImage picture = list.viewport()->grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0, 0, 0));
}

void WindowLayoutTest::countLabelIsWhiteSunkenAndCentred() {
    auto& count = bench_->control<QLabel>("lblFound");
    // A label does not paint its own background unless this is set, so the white in its palette
    // would have no effect without it.
    QVERIFY(count.autoFillBackground());
    QCOMPARE(count.palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(count.frameShape(), QFrame::WinPanel);
    QCOMPARE(count.frameShadow(), QFrame::Sunken);
    QCOMPARE(count.alignment(), Qt::AlignCenter);
    // No count has been shown yet, so no digit can cover the middle pixel.
    const QImage picture = count.grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(255, 255, 255));
}

void WindowLayoutTest::countLabelWidensToTheRightForALongCount_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<bool>("fitsTheLayout");
    QTest::newRow("12") << QStringList{QStringLiteral("12")} << true;
    QTest::newRow("1170") << QStringList{QStringLiteral("1170")} << false;
    QTest::newRow("1000000") << QStringList{QStringLiteral("1000000")} << false;
    QTest::newRow("1234567") << QStringList{QStringLiteral("1234567")} << false;
    // The last two rows show two counts in turn, one shrinking and one growing, to prove that the
    // width follows the latest count and not the widest one so far.
    QTest::newRow("1000000, then 12")
        << QStringList{QStringLiteral("1000000"), QStringLiteral("12")} << true;
    QTest::newRow("12, then 1000000")
        << QStringList{QStringLiteral("12"), QStringLiteral("1000000")} << false;
}

// The layout's 25 pixels hold three digits; a longer count widens the label to
// the right, into Frame2's free space, with room between its digits and its
// border, and a short one brings the layout back.
void WindowLayoutTest::countLabelWidensToTheRightForALongCount() {
    QFETCH(QStringList, counts);
    QFETCH(bool, fitsTheLayout);
    auto& count = bench_->control<CountLabel>("lblFound");
    for (const QString& text : counts) {
        count.showCount(text);
    }
    const QRect layout = pixels(2040, 360, 375, 255);
    const int textWidth = count.fontMetrics().horizontalAdvance(counts.last());
    // The width the label needs: the digits, then the border and the padding on both sides. It is
    // measured with the label's own font, so it holds whatever font the machine supplies.
    const int fitted = textWidth + 2 * count.frameWidth() + 2 * CountLabel::kPadding;
    QCOMPARE(count.text(), counts.last());
    // Tests the row itself: if this machine's digits were so wide or narrow that the expectation
    // no longer held, the failure would show here and not as a puzzling geometry.
    QCOMPARE(fitted <= layout.width(), fitsTheLayout);
    // Position and height stay as laid out in both cases; only the width may change.
    QCOMPARE(count.geometry(),
             fitsTheLayout ? layout : QRect(layout.topLeft(), QSize(fitted, layout.height())));
    QVERIFY(count.contentsRect().width() >= textWidth);
    // No digit touches the border: the columns beside it stay white.
    const QImage picture = count.grab().toImage();
    const int inside = count.frameWidth();
    for (int offset = 0; offset < CountLabel::kPadding; ++offset) {
        // Takes one column from each side and moves inwards. With a label 25 pixels wide and a
        // border of 2, offset 0 checks columns 2 and 22.
        for (const int x : {inside + offset, count.width() - inside - 1 - offset}) {
            for (int y = inside; y < count.height() - inside; ++y) {
                QCOMPARE(picture.pixelColor(x, y), QColor(255, 255, 255));
            }
        }
    }
    // The label's geometry is in Frame2's coordinates, so the frame's width marks its right edge.
    // With the label starting at 136 in a frame 369 wide, up to 233 pixels fit.
    QVERIFY(count.geometry().right() < bench_->control<QWidget>("Frame2").width());
}

void WindowLayoutTest::textBoxesAreReadOnlyButTakeFocus() {
    for (const char* name : {"txtFile", "txtOutput"}) {
        auto& box = bench_->control<QLineEdit>(name);
        QVERIFY2(box.isReadOnly(), name);
        // StrongFocus takes the focus by Tab and by click, so the text can still be reached and
        // selected although it cannot be edited.
        QCOMPARE(box.focusPolicy(), Qt::StrongFocus);
        QTest::keyClicks(&box, QStringLiteral("typed"));
        QCOMPARE(box.text(), QString());
    }
}

void WindowLayoutTest::windowStartsEmptyWithFocusOnInputFile() {
    auto& window = bench_->window();
    window.activateWindow();
    // QApplication::focusWidget() is null while none of the application's windows is active, so
    // the focus can be read only after this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), &bench_->control<QLineEdit>("txtFile"));
    QCOMPARE(bench_->text("txtFile"), QString());
    QCOMPARE(bench_->text("txtOutput"), QString());
    QCOMPARE(bench_->control<QLabel>("lblFound").text(), QString());
    const auto& list = bench_->control<QListView>("lstCodes");
    QCOMPARE(list.model()->rowCount(), 0);
    QVERIFY(!list.selectionModel()->hasSelection());
}

void WindowLayoutTest::tabVisitsControlsInTheirOrder() {
    auto& window = bench_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList visited = {QApplication::focusWidget()->objectName()};
    // One Tab more than it takes to reach the last control, so nine presses record ten names and
    // the last must be txtFile again, which proves that the order wraps round.
    for (qsizetype i = 0; i < kFocusOrder.size(); ++i) {
        // The key goes to whichever control has the focus at that moment, so a control that kept
        // Tab for itself would show up as a repeated name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, kFocusOrder + QStringList{QStringLiteral("txtFile")});
}

void WindowLayoutTest::accessKeysClickTheirButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("stillShown");
    // The column is an int, and Qt Test does not convert the enum by itself, hence the cast.
    QTest::newRow("Alt+A shows the About box") << int(Qt::Key_A) << 1 << true;
    QTest::newRow("Alt+Q quits") << int(Qt::Key_Q) << 0 << false;
}

void WindowLayoutTest::accessKeysClickTheirButtons() {
    QFETCH(int, key);
    QFETCH(int, messages);
    QFETCH(bool, stillShown);
    auto& window = bench_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Sent to the control with the focus and not to the button, since an access key has to work
    // from anywhere in the window.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::AltModifier);
    // An access key clicks its button the way the mouse does, after a short press.
    QTRY_COMPARE(window.isVisible(), stillShown);
    // For Alt+A the check above passes at once, as the window is still visible, so this is the one
    // that waits for the message. For Alt+Q it is the other way round.
    QTRY_COMPARE(bench_->messages.lines.size(), static_cast<std::size_t>(messages));
}

void WindowLayoutTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("stillShown");
    const QStringList open = {QStringLiteral("open|Zsnes CHT files (*.cht)|")};
    const QStringList save = {QStringLiteral("save|Plain text files (*.txt)|")};
    // Return and the keypad's Enter are different keys in Qt, so each button is tried with both,
    // which makes twelve rows.
    for (const auto& [keyName, key] :
         {std::pair{"Return", Qt::Key_Return}, std::pair{"keypad Enter", Qt::Key_Enter}}) {
        const auto row = [keyName, key](const char* button, const QStringList& requests,
                                        int messages, bool stillShown) {
            QTest::addRow("%s on %s", keyName, button)
                << QString::fromLatin1(button) << int(key) << requests << messages << stillShown;
        };
        // The browse buttons ask for a file and, once cancelled, say nothing. With no file chosen,
        // cmdRip and cmdSave answer with one message each.
        row("cmdBrowse(0)", open, 0, true);
        row("cmdBrowse(1)", save, 0, true);
        row("cmdRip", {}, 1, true);
        row("cmdSave", {}, 1, true);
        row("cmdExit", {}, 0, false);
        row("cmdAbout", {}, 1, true);
    }
}

// As on Windows, Enter presses the button that has the focus, once.
void WindowLayoutTest::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QStringList, requests);
    QFETCH(int, messages);
    QFETCH(bool, stillShown);
    auto& window = bench_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Set before the key press, so that a browse button's request ends at once without a file. The
    // request is still recorded.
    bench_->files.cancel();
    auto& focused = bench_->control<QPushButton>(qPrintable(button));
    focused.setFocus();
    QTest::keyClick(&focused, static_cast<Qt::Key>(key));
    // Compared straight after the key press, without waiting, so the button has to act within the
    // key event. The whole list is compared, so a second request from the same press would fail.
    QCOMPARE(bench_->files.requests, requests);
    QCOMPARE(bench_->messages.lines.size(), messages);
    QCOMPARE(window.isVisible(), stillShown);
}

void WindowLayoutTest::noDefaultButtonAnswersEnterOrEscape_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    for (const QString& control : kFocusOrder) {
        const bool button = control.startsWith(QLatin1String("cmd"));
        for (const auto& [keyName, key] :
             {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
              std::pair{"Escape", Qt::Key_Escape}}) {
            // Enter on a focused button does press it, which enterPressesTheFocusedButton covers.
            // What remains is three keys on each of the three other controls and Escape on the six
            // buttons, 15 rows in all.
            if (button && key != Qt::Key_Escape) {
                continue;
            }
            QTest::addRow("%s on %s", keyName, qPrintable(control)) << control << int(key);
        }
    }
}

// There is no default or cancel button: Escape anywhere, and Enter in a text
// box or the list, press none. Each button, clicked, shows a message, asks
// for a file or closes the window, so any effect at all shows.
void WindowLayoutTest::noDefaultButtonAnswersEnterOrEscape() {
    QFETCH(QString, control);
    QFETCH(int, key);
    auto& window = bench_->window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto& focused = bench_->control<QWidget>(qPrintable(control));
    focused.setFocus();
    // Without this the test could pass for the wrong reason, with the key going to a control that
    // never had the focus.
    QCOMPARE(QApplication::focusWidget(), &focused);
    QTest::keyClick(&focused, static_cast<Qt::Key>(key));
    // The bench is new for each row, so both records start empty and anything in them comes from
    // this key press.
    QCOMPARE(bench_->messages.lines, QStringList{});
    QCOMPARE(bench_->files.requests, QStringList{});
    QVERIFY(window.isVisible());
}

} // namespace tmb::test

QTEST_MAIN(tmb::test::WindowLayoutTest)
#include "WindowLayoutTest.moc"

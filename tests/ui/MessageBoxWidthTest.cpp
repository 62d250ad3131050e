#include "MessageBoxFit.h"
#include "MessageText.h"
#include "OffscreenScreen.h"
#include "QMessageBoxPresenter.h"
#include "WhenShown.h"
#include "WindowFonts.h"
#include "report/AboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace tmb::test {

// The real message boxes at scale 1.5 on a 1024 x 768 screen, in the
// window's font: each as wide as its title needs on a window manager's frame,
// and the About box with its lines as they are written.
class MessageBoxWidthTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void titleBarWidthGrowsWithTheTitle();
    void boxIsWideEnoughForItsTitleAndLines_data();
    void boxIsWideEnoughForItsTitleAndLines();
};

namespace {

struct ShownBox {
    QString title;
    QString labelText;
    QFont labelFont;
    int labelWidth = 0;
    QRect frame;
    QRect screen;
};

ShownBox show(const Message& message) {
    ShownBox shown;
    whenShown<QMessageBox>([&shown](QMessageBox& box) {
        const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        shown = {box.windowTitle(),   label->text(),
                 label->font(),       label->contentsRect().width(),
                 box.frameGeometry(), box.screen()->availableGeometry()};
        box.button(QMessageBox::Ok)->click();
    });
    QMessageBoxPresenter().show(message);
    return shown;
}

} // namespace

void MessageBoxWidthTest::cleanup() {
    useWindowFontEverywhere();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void MessageBoxWidthTest::titleBarWidthGrowsWithTheTitle() {
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString title = QStringLiteral("Wendlarn");
    // The title, and the icon and three buttons, each at least as wide as a line.
    QVERIFY(titleBarWidth(title) >= metrics.horizontalAdvance(title) + 4 * metrics.height());
    QCOMPARE(titleBarWidth(title + title) - titleBarWidth(title), metrics.horizontalAdvance(title));
}

void MessageBoxWidthTest::boxIsWideEnoughForItsTitleAndLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    // The font's size: the window's, or a desktop's larger one.
    QTest::addColumn<double>("points");
    const Message about = aboutMessage();
    for (const double points : {8.25, 10.0, 11.0}) {
        QTest::addRow("Please select a file., %g pt", points)
            << "Please select a file."
            << "Wendlarn" << int(MessageIcon::None) << points;
        QTest::addRow("No output file., %g pt", points)
            << "No output file."
            << "Wendlarn" << int(MessageIcon::None) << points;
        QTest::addRow("The selected file is empty, %g pt", points)
            << "The selected file is empty"
            << "Error" << int(MessageIcon::Critical) << points;
        QTest::addRow("About, %g pt", points)
            << QString::fromStdString(about.text) << QString::fromStdString(about.title)
            << int(about.icon) << points;
    }
}

void MessageBoxWidthTest::boxIsWideEnoughForItsTitleAndLines() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(double, points);
    QFont font = windowFont();
    font.setPointSizeF(points);
    QApplication::setFont(font);
    const ShownBox shown =
        show({text.toStdString(), title.toStdString(), static_cast<MessageIcon>(icon)});
    QCOMPARE(shown.title, title);
    QVERIFY2(
        shown.frame.width() >= titleBarWidth(title),
        qPrintable(QStringLiteral("%1 < %2").arg(shown.frame.width()).arg(titleBarWidth(title))));
    QVERIFY(shown.screen.contains(shown.frame));

    // Each line as written, none broken: as tall wrapped to the label as not.
    const QString lines = messageBoxText(text.toStdString());
    QCOMPARE(QString(shown.labelText).remove(QChar(0x200B)), lines);
    const QFontMetrics metrics(shown.labelFont);
    const QRect unbroken = metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, lines);
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, shown.labelWidth, 100000), Qt::TextWordWrap, lines);
    QVERIFY2(unbroken.width() <= shown.labelWidth,
             qPrintable(QStringLiteral("%1 > %2").arg(unbroken.width()).arg(shown.labelWidth)));
    QCOMPARE(wrapped.height(), unbroken.height());
}

} // namespace tmb::test

// The scale is set here rather than by the test's environment, which Wine
// does not hand on to a Windows program.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "1.5");
    const QTemporaryDir folder;
    tmb::test::useOffscreenScreen(folder, {1024, 768});
    QApplication app(argc, argv);
    tmb::useWindowFontEverywhere();
    tmb::test::MessageBoxWidthTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxWidthTest.moc"

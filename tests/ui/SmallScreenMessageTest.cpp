/*
 * Shows messages in the real box on a very small desktop and checks that the box and its OK button
 * stay on the screen, with the details closed and open. A timer started before the blocking show()
 * finds the box, copies its texts and rectangles into a ShownBox, opens the details if there are
 * any and clicks OK, which lets show() return. The test then compares the copies. A short text
 * must appear whole, while a long one is shortened with an ellipsis and kept in full in the
 * details.
 */
#include "OffscreenScreen.h"
#include "QMessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tmb::test {

// The real message box on a small screen: the offscreen screen of 800 x 600
// at twice the size, a 400 x 300 desktop.
class SmallScreenMessageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void boxStaysOnTheScreenAndKeepsTheWholeText_data();
    void boxStaysOnTheScreenAndKeepsTheWholeText();
};

namespace {

// The two expanded rectangles stay empty for a box without a details button, and the test returns
// before it looks at them.
struct ShownBox {
    QString labelText;
    QString detailedText;
    Qt::TextInteractionFlags flags;
    QRect screen;
    QRect frame;
    QRect okButton;
    QRect expandedFrame;
    QRect expandedOkButton;
};

// A child's own geometry is relative to its parent, so it is mapped to global coordinates to be
// comparable with the screen's rectangle.
QRect globalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// Qt adds its details button with the action role, while OK has the accept role, so the role tells
// them apart without relying on a translated caption. Null means the box has no details.
QAbstractButton* detailsButton(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole) {
            return button;
        }
    }
    return nullptr;
}

// Reads the box once it is up, shows its details if it has any, then closes it.
void readWhenShown(ShownBox& shown) {
    // The timer fires inside the event loop that the modal box runs, and ticks that come before
    // the box is up do nothing. The lambda keeps a reference to shown, which must therefore
    // outlive the wait.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll->deleteLater();
        // Deletion waits for the event loop, so the timer is stopped as well; otherwise
        // processEvents() below could run this callback a second time.
        poll->stop();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        shown = {label->text(),
                 box->detailedText(),
                 label->textInteractionFlags(),
                 box->screen()->availableGeometry(),
                 box->frameGeometry(),
                 globalRect(*ok),
                 {},
                 {}};
        if (QAbstractButton* details = detailsButton(*box)) {
            details->click();
            // Lets the box lay itself out with the details open before its new frame and button
            // position are read.
            QApplication::processEvents();
            shown.expandedFrame = box->frameGeometry();
            shown.expandedOkButton = globalRect(*ok);
        }
        // Comes last, since it closes the box that all the readings above depend on.
        ok->click();
    });
    poll->start(10);
}

QString longPath() {
    QString path = QStringLiteral("/tmp");
    for (const char letter : {'a', 'b', 'c', 'd', 'e', 'f'}) {
        path += QLatin1Char('/') + QString(60, QLatin1Char(letter));
    }
    path += QLatin1Char('/');
    // The length comes out at exactly 389: "/tmp" is 4, six folders of 61 with their slashes make
    // 370, the last slash 371, then 14 letters g and the 4 of ".cht".
    return path + QString(389 - path.size() - 4, QLatin1Char('g')) + QStringLiteral(".cht");
}

} // namespace

void SmallScreenMessageTest::cleanup() {
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void SmallScreenMessageTest::boxStaysOnTheScreenAndKeepsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    // Where the shown text is cut short: before and after the ellipsis.
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    const QString path = longPath();
    QVERIFY(path.size() == 389);
    const QString opened = QStringLiteral("The file \"%1\" could not be opened: No such file or "
                                          "directory")
                               .arg(path);
    // An empty head marks a message that must be shown whole and without details.
    QTest::newRow("short message: whole, no details") << "Please select a file."
                                                      << ""
                                                      << "";
    QTest::newRow("a 389-character path: cut in its middle")
        << opened << "The file \"/tmp/aaa"
        << "ggg.cht\" could not be opened: No such file or directory";
    // Both %1 markers are filled by the one arg() call, giving 389 + 5 + 389 + 7 = 790 characters.
    QTest::newRow("two long paths: each cut in its middle")
        << QStringLiteral("%1 and %1 differ").arg(path) << "/tmp/aaa"
        << "ggg.cht differ";
}

void SmallScreenMessageTest::boxStaysOnTheScreenAndKeepsTheWholeText() {
    QFETCH(QString, text);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    ShownBox shown;
    readWhenShown(shown);
    QMessageBoxPresenter().show({text.toStdString(), "Error", MessageIcon::Critical});

    const auto where = [](const QRect& rect) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    };
    QVERIFY2(shown.screen.contains(shown.frame), qPrintable(where(shown.frame)));
    QVERIFY2(shown.screen.contains(shown.okButton), qPrintable(where(shown.okButton)));
    QVERIFY(shown.flags.testFlag(Qt::TextSelectableByMouse));
    // The label may hold zero-width spaces as break points; they are removed so that the text can
    // be compared as it reads.
    const QString seen = shown.labelText.remove(QChar(0x200B));
    if (head.isEmpty()) {
        QCOMPARE(seen, text);
        QCOMPARE(shown.detailedText, QString());
        return;
    }
    // The whole text is in the box's details, where it can be read and copied.
    QCOMPARE(shown.detailedText, text);
    QVERIFY2(seen.startsWith(head) && seen.endsWith(tail) && seen.contains(QChar(0x2026)),
             qPrintable(seen));
    // Opening the details makes the box grow, so the frame and the OK button are checked again at
    // their new places.
    QVERIFY2(shown.screen.contains(shown.expandedFrame), qPrintable(where(shown.expandedFrame)));
    QVERIFY2(shown.screen.contains(shown.expandedOkButton),
             qPrintable(where(shown.expandedOkButton)));
}

} // namespace tmb::test

// The scale is set here rather than by the test's environment, which Wine
// does not hand on to a Windows program.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    // Declared before the application so that it is destroyed after it, which keeps the
    // configuration file in place for as long as the application lives.
    const QTemporaryDir folder;
    tmb::test::useOffscreenScreen(folder, {800, 600});
    QApplication app(argc, argv);
    tmb::test::SmallScreenMessageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "SmallScreenMessageTest.moc"

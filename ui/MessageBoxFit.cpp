#include "MessageBoxFit.h"

#include "MessageText.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

namespace tmb {

namespace {

// What a window manager draws beside a box, left and right.
constexpr int kSideBorders = 16;

// Qt makes a box as wide as this, or as its buttons need, and as tall as its
// wrapped text then needs.
int boxWidth(const QRect& area) {
    return std::min(area.width() / 2, 500);
}

// The box's height as Qt will lay it out, with its details shown if it has any.
int boxHeight(QMessageBox& box, int width) {
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setWordWrap(true);
    }
    QWidget* details = nullptr;
    if (const auto* edit = box.findChild<QTextEdit*>()) {
        details = edit->parentWidget();
        details->setVisible(true);
    }
    QLayout* layout = box.layout();
    layout->invalidate();
    layout->activate();
    const int wide = std::max(width, layout->totalMinimumSize().width());
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(wide)
                                                   : layout->totalMinimumSize().height();
    if (details != nullptr) {
        details->setVisible(false);
    }
    return height;
}

// The width the box's layout needs to show each line of its text unbroken.
int unbrokenWidth(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) {
        return 0;
    }
    const bool wrapped = label->wordWrap();
    label->setWordWrap(false);
    QLayout* layout = box.layout();
    layout->invalidate();
    layout->activate();
    const int width = layout->totalMinimumSize().width();
    label->setWordWrap(wrapped);
    return width;
}

// Qt sizes the box to its layout's minimum width, or wider; an item as wide
// as the whole grid, with no height, keeps it at least this wide.
void keepAtLeast(QMessageBox& box, int width) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr || width <= 0) {
        return;
    }
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int titleBarWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Each button, and the icon, about as wide as the bar is high.
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + kTitleBarButtons * button + 2 * button;
}

void setTextWithinScreen(QMessageBox& box, const QString& text, int frameHeight) {
    const QRect area = box.screen()->availableGeometry();
    const QFontMetrics metrics = box.fontMetrics();
    box.setText(text);
    // A text of several lines, such as the About text, sets its own lines:
    // where they fit the screen beside the borders they stay whole, however
    // much wider than Qt's own choice of width.
    const int unbroken = text.contains(QLatin1Char('\n')) ? unbrokenWidth(box) : 0;
    const int lines = unbroken <= area.width() - kSideBorders ? unbroken : 0;
    const int title = titleBarWidth(box.windowTitle());
    const int width = std::max({boxWidth(area), lines, title});
    // The widest a run without spaces stays whole: the box less room for the icon.
    const int widest = width - 100;
    const int room = area.height() - frameHeight;
    box.setText(breakableText(text, metrics, widest));
    if (boxHeight(box, width) <= room) {
        keepAtLeast(box, std::max(lines, title));
        return;
    }
    box.setDetailedText(text);
    // The widest that a cut run may stay and the box still fit, at least one line.
    int fitting = widest;
    for (int low = widest + 1, high = metrics.horizontalAdvance(text); low <= high;) {
        const int middle = low + (high - low) / 2;
        box.setText(breakableText(elidedRuns(text, metrics, middle), metrics, widest));
        if (boxHeight(box, width) <= room) {
            fitting = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    box.setText(breakableText(elidedRuns(text, metrics, fitting), metrics, widest));
    keepAtLeast(box, title);
}

} // namespace tmb

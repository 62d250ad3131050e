#include "MessageBoxFit.h"

#include "MessageText.h"

#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

namespace tmb {

namespace {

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

} // namespace

void setTextWithinScreen(QMessageBox& box, const QString& text, int frameHeight) {
    const QRect area = box.screen()->availableGeometry();
    const QFontMetrics metrics = box.fontMetrics();
    const int width = boxWidth(area);
    // Less than half the width of any usual screen, with room for the icon.
    const int widest = width - 100;
    const int room = area.height() - frameHeight;
    box.setText(breakableText(text, metrics, widest));
    if (boxHeight(box, width) <= room) {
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
}

} // namespace tmb

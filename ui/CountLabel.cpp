/*
 * Resizes a label to its text, with the layout's width as the minimum.
 */
#include "CountLabel.h"

#include <algorithm>

namespace tmb {

CountLabel::CountLabel(const QRect& layoutGeometry, QWidget* parent)
    : QLabel(parent), layoutWidth_(layoutGeometry.width()) {
    setGeometry(layoutGeometry);
}

void CountLabel::showCount(const QString& text) {
    setText(text);
    // Digits 40 pixels wide in a 1-pixel frame need 40 + 2 * (1 + 2) = 46.
    const int needed = fontMetrics().horizontalAdvance(text) + 2 * (frameWidth() + kPadding);
    resize(std::max(layoutWidth_, needed), height());
}

} // namespace tmb

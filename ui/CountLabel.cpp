#include "CountLabel.h"

#include <algorithm>

namespace tmb {

CountLabel::CountLabel(const QRect& layoutGeometry, QWidget* parent)
    : QLabel(parent), layoutWidth_(layoutGeometry.width()) {
    setGeometry(layoutGeometry);
}

void CountLabel::showCount(const QString& text) {
    setText(text);
    resize(std::max(layoutWidth_, sizeHint().width()), height());
}

} // namespace tmb

#pragma once

#include <QLabel>
#include <QRect>

namespace tmb {

// lblFound: the count of codes in the box the layout gives it. A count too
// long for that box widens it to the right, its left edge kept, so no digit is
// cut and none touches the border; a count that fits again brings back the
// layout's width.
class CountLabel final : public QLabel {
    Q_OBJECT

public:
    CountLabel(const QRect& layoutGeometry, QWidget* parent = nullptr);

    void showCount(const QString& text);

    // Pixels kept free on either side of the digits inside the border.
    static constexpr int kPadding = 2;

private:
    int layoutWidth_;
};

} // namespace tmb

#pragma once

#include <QStyledItemDelegate>

namespace tmb {

// Draws a row of lstCodes so that every byte takes exactly one character cell
// of the list's fixed-pitch font, whatever the byte: a line feed would cut the
// row, a tab jump to a tab stop, and a carriage return or a C1 control take no
// width at all, pushing the decimal and hexadecimal fields out from under
// their captions. Control characters are drawn as a small hollow box instead.
// Only the drawing changes; the model's text keeps the exact characters.
class CodeRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static bool isControl(QChar character);
};

} // namespace tmb

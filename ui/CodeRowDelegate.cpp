#include "CodeRowDelegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tmb {

namespace {

constexpr char16_t kDelete = 0x7F;
constexpr char16_t kFirstC1 = 0x80;
constexpr char16_t kLastC1 = 0x9F;

QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

// The same text with each control character as a space: one cell wide and one
// line high, as the row is drawn.
QString oneLine(QString text) {
    for (QChar& character : text) {
        if (CodeRowDelegate::isControl(character)) {
            character = QLatin1Char(' ');
        }
    }
    return text;
}

QPalette::ColorGroup colourGroup(const QStyleOptionViewItem& option) {
    QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !option.state.testFlag(QStyle::State_Active)) {
        group = QPalette::Inactive;
    }
    return group;
}

QColor textColour(const QStyleOptionViewItem& option) {
    return option.palette.color(colourGroup(option), option.state.testFlag(QStyle::State_Selected)
                                                         ? QPalette::HighlightedText
                                                         : QPalette::Text);
}

// Where the style draws an item's text, less the margins it keeps inside.
QRectF textArea(const QStyleOptionViewItem& option) {
    QStyle* style = styleOf(option);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return QRectF(style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget))
        .adjusted(margin, 0, -margin, 0);
}

// The classic unprintable character: a box from the cap height to the
// baseline, a pixel in from either side of its cell.
void drawControlBox(QPainter& painter, qreal left, qreal baseline, const QFontMetricsF& metrics) {
    const int cellWidth = qRound(metrics.horizontalAdvance(QLatin1Char(' ')));
    const int top = qRound(baseline - metrics.capHeight());
    const int bottom = qRound(baseline) - 1;
    painter.drawRect(
        QRect(QPoint(qRound(left) + 1, top), QPoint(qRound(left) + cellWidth - 3, bottom)));
}

void drawCells(QPainter& painter, const QStyleOptionViewItem& option, const QString& text) {
    const QFontMetricsF metrics(option.font);
    const QRectF area = textArea(option);
    const qreal cell = metrics.horizontalAdvance(QLatin1Char(' '));
    const qreal baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    painter.setFont(option.font);
    painter.setPen(textColour(option));
    painter.setBrush(Qt::NoBrush);
    qsizetype run = 0;
    for (qsizetype column = 0; column <= text.size(); ++column) {
        const bool control = column < text.size() && CodeRowDelegate::isControl(text[column]);
        if (column < text.size() && !control) {
            continue;
        }
        if (column > run) {
            painter.drawText(QPointF(area.left() + run * cell, baseline),
                             text.mid(run, column - run));
        }
        if (control) {
            drawControlBox(painter, area.left() + column * cell, baseline, metrics);
        }
        run = column + 1;
    }
}

} // namespace

bool CodeRowDelegate::isControl(QChar character) {
    const char16_t value = character.unicode();
    return value < u' ' || value == kDelete || (value >= kFirstC1 && value <= kLastC1);
}

void CodeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The model's own text: the displayed one has its line feeds turned into
    // line separators.
    const QString text = index.data(Qt::DisplayRole).toString();
    // The style draws the background, the selection and the focus frame; the
    // text is drawn here, cell by cell.
    item.text.clear();
    // Some styles draw the selection from a theme of their own, which the
    // text in the palette's colours need not stand out on (Windows' own style
    // over the black list); the palette's selection colours go under it.
    if (item.state.testFlag(QStyle::State_Selected)) {
        painter->fillRect(item.rect, item.palette.brush(colourGroup(item), QPalette::Highlight));
    }
    styleOf(item)->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    painter->save();
    drawCells(*painter, item, text);
    painter->restore();
}

QSize CodeRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text = oneLine(index.data(Qt::DisplayRole).toString());
    return styleOf(item)->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
}

} // namespace tmb

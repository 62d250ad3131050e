/*
 * Ties a copy action to a list view: the selection decides whether it is enabled, and triggering
 * it puts the selected row's display text on the clipboard. The constructor connects to the view's
 * present model and selection model, so both must be in place by then.
 */
#include "CopyRowAction.h"

#include "CodeRowDelegate.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace tmb {

namespace {

constexpr char16_t kWhiteSquare = u'\u25A1';

} // namespace

CopyRowAction::CopyRowAction(QAbstractItemView& list)
    : QAction(QStringLiteral("Copy"), &list), list_(list) {
    setObjectName(QStringLiteral("actCopy"));
    setShortcut(QKeySequence::Copy);
    setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut works only while a widget holding the action has the focus, and the
    // context menu below is built from the same list of actions.
    list.addAction(this);
    list.setContextMenuPolicy(Qt::ActionsContextMenu);
    // Greyed, the shortcut lets Ctrl+C through to the list, which would copy
    // its current row, selected or not, with its control characters.
    list.installEventFilter(this);
    connect(this, &QAction::triggered, this, &CopyRowAction::copySelectedRow);
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CopyRowAction::updateEnabled);
    // A refill clears the selection without saying so.
    connect(list.model(), &QAbstractItemModel::modelReset, this, &CopyRowAction::updateEnabled);
    // No signal has reported the present selection yet, so the first state is read directly.
    updateEnabled();
}

QString CopyRowAction::clipboardText(QString row) {
    for (QChar& character : row) {
        // The swap is one for one, so the length stays: "A", tab, "B" becomes "A□B".
        if (CodeRowDelegate::isControl(character)) {
            character = QChar(kWhiteSquare);
        }
    }
    return row;
}

bool CopyRowAction::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Returning true keeps the key from the list's own handler; accepting it keeps it from the
        // parent widgets.
        event->accept();
        return true;
    }
    return QAction::eventFilter(watched, event);
}

void CopyRowAction::copySelectedRow() {
    const QModelIndexList selected = list_.selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(
        clipboardText(selected.first().data(Qt::DisplayRole).toString()));
}

void CopyRowAction::updateEnabled() {
    setEnabled(list_.selectionModel()->hasSelection());
}

} // namespace tmb

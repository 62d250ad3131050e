#pragma once

#include <QAction>
#include <QString>

class QAbstractItemView;

namespace tmb {

// "Copy" on lstCodes, from Ctrl+C or the list's context menu: puts the
// selected row on the clipboard as one line, as the list shows it, so its
// offsets can be pasted into a hex editor. With no row selected it is greyed
// and does nothing.
class CopyRowAction final : public QAction {
    Q_OBJECT

public:
    // Call it once the list has its model.
    explicit CopyRowAction(QAbstractItemView& list);

    // A row as it goes to the clipboard: each control character, which the
    // list draws as a hollow box, becomes the box character, so the row stays
    // one line and every field stays in its column.
    static QString clipboardText(QString row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copySelectedRow();
    void updateEnabled();

    QAbstractItemView& list_;
};

} // namespace tmb

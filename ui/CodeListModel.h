#pragma once

#include "extract/CodeRowList.h"

#include <QAbstractListModel>

namespace tmb {

// The rows of lstCodes. A CodeRowList keeps each code row as its record's
// description bytes and code word and formats it again only when the view
// or the report asks for it, giving back the bytes writeCodeRow makes, so the
// report writes them unchanged; each byte is shown as one character.
// The rows change only as a whole, inside one model reset, so a million rows
// cost the views one relayout.
class CodeListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    // The list view lays out a new list by asking for every row's index;
    // this answers without the two virtual calls of the base's bounds check.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const CodeRowList& rows() const { return rows_; }

    // Refills the list in place inside one model reset: the old rows are
    // freed at once, so a new extraction never holds two lists.
    void beginRefill();
    void appendRow(std::string_view row) { rows_.append(row); }
    void appendRowOf(std::span<const char, kRecordSize> record) { rows_.appendRowOf(record); }
    // Ends the reset; when the refill did not finish, the rows it appended
    // are dropped too, so no partial list is ever shown.
    void endRefill(bool finished);

private:
    CodeRowList rows_;
};

} // namespace tmb

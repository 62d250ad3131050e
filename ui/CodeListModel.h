#pragma once

#include "extract/CodeRowList.h"

#include <QAbstractListModel>
#include <string_view>

namespace tmb {

// The rows of lstCodes, kept as the bytes extractCodes made so that the
// report writes them back unchanged; each byte is shown as one character.
// The rows change only as a whole, inside one model reset, so a million rows
// cost the views one relayout.
class CodeListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const CodeRowList& rows() const { return rows_; }

    // Begins a model reset and empties the list; endReplacing ends the reset.
    void beginReplacing();
    void appendRow(std::string_view row);
    void endReplacing();

private:
    CodeRowList rows_;
};

} // namespace tmb

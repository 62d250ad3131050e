/*
 * Serves stored rows to Qt views, decoding a row's bytes only when its display text is asked for.
 * A refill runs beginRefill, the appends, then endRefill, which is needed after a failure too,
 * since it closes the model reset.
 */
#include "CodeListModel.h"

#include "Windows1252.h"

#include <algorithm>
#include <limits>

namespace tmb {

int CodeListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // Qt counts rows in int, so a longer list is capped instead of overflowing the cast.
    constexpr std::size_t kMaxRows = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(rows_.size(), kMaxRows));
}

QModelIndex CodeListModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0 || parent.isValid() ||
        static_cast<std::size_t>(row) >= rows_.size()) {
        return {};
    }
    return createIndex(row, column);
}

QVariant CodeListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return decodeWindows1252(rows_[static_cast<std::size_t>(index.row())]);
}

void CodeListModel::beginRefill() {
    beginResetModel();
    rows_.clear();
}

void CodeListModel::endRefill(bool finished) {
    if (!finished) {
        rows_.clear();
    }
    endResetModel();
}

} // namespace tmb

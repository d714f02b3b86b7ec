#include "ui/pair_table_model.h"

#include "present/pair_table.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <numeric>

namespace ostrevo::ui {

using design::PairColumn;
using design::PairColumns;

PairTableModel::PairTableModel(TLanguage language, char separator, QObject* parent)
    : QAbstractTableModel(parent)
    , language_(language)
    , separator_(separator) {}

void PairTableModel::setDesign(design::PairDesign design) {
    beginResetModel();
    design_ = std::move(design);
    arrange();
    endResetModel();
}

void PairTableModel::setSeparator(char separator) {
    if (separator == separator_) {
        return;
    }
    separator_ = separator;
    if (!order_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

const design::PairRow& PairTableModel::rowAt(int row) const {
    return design_.rows.at(order_.at(std::size_t(row)));
}

std::string PairTableModel::tableText(const std::vector<int>& rows) const {
    std::vector<const design::PairRow*> chosen;
    chosen.reserve(rows.size());
    for (const int row : rows) {
        chosen.push_back(&rowAt(row));
    }
    return design::PairTableText(chosen, language_, separator_);
}

int PairTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(order_.size());
}

int PairTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(PairColumns.size());
}

QVariant PairTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return FromUtf8(design::PairCell(
            rowAt(index.row()), PairColumns[std::size_t(index.column())], language_, separator_));
    case Qt::TextAlignmentRole:
        // Numbers, as the command line aligns them.
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PairTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return FromUtf8(design::PairHeading(PairColumns[std::size_t(section)], language_));
}

void PairTableModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column < columnCount() ? column : -1;
    sortOrder_ = order;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> was = order_;
    arrange();
    // Keep the selection on the same pairs wherever they move.
    std::vector<int> rowOf(order_.size());
    for (std::size_t row = 0; row < order_.size(); ++row) {
        rowOf[order_[row]] = int(row);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        after.append(index(rowOf[was[std::size_t(old.row())]], old.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PairTableModel::arrange() {
    order_.resize(design_.rows.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    if (sortColumn_ < 0) {
        return;
    }
    const PairColumn column = PairColumns[std::size_t(sortColumn_)];
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // Stable, so rows equal in the column stay in the engine's rank.
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const int compared = design::ComparePairRows(design_.rows[a], design_.rows[b], column);
        return descending ? compared > 0 : compared < 0;
    });
}

} // namespace ostrevo::ui

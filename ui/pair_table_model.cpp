#include "ui/pair_table_model.h"

#include "ui/qt_text.h"

namespace ostrevo::ui {

PairTableModel::PairTableModel(const design::PairController& controller, QObject* parent)
    : QAbstractTableModel(parent)
    , controller_(controller) {}

void PairTableModel::renew() {
    beginResetModel();
    endResetModel();
}

void PairTableModel::reorder() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int PairTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(controller_.rowCount());
}

int PairTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(controller_.shownColumnCount());
}

QVariant PairTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return FromUtf8(controller_.cell(std::size_t(index.row()), std::size_t(index.column())));
    case Qt::TextAlignmentRole:
        // Numbers, as the command line aligns them; the list of new values
        // as text.
        if (controller_.column(std::size_t(index.column())) == design::PairColumn::NewValues) {
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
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
    return FromUtf8(controller_.heading(std::size_t(section)));
}

} // namespace ostrevo::ui

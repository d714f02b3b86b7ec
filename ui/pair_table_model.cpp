/*
 * Answers a view's questions about rows, cells and headings straight from a PairController held by
 * reference, keeping no copy. The model therefore cannot notice a change by itself: once the
 * controller's rows have changed, renew() or reorder() must be called for the views to follow.
 * While newValuesShown() is true, one extra column stands after the controller's own.
 */
#include "ui/pair_table_model.h"

#include "ui/qt_text.h"

namespace ostrevo::ui {

PairTableModel::PairTableModel(const design::PairController& controller, QObject* parent)
    : QAbstractTableModel(parent)
    , controller_(controller) {}

// Nothing happens between the two calls because the controller already holds the new rows; the
// pair only makes views drop their indexes and selection.
void PairTableModel::renew() {
    beginResetModel();
    endResetModel();
}

// Persistent indexes are not remapped, so a selection stays on its row numbers, not on its pairs,
// until the caller selects again.
void PairTableModel::reorder() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int PairTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(controller_.rowCount());
}

int PairTableModel::columnCount(const QModelIndex& parent) const {
    // The new values last, while preferred values rank the rows.
    return parent.isValid() ? 0
                            : int(design::PairController::columnCount()) +
                                  (controller_.newValuesShown() ? 1 : 0);
}

// With 6 columns of the controller's own, 0 to 5 are its cells and 6 is the new values. Callers
// check the column against columnCount() first, so a match means that the column is shown.
bool PairTableModel::isNewValues(int column) const {
    return column == int(design::PairController::columnCount());
}

QVariant PairTableModel::data(const QModelIndex& index, int role) const {
    // An index made before the rows or columns shrank gets an empty value and never reaches the
    // controller.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        if (isNewValues(index.column())) {
            return FromUtf8(controller_.newValuesCell(std::size_t(index.row())));
        }
        return FromUtf8(controller_.cell(std::size_t(index.row()), std::size_t(index.column())));
    case Qt::TextAlignmentRole:
        // Numbers, as the command line aligns them; the list of new values
        // as text.
        if (isNewValues(index.column())) {
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant PairTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headings, other roles and sections out of range keep Qt's default answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return FromUtf8(isNewValues(section) ? controller_.newValuesHeading()
                                         : controller_.heading(std::size_t(section)));
}

} // namespace ostrevo::ui

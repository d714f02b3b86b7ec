/*
 * Keeps a QTableView and a PairController in step over sorting and selection. Rows chosen in the
 * table go to the controller through SelectionChanged. A clicked heading goes to the controller
 * first, and HeaderClick then writes the resulting order, sort arrow and chosen pairs back to the
 * table. The choosing_ flag keeps that writing back from being taken for a user's choice, and
 * either path ends in RowsChosen.
 */
#include "ui/pair_table_view.h"

#include "ui/pair_table_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <vector>

namespace ostrevo::ui {

PairTableView::PairTableView(QTableView& table, design::PairController& controller, QObject* parent)
    : QObject(parent)
    , table_(table)
    , controller_(controller)
    , model_(new PairTableModel(controller, this)) {
    // This must precede the connections below: setModel gives the table a new selection model, and
    // they have to attach to that one.
    table.setModel(model_);
    QHeaderView* header = table.horizontalHeader();
    // The engine's rank until the user picks a column: no column is sorted yet.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.verticalHeader()->setVisible(false);
    table.setContextMenuPolicy(Qt::ActionsContextMenu);
    table.installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &PairTableView::HeaderClick);
    connect(table.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PairTableView::SelectionChanged);
    // The current row can move while the selection stays the same, as with Ctrl and an arrow key,
    // and the controller is told of both.
    connect(table.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PairTableView::SelectionChanged);
}

// The reset clears the table's selection without a selectionChanged signal, so RowsChosen is not
// emitted from here.
void PairTableView::renew() {
    model_->renew();
}

void PairTableView::focus() {
    table_.setFocus(Qt::OtherFocusReason);
    if (!table_.currentIndex().isValid() && model_->rowCount() > 0) {
        // Selecting the row runs SelectionChanged, which is how the controller learns of it.
        table_.selectRow(0);
    }
}

void PairTableView::HeaderClick(int column) {
    // A column of -1 would wrap to a huge std::size_t, so negatives become 0.
    controller_.clickHeading(std::size_t(std::max(column, 0)));
    model_->reorder();
    table_.horizontalHeader()->setSortIndicator(controller_.sortColumn(), controller_.descending()
                                                                              ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
    // The pairs chosen, wherever the new order put them.
    choosing_ = true;
    QItemSelection selection;
    for (const std::size_t row : controller_.selectedRows()) {
        // The range spans the full row because selectedRows(), read in SelectionChanged, returns
        // only rows selected in all their columns.
        selection.select(model_->index(int(row), 0),
                         model_->index(int(row), model_->columnCount() - 1));
    }
    QItemSelectionModel* chosen = table_.selectionModel();
    chosen->select(selection, QItemSelectionModel::ClearAndSelect);
    const std::optional<std::size_t> current = controller_.currentRow();
    // NoUpdate moves the current row without disturbing the selection just made; an invalid index
    // leaves no row current.
    chosen->setCurrentIndex(current ? model_->index(int(*current), 0) : QModelIndex(),
                            QItemSelectionModel::NoUpdate);
    // Lowered before the signal, so a selection change made by a receiver is passed on as usual.
    choosing_ = false;
    emit RowsChosen();
}

void PairTableView::SelectionChanged() {
    if (choosing_) {
        return;
    }
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : table_.selectionModel()->selectedRows()) {
        rows.push_back(std::size_t(index.row()));
    }
    const QModelIndex current = table_.currentIndex();
    controller_.chooseRows(rows, current.isValid() ? std::optional(std::size_t(current.row()))
                                                   : std::nullopt);
    emit RowsChosen();
}

bool PairTableView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !table_.actions().isEmpty()) {
        // The first of the table's actions copies the rows chosen.
        table_.actions().constFirst()->trigger();
        // Taking the event keeps the table from also copying its current cell. Without actions the
        // key goes on to the table.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ostrevo::ui

#pragma once

#include "forms/pair_controller.h"

#include <QAbstractTableModel>

namespace ostrevo::ui {

// The pair window's table: the controller's rows in the order it keeps,
// its cells and headings. It decides nothing; the window tells it when the
// rows are new or only reordered.
class PairTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit PairTableModel(const design::PairController& controller, QObject* parent = nullptr);

    // New rows (or the same with other texts): every index is invalid.
    void renew();
    // The same rows in another order: the view redraws them, the caller
    // chooses the rows again.
    void reorder();

    const design::PairRow& rowAt(int row) const { return controller_.row(std::size_t(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool isNewValues(int column) const;

    const design::PairController& controller_;
};

} // namespace ostrevo::ui

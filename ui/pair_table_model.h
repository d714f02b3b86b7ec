#pragma once

#include "calc/texts.h"
#include "design/pair_design.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <string>
#include <vector>

namespace ostrevo::ui {

// The pair window's table: the design library's rows, its cells and
// headings, in the order the user sorted them. The texts and the sort keys
// are the library's (pair_table.h); this only hands them to the view.
class PairTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    PairTableModel(TLanguage language, char separator, QObject* parent = nullptr);

    // New rows, kept in the order chosen last (the engine's rank at first).
    void setDesign(design::PairDesign design);
    void setSeparator(char separator);
    const design::PairDesign& design() const { return design_; }
    const design::PairRow& rowAt(int row) const;

    // The rows given as text with the headings, in the order they stand.
    std::string tableText(const std::vector<int>& rows) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Column -1 is the engine's rank; equal rows keep it in either direction.
    void sort(int column, Qt::SortOrder order) override;

private:
    void arrange();

    TLanguage language_;
    char separator_;
    design::PairDesign design_;
    std::vector<std::size_t> order_; // view row -> index into design_.rows
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace ostrevo::ui

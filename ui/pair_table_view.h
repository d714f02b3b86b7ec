#pragma once

#include "forms/pair_controller.h"

#include <QObject>

class QTableView;

namespace ostrevo::ui {

class PairTableModel;

// The pair window's table between the view and the controller: it hands
// the controller the headings clicked and the rows chosen, and draws the
// rows in the controller's order with the pairs it keeps chosen. Ctrl+C and
// the context menu take the copy buttons' actions.
class PairTableView : public QObject {
    Q_OBJECT

public:
    PairTableView(QTableView& table, design::PairController& controller, QObject* parent);

    // New rows from the controller: none is chosen.
    void renew();
    // Enter from a field: to the table, its first row chosen if none is.
    void focus();

signals:
    // The pair the picture and the verdicts are for may have changed.
    void RowsChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HeaderClick(int column);
    void SelectionChanged();

    QTableView& table_;
    design::PairController& controller_;
    PairTableModel* model_ = nullptr;
    // Set while the table is given the controller's chosen rows, which it
    // would otherwise hand straight back.
    bool choosing_ = false;
};

} // namespace ostrevo::ui

#pragma once

#include "present/statistics_plot.h"

#include <QWidget>

#include <vector>

namespace ostrevo::ui {

// Each part's share of the output's variance as a horizontal bar, largest
// first: its name, the bar, the share written after it.
class ShareBarsView : public QWidget {
    Q_OBJECT

public:
    explicit ShareBarsView(QWidget* parent = nullptr);

    void setShares(std::vector<design::PlotShare> shares, bool stale);
    const std::vector<design::PlotShare>& shares() const { return shares_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rowHeight() const;

    std::vector<design::PlotShare> shares_;
    bool stale_ = false;
};

} // namespace ostrevo::ui

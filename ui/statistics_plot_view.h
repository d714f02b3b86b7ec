#pragma once

#include "present/statistics_plot.h"

#include <QWidget>

#include <optional>

namespace ostrevo::ui {

// The boards' outputs as the pair window draws them: the bars of their
// distribution over the voltage axis, the window shaded beneath them, the
// worst case and the ±3σ band as lines across, a key naming the three, and
// the axis' ticks and title. Everything it writes and where comes from the
// plot model (present/statistics_plot.h); this only scales it to pixels.
class StatisticsPlotView : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsPlotView(QWidget* parent = nullptr);

    // The plot to draw, none for an empty frame; a stale one is drawn faded
    // while its successor is computed.
    void setPlot(std::optional<design::StatisticsPlot> plot, bool stale);
    const std::optional<design::StatisticsPlot>& plot() const { return plot_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<design::StatisticsPlot> plot_;
    bool stale_ = false;
};

} // namespace ostrevo::ui

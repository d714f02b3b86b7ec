#include "ui/statistics_plot_view.h"

#include "ui/qt_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ostrevo::ui {

namespace {

// The ranges' colours are the plot model's; each line has its own dash too,
// so that the key reads without colour.
QColor MarkColour(design::PlotMark mark) {
    return QColor::fromRgb(design::PlotMarkColour(mark));
}

QPen MarkPen(design::PlotMark mark) {
    QPen pen(MarkColour(mark), 1.5);
    pen.setCapStyle(Qt::FlatCap);
    if (mark == design::PlotMark::WorstCase) {
        pen.setStyle(Qt::DashLine);
    } else if (mark == design::PlotMark::ThreeSigma) {
        pen.setStyle(Qt::DashDotLine);
    }
    return pen;
}

QColor WindowWash() {
    QColor wash = MarkColour(design::PlotMark::Window);
    wash.setAlpha(design::PlotWindowWashAlpha);
    return wash;
}

// Where the key's entries go, left to right, a new line when the next does
// not fit; their height.
struct KeyEntry {
    QRect swatch;
    QPoint text;
};

int PlaceKey(const design::StatisticsPlot& plot, const QFontMetrics& metrics, int left, int right,
             int top, std::vector<KeyEntry>* entries) {
    const int swatch = metrics.height() * 3 / 2;
    const int gap = metrics.averageCharWidth() * 2;
    int x = left;
    int y = top;
    for (const design::PlotRange& range : plot.ranges) {
        const int width = swatch + gap / 2 + metrics.horizontalAdvance(FromUtf8(range.label));
        if (x > left && x + width > right) {
            x = left;
            y += metrics.height();
        }
        if (entries) {
            entries->push_back({QRect(x, y + 2, swatch, metrics.height() - 4),
                                QPoint(x + swatch + gap / 2, y + metrics.ascent())});
        }
        x += width + gap;
    }
    return plot.ranges.empty() ? 0 : y + metrics.height() - top;
}

} // namespace

StatisticsPlotView::StatisticsPlotView(QWidget* parent)
    : QWidget(parent) {
    // As wide as the page leaves it, as tall as it asks: the operating
    // point's page beside it may be far taller with its notes.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void StatisticsPlotView::setPlot(std::optional<design::StatisticsPlot> plot, bool stale) {
    plot_ = std::move(plot);
    stale_ = stale;
    update();
}

QSize StatisticsPlotView::sizeHint() const {
    return {421, 320};
}

QSize StatisticsPlotView::minimumSizeHint() const {
    // Room for the key, some bars and the axis at any font size.
    return {360, fontMetrics().height() * 12};
}

void StatisticsPlotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    if (!plot_ || !(plot_->axisHigh > plot_->axisLow)) {
        return;
    }
    const design::StatisticsPlot& plot = *plot_;
    if (stale_) {
        painter.setOpacity(0.35);
    }
    const QFontMetrics metrics = fontMetrics();
    const int margin = metrics.averageCharWidth() * 2;
    const int keyHeight = PlaceKey(plot, metrics, margin, width() - margin, margin, nullptr);
    // The bars between the key and two lines below: tick labels, axis title.
    const QRect area(margin, margin + keyHeight + metrics.height() / 2, width() - 2 * margin,
                     height() - 2 * margin - keyHeight - metrics.height() / 2 -
                         2 * metrics.height() - 4);
    if (area.width() < 10 || area.height() < 10) {
        return;
    }
    const double span = plot.axisHigh - plot.axisLow;
    const auto at = [&](double volts) {
        return area.left() + (volts - plot.axisLow) / span * area.width();
    };
    const auto clamped = [&](double x) {
        return std::clamp(x, double(area.left()), double(area.right()));
    };

    // The window beneath everything.
    for (const design::PlotRange& range : plot.ranges) {
        if (range.mark == design::PlotMark::Window) {
            const double left = clamped(at(range.low));
            const double right = clamped(at(range.high));
            painter.fillRect(QRectF(left, area.top(), right - left, area.height()), WindowWash());
        }
    }
    // The bars, heights relative to the tallest.
    if (plot.tallest > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(design::PlotBarColour));
        for (std::size_t i = 0; i < plot.counts.size(); ++i) {
            const double left = at(plot.binLow + plot.binWidth * double(i));
            const double right = at(plot.binLow + plot.binWidth * double(i + 1));
            const double height =
                double(plot.counts[i]) / double(plot.tallest) * double(area.height());
            if (height > 0) {
                painter.drawRect(QRectF(left, area.bottom() + 1 - height,
                                        std::max(right - left - 0.5, 0.5), height));
            }
        }
    }
    // The ranges' ends as lines across the bars.
    for (const design::PlotRange& range : plot.ranges) {
        painter.setPen(MarkPen(range.mark));
        for (const double end : {range.low, range.high}) {
            const double x = at(end);
            if (x >= area.left() && x <= area.right()) {
                painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            }
        }
    }
    // The axis, its ticks and their labels, its title.
    const QColor ink = palette().color(QPalette::Text);
    painter.setPen(QPen(ink, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    const int labelTop = area.bottom() + 5;
    for (const design::PlotTick& tick : plot.ticks) {
        const double x = at(tick.value);
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
        const QString label = FromUtf8(tick.label);
        const int half = metrics.horizontalAdvance(label) / 2;
        const int left = std::max(0, std::min(int(std::lround(x)) - half, width() - 2 * half));
        painter.drawText(QPoint(left, labelTop + metrics.ascent()), label);
    }
    const QString title = FromUtf8(plot.axisTitle);
    painter.drawText(
        QRect(area.left(), labelTop + metrics.height(), area.width(), metrics.height()),
        Qt::AlignHCenter | Qt::AlignTop, title);

    // The key: each range's swatch as it is drawn, and its label.
    std::vector<KeyEntry> entries;
    PlaceKey(plot, metrics, margin, width() - margin, margin, &entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const design::PlotRange& range = plot.ranges[i];
        const QRect swatch = entries[i].swatch;
        if (range.mark == design::PlotMark::Window) {
            painter.fillRect(swatch, WindowWash());
        }
        painter.setPen(MarkPen(range.mark));
        painter.drawLine(swatch.topLeft(), swatch.bottomLeft());
        painter.drawLine(swatch.topRight(), swatch.bottomRight());
        painter.setPen(MarkColour(range.mark).darker(120));
        painter.drawText(entries[i].text, FromUtf8(range.label));
    }
}

} // namespace ostrevo::ui

/*
 * Draws a row for each share: its label, a bar from a common left edge, and its text just after
 * the bar's end. setShares stores the list and schedules a repaint, and paintEvent works out the
 * whole layout anew from the current width and font. The rows follow the list's order, and the
 * share values are taken as given.
 */
#include "ui/share_bars_view.h"

#include "design/board_statistics.h"
#include "present/statistics_plot.h"
#include "ui/qt_text.h"

#include <QPainter>

#include <algorithm>

namespace ostrevo::ui {

ShareBarsView::ShareBarsView(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShareBarsView::setShares(std::vector<design::PlotShare> shares, bool stale) {
    shares_ = std::move(shares);
    stale_ = stale;
    update();
}

int ShareBarsView::rowHeight() const {
    return fontMetrics().height() + 4;
}

// The height policy is Fixed, so this height is the one a layout gives the widget.
QSize ShareBarsView::sizeHint() const {
    // A row for every part, whether or not it has a share yet, so that the
    // panel keeps its height as the figures come and go.
    return {fontMetrics().averageCharWidth() * 40, rowHeight() * design::VarianceTermCount};
}

void ShareBarsView::paintEvent(QPaintEvent*) {
    if (shares_.empty()) {
        return;
    }
    QPainter painter(this);
    if (stale_) {
        painter.setOpacity(0.35);
    }
    const QFontMetrics metrics = fontMetrics();
    // The widest label and the widest text are measured first, so that all bars share one left
    // edge and one scale.
    int labels = 0;
    int texts = 0;
    for (const design::PlotShare& share : shares_) {
        labels = std::max(labels, metrics.horizontalAdvance(FromUtf8(share.label)));
        texts = std::max(texts, metrics.horizontalAdvance(FromUtf8(share.text)));
    }
    const int gap = metrics.averageCharWidth();
    const int barLeft = labels + gap;
    // With a width of 400, labels of 80, a gap of 7 and texts of 40, bars start at 87 and have 266
    // pixels: a full bar ends at 353 and its text runs from 360 to 400. A widget too narrow still
    // gets 1 pixel, never a negative length.
    const int room = std::max(width() - barLeft - gap - texts, 1);
    const QColor ink = palette().color(QPalette::Text);
    for (std::size_t i = 0; i < shares_.size(); ++i) {
        const design::PlotShare& share = shares_[i];
        const int top = int(i) * rowHeight();
        const int baseline = top + 2 + metrics.ascent();
        painter.setPen(ink);
        painter.drawText(QPoint(0, baseline), FromUtf8(share.label));
        // Adding 0.5 before the cut rounds to the nearest pixel: 0.25 of 266 is 66.5, drawn as 67.
        const int length = int(std::clamp(share.share, 0.0, 1.0) * room + 0.5);
        painter.fillRect(QRect(barLeft, top + 3, length, rowHeight() - 6),
                         QColor::fromRgb(design::PlotBarColour));
        painter.drawText(QPoint(barLeft + length + gap, baseline), FromUtf8(share.text));
    }
}

} // namespace ostrevo::ui

#pragma once

#include "present/statistics_plot.h"

#include <windows.h>

#include <vector>

// The boards' statistics drawn with GDI from the plot model every face
// shares (present/statistics_plot.h): the distribution's bars over the
// window's wash, the worst case and the ±3σ band as dashed lines, a key
// naming each range, the axis with its ticks and title; and the variance
// shares as bars. Every length is in pixels of the window's DPI and every
// coordinate lands on a whole pixel, so that the picture stays crisp at
// 100 %, 150 % and 200 %. A picture of figures being recomputed is drawn
// faded, as the Qt window draws it.
namespace ostrevo::win {

void DrawStatisticsPlot(HDC dc, const RECT& frame, const design::StatisticsPlot* plot, bool stale,
                        HFONT font, UINT dpi);

void DrawShareBars(HDC dc, const RECT& frame, const std::vector<design::PlotShare>& shares,
                   bool stale, HFONT font, UINT dpi);

// An owner-drawn control's picture, drawn off screen and copied in one go
// so that it never flickers while the figures change.
template <class Draw> void DrawBuffered(const DRAWITEMSTRUCT& item, Draw draw) {
    const RECT& place = item.rcItem;
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    HDC buffer = CreateCompatibleDC(item.hDC);
    HBITMAP bitmap = CreateCompatibleBitmap(item.hDC, width, height);
    if (buffer == nullptr || bitmap == nullptr) {
        draw(item.hDC, place);
    } else {
        const HGDIOBJ previous = SelectObject(buffer, bitmap);
        draw(buffer, RECT{0, 0, width, height});
        BitBlt(item.hDC, place.left, place.top, width, height, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, previous);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    if (buffer != nullptr) {
        DeleteDC(buffer);
    }
}

} // namespace ostrevo::win

/*
 * Paints two pictures from models computed elsewhere: a histogram with its ranges and key, and the
 * variance shares as bars. Both entry points make a Painter, which scales sizes from 96 DPI and
 * fades its colours while the figures are stale, then clear the frame, select the font and put the
 * previous one back when done. In the histogram the key is measured first, since its height
 * decides where the bars begin; later layers cover earlier ones, so the drawing order matters.
 */
#include "win/statistics_picture.h"

#include "win/handles.h"
#include "win/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace ostrevo::win {
namespace {

constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);
// GDI's colours are 0x00BBGGRR.
constexpr COLORREF Gdi(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

constexpr COLORREF BarColour = Gdi(design::PlotBarColour);

// The ranges' colours are the plot model's; each line has its own dash too,
// so that the key reads without colour.
COLORREF MarkColour(design::PlotMark mark) {
    return Gdi(design::PlotMarkColour(mark));
}

// A colour laid over white with this opacity (0 .. 255): GDI has no alpha
// for lines and fills, and the picture's ground is white.
COLORREF OverWhite(COLORREF colour, int alpha) {
    // At an opacity of 90 a channel of 0 becomes 255 - 90 = 165, while 255 stays 255, so white is
    // unchanged at any opacity.
    const auto mix = [alpha](int channel) {
        return 255 + (channel - 255) * alpha / 255;
    };
    return RGB(mix(GetRValue(colour)), mix(GetGValue(colour)), mix(GetBValue(colour)));
}

// Figures being recomputed: everything faded, as the Qt window's opacity.
constexpr int StaleAlpha = 90;

// Borrows the DC and does not release it. The font must be selected and the background mode set
// before text is drawn or measured. fill, text and pen pass their colours through ink, so callers
// hand over the unfaded ones.
struct Painter {
    HDC dc;
    UINT dpi;
    bool stale;

    COLORREF ink(COLORREF colour) const { return stale ? OverWhite(colour, StaleAlpha) : colour; }
    int px(double units96) const { return int(std::lround(units96 * dpi / 96.0)); }

    void fill(const RECT& rect, COLORREF colour) const {
        if (rect.right > rect.left && rect.bottom > rect.top) {
            SetDCBrushColor(dc, ink(colour));
            FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        }
    }
    void text(int x, int y, const std::wstring& line, COLORREF colour) const {
        SetTextColor(dc, ink(colour));
        TextOutW(dc, x, y, line.c_str(), int(line.size()));
    }
    int width(const std::wstring& line) const {
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), int(line.size()), &size);
        return int(size.cx);
    }
    // A line of the mark's dash, 1.5 units wide, ends cut square.
    // The worst case dashed, the ±3σ band dash-dotted, the window solid.
    UniquePen pen(design::PlotMark mark) const {
        const LOGBRUSH brush{BS_SOLID, ink(MarkColour(mark)), 0};
        const DWORD width = DWORD(std::max(1, px(1.5)));
        // Lengths of line and gap in turn: the worst case uses the first two, the three sigma band
        // all four.
        const std::array<DWORD, 4> dashes{DWORD(px(6)), DWORD(px(3)), width, DWORD(px(3))};
        const DWORD count = mark == design::PlotMark::WorstCase    ? 2
                            : mark == design::PlotMark::ThreeSigma ? 4
                                                                   : 0;
        return UniquePen(
            ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | (count > 0 ? PS_USERSTYLE : PS_SOLID),
                         width, &brush, count, count > 0 ? dashes.data() : nullptr));
    }
    void vertical(int x, int top, int bottom, design::PlotMark mark) const {
        const UniquePen drawn = pen(mark);
        const HGDIOBJ previous = SelectObject(dc, drawn.get());
        MoveToEx(dc, x, top, nullptr);
        LineTo(dc, x, bottom);
        // The old pen goes back before drawn is destroyed, since GDI does not delete a pen that is
        // still selected.
        SelectObject(dc, previous);
    }
};

// Where the key's entries go, left to right, a new line when the next does
// not fit; returns the key's height.
struct KeyEntry {
    RECT swatch;
    POINT text;
};

// Called twice with the same arguments, first without a list to learn the height, then with one to
// fill, so that both passes break lines alike. At 96 DPI and a line height of 16, a label 50 wide
// takes 24 + 6 + 50 = 80 pixels and the next entry begins at 92.
int PlaceKey(const Painter& painter, const design::StatisticsPlot& plot, int lineHeight, int left,
             int right, int top, std::vector<KeyEntry>* entries) {
    const int swatch = lineHeight * 3 / 2;
    const int gap = painter.px(12);
    int x = left;
    int y = top;
    for (const design::PlotRange& range : plot.ranges) {
        const int width = swatch + gap / 2 + painter.width(Utf16(range.label));
        // The first entry on a line stays there even when it is too wide, so no empty line comes
        // before it.
        if (x > left && x + width > right) {
            x = left;
            y += lineHeight;
        }
        if (entries) {
            entries->push_back(
                {RECT{x, y + painter.px(2), x + swatch, y + lineHeight - painter.px(2)},
                 POINT{x + swatch + gap / 2, y}});
        }
        x += width + gap;
    }
    return plot.ranges.empty() ? 0 : y + lineHeight - top;
}

} // namespace

void DrawStatisticsPlot(HDC dc, const RECT& frame, const design::StatisticsPlot* plot, bool stale,
                        HFONT font, UINT dpi) {
    const Painter painter{dc, dpi, stale};
    FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    // Written as a negation so that NaN ends stop here too; past this point the span divided by
    // below is above zero.
    if (plot == nullptr || !(plot->axisHigh > plot->axisLow)) {
        return;
    }
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int line = int(metrics.tmHeight);
    const int margin = painter.px(8);
    const int keyHeight = PlaceKey(painter, *plot, line, frame.left + margin, frame.right - margin,
                                   frame.top + margin, nullptr);
    // The bars between the key and two lines below them: the ticks' labels
    // and the axis' title.
    const RECT area{frame.left + margin, frame.top + margin + keyHeight + line / 2,
                    frame.right - margin, frame.bottom - margin - 2 * line - painter.px(4)};
    // At 96 DPI, with a 16-pixel line and a key of one line, the bars' area begins 8 + 16 + 8 = 32
    // pixels below the frame's top and ends 8 + 32 + 4 = 44 above its bottom.
    const int areaWidth = int(area.right - area.left);
    const int areaHeight = int(area.bottom - area.top);
    if (areaWidth < 10 || areaHeight < 10) {
        SelectObject(dc, previousFont);
        return;
    }
    const double span = plot->axisHigh - plot->axisLow;
    // Linear from volts to pixels and not limited to the area: on an axis of 3.0 to 3.6 over 600
    // pixels, 3.3 lands 300 from the left.
    const auto at = [&](double volts) {
        return int(area.left) + int(std::lround((volts - plot->axisLow) / span * areaWidth));
    };
    const auto clamped = [&](int x) {
        return std::clamp(x, int(area.left), int(area.right));
    };

    // The window beneath everything.
    const COLORREF wash =
        OverWhite(MarkColour(design::PlotMark::Window), design::PlotWindowWashAlpha);
    for (const design::PlotRange& range : plot->ranges) {
        // A window reaching past the axis fills up to the area's edge; one wholly outside shrinks
        // to nothing and fill skips it.
        if (range.mark == design::PlotMark::Window) {
            painter.fill(
                RECT{clamped(at(range.low)), area.top, clamped(at(range.high)), area.bottom}, wash);
        }
    }
    // The bars, heights relative to the tallest, a pixel apart.
    if (plot->tallest > 0) {
        for (std::size_t i = 0; i < plot->counts.size(); ++i) {
            // Both edges are worked out from the bin's number, so neighbours share a rounded edge
            // and no error adds up.
            const int left = at(plot->binLow + plot->binWidth * double(i));
            const int right = at(plot->binLow + plot->binWidth * double(i + 1));
            const int height =
                int(std::lround(double(plot->counts[i]) / double(plot->tallest) * areaHeight));
            if (height > 0) {
                // Edges at 100 and 104 fill three pixels; edges one pixel apart, or equal after
                // rounding, still fill one.
                painter.fill(
                    RECT{left, area.bottom - height, std::max(right - 1, left + 1), area.bottom},
                    BarColour);
            }
        }
    }
    // The ranges' ends as lines across the bars.
    for (const design::PlotRange& range : plot->ranges) {
        for (const double end : {range.low, range.high}) {
            const int x = at(end);
            // An end off the axis is left out rather than moved to the edge, where it would mark a
            // false value.
            if (x >= area.left && x <= area.right) {
                painter.vertical(x, area.top, area.bottom, range.mark);
            }
        }
    }
    // The axis, its ticks and their labels, its title.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    const int stroke = std::max(1, painter.px(1));
    painter.fill(RECT{area.left, area.bottom, area.right, area.bottom + stroke}, ink);
    const int labelTop = area.bottom + painter.px(5);
    for (const design::PlotTick& tick : plot->ticks) {
        const int x = at(tick.value);
        painter.fill(RECT{x, area.bottom, x + stroke, area.bottom + painter.px(4)}, ink);
        const std::wstring label = Utf16(tick.label);
        const int half = painter.width(label) / 2;
        // Centred under the tick but kept in the frame: in a frame from 0 to 400, a 40-pixel label
        // for a tick at 395 starts at 360 instead of 375, and for one at 5 it starts at 0.
        const int left = std::max(int(frame.left), std::min(x - half, int(frame.right) - 2 * half));
        painter.text(left, labelTop, label, ink);
    }
    const std::wstring title = Utf16(plot->axisTitle);
    painter.text(int(area.left) + (areaWidth - painter.width(title)) / 2, labelTop + line, title,
                 ink);

    // The key: each range's swatch as it is drawn, and its label.
    std::vector<KeyEntry> entries;
    PlaceKey(painter, *plot, line, frame.left + margin, frame.right - margin, frame.top + margin,
             &entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const design::PlotRange& range = plot->ranges[i];
        const RECT& swatch = entries[i].swatch;
        if (range.mark == design::PlotMark::Window) {
            painter.fill(swatch, wash);
        }
        painter.vertical(swatch.left, swatch.top, swatch.bottom, range.mark);
        painter.vertical(swatch.right, swatch.top, swatch.bottom, range.mark);
        // The opacity comes to 212 of 255; stale figures fade it once more through ink.
        painter.text(entries[i].text.x, entries[i].text.y, Utf16(range.label),
                     OverWhite(MarkColour(range.mark), 255 * 100 / 120));
    }
    SelectObject(dc, previousFont);
}

void DrawShareBars(HDC dc, const RECT& frame, const std::vector<design::PlotShare>& shares,
                   bool stale, HFONT font, UINT dpi) {
    const Painter painter{dc, dpi, stale};
    FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (shares.empty()) {
        return;
    }
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int rowHeight = int(metrics.tmHeight) + painter.px(4);
    int labels = 0;
    int texts = 0;
    for (const design::PlotShare& share : shares) {
        labels = std::max(labels, painter.width(Utf16(share.label)));
        texts = std::max(texts, painter.width(Utf16(share.text)));
    }
    const int gap = int(metrics.tmAveCharWidth);
    const int barLeft = int(frame.left) + labels + gap;
    // In a frame from 0 to 300 with labels 60 wide, figures 40 and a gap of 6, the bars start at
    // 66 and have 188 pixels, so a share of 0.25 takes 47. A frame too narrow still leaves 1,
    // which keeps lengths from going negative.
    const int room = std::max(int(frame.right) - barLeft - gap - texts, 1);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const design::PlotShare& share = shares[i];
        const int top = int(frame.top) + int(i) * rowHeight;
        painter.text(frame.left, top + painter.px(2), Utf16(share.label), ink);
        const int length = int(std::lround(std::clamp(share.share, 0.0, 1.0) * room));
        painter.fill(
            RECT{barLeft, top + painter.px(3), barLeft + length, top + rowHeight - painter.px(3)},
            BarColour);
        painter.text(barLeft + length + gap, top + painter.px(2), Utf16(share.text), ink);
    }
    SelectObject(dc, previousFont);
}

} // namespace ostrevo::win

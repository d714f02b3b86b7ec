/*
 * Paints a leg drawing in a fixed order: rooms are cleared first, then strokes and texts go on
 * top, since clearing later would wipe them out. Painter turns the 96-DPI coordinates into pixels.
 * The pen and font are deselected again, but the text colour and background mode stay changed on
 * dc.
 */
#include "win/leg_picture.h"

#include "win/handles.h"
#include "win/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrevo::win {
namespace {

// The drawing's wires, as the pictures' own.
constexpr double StrokeWidth = 2;

struct Painter {
    HDC dc;
    UINT dpi;

    int px(double units96) const { return int(std::lround(units96 * dpi / 96.0)); }
    RECT rect(const design::PictureRoom& room) const {
        // Edges are rounded, not widths, so adjoining rooms meet without a gap. At 120 DPI, x 1
        // and width 1 give edges 1 and 3, and a room starting at 2 also begins at 3.
        return {px(room.x), px(room.y), px(room.x + room.width), px(room.y + room.height)};
    }
};

} // namespace

void PaintLegs(HDC dc, UINT dpi, HFONT font, const design::CircuitLegsDrawing& drawing) {
    const Painter painter{dc, dpi};
    for (const design::PictureRoom& room : drawing.cleared) {
        const RECT place = painter.rect(room);
        FillRect(dc, &place, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    if (!drawing.strokes.empty()) {
        const LOGBRUSH ink{BS_SOLID, RGB(0, 0, 0), 0};
        const UniquePen pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                                         DWORD(std::max(1, painter.px(StrokeWidth))), &ink, 0,
                                         nullptr));
        const HGDIOBJ previous = SelectObject(dc, pen.get());
        std::vector<POINT> points;
        for (const std::vector<design::PicturePoint>& stroke : drawing.strokes) {
            points.clear();
            for (const design::PicturePoint& point : stroke) {
                points.push_back({painter.px(point.x), painter.px(point.y)});
            }
            Polyline(dc, points.data(), int(points.size()));
        }
        // The pen must leave the context before its owner deletes it at the end of the block.
        SelectObject(dc, previous);
    }
    const HGDIOBJ previousFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    constexpr unsigned colour = design::CircuitValueColour;
    // The constant holds red in its high byte, while COLORREF holds it in the low one.
    SetTextColor(dc, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    for (const design::PictureText& text : drawing.texts) {
        const std::wstring line = Utf16(text.text);
        RECT place = painter.rect(text.room);
        DrawTextW(dc, line.c_str(), int(line.size()), &place,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, previousFont);
}

} // namespace ostrevo::win

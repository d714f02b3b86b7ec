#include "win/leg_picture.h"

#include "win/handles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrevo::win {
namespace {

// The pictures' resistor column and the stretch of wire each leg may take:
// below the current's arrow and above the junction's dot for R1, below the
// junction's dot and above the ground for R2, each centred on the picture's
// own zigzag. The labels left of it end at 248, the reference's signs right
// of it start at 282.
constexpr double Column = 262;
constexpr double WipeLeft = 249;
constexpr double WipeRight = 277;
struct Stretch {
    double top;
    double bottom;
};
constexpr Stretch R1Stretch{62, 120};
constexpr Stretch R2Stretch{150, 212};

constexpr double Stroke = 2;       // the pictures' wires
constexpr double InLineSwing = 5;  // half a zigzag's width, two in line
constexpr double SideSwing = 4;    // and two side by side, 16 apart
constexpr double SideOffset = 8;   // each branch from the column
constexpr double EndWire = 3;      // wire left at each end of the stretch
constexpr double MiddleWire = 8;   // between two resistors in line
constexpr double BusInset = 4;     // a parallel pair's joins, from the ends
constexpr double BranchWire = 6;   // from a join to its resistors
constexpr double JoinRadius = 2.5; // the dots on a parallel pair's joins

struct Painter {
    HDC dc;
    UINT dpi;

    int px(double units96) const { return int(std::lround(units96 * dpi / 96.0)); }

    // A resistor as the pictures draw one: a zigzag of six strokes along a
    // vertical wire, the first and last half as long.
    void resistor(double x, double top, double bottom, double swing) const {
        const double step = (bottom - top) / 12;
        std::array<POINT, 8> points{};
        points[0] = {px(x), px(top)};
        for (int i = 1; i <= 6; ++i) {
            const double side = i % 2 == 1 ? swing : -swing;
            points[std::size_t(i)] = {px(x + side), px(top + step * (2 * i - 1))};
        }
        points[7] = {px(x), px(bottom)};
        Polyline(dc, points.data(), int(points.size()));
    }
    void line(double x1, double y1, double x2, double y2) const {
        MoveToEx(dc, px(x1), px(y1), nullptr);
        LineTo(dc, px(x2), px(y2));
    }
    // A filled dot, without the wire's pen around it.
    void dot(double x, double y) const {
        const int r = std::max(1, px(JoinRadius));
        const HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, px(x) - r, px(y) - r, px(x) + r + 1, px(y) + r + 1);
        SelectObject(dc, previous);
    }
};

void DrawInLine(const Painter& painter, Stretch stretch) {
    const double length = (stretch.bottom - stretch.top - 2 * EndWire - MiddleWire) / 2;
    const double first = stretch.top + EndWire;
    const double second = first + length + MiddleWire;
    painter.line(Column, stretch.top, Column, first);
    painter.resistor(Column, first, first + length, InLineSwing);
    painter.line(Column, first + length, Column, second);
    painter.resistor(Column, second, second + length, InLineSwing);
    painter.line(Column, second + length, Column, stretch.bottom);
}

void DrawSideBySide(const Painter& painter, Stretch stretch) {
    const double upperJoin = stretch.top + BusInset;
    const double lowerJoin = stretch.bottom - BusInset;
    painter.line(Column, stretch.top, Column, upperJoin);
    painter.line(Column, lowerJoin, Column, stretch.bottom);
    painter.line(Column - SideOffset, upperJoin, Column + SideOffset, upperJoin);
    painter.line(Column - SideOffset, lowerJoin, Column + SideOffset, lowerJoin);
    for (const double x : {Column - SideOffset, Column + SideOffset}) {
        painter.line(x, upperJoin, x, upperJoin + BranchWire);
        painter.resistor(x, upperJoin + BranchWire, lowerJoin - BranchWire, SideSwing);
        painter.line(x, lowerJoin - BranchWire, x, lowerJoin);
    }
    painter.dot(Column, upperJoin);
    painter.dot(Column, lowerJoin);
}

void DrawLeg(const Painter& painter, Stretch stretch, LegKind shape) {
    if (shape == LegKind::Single) {
        return;
    }
    const RECT wiped{painter.px(WipeLeft), painter.px(stretch.top), painter.px(WipeRight),
                     painter.px(stretch.bottom)};
    FillRect(painter.dc, &wiped, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (shape == LegKind::Series) {
        DrawInLine(painter, stretch);
    } else {
        DrawSideBySide(painter, stretch);
    }
}

} // namespace

void DrawLegs(HDC dc, UINT dpi, LegShapes legs) {
    if (legs.r1 == LegKind::Single && legs.r2 == LegKind::Single) {
        return;
    }
    const Painter painter{dc, dpi};
    // Mitred zigzags and square ends, as the pictures' wires: two wires
    // meeting at a corner leave no notch.
    const LOGBRUSH ink{BS_SOLID, RGB(0, 0, 0), 0};
    const UniquePen pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                                     DWORD(std::max(1, painter.px(Stroke))), &ink, 0, nullptr));
    const HGDIOBJ previousPen = SelectObject(dc, pen.get());
    const HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    DrawLeg(painter, R1Stretch, legs.r1);
    DrawLeg(painter, R2Stretch, legs.r2);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
}

} // namespace ostrevo::win

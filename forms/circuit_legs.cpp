#include "forms/circuit_legs.h"

#include <cstddef>

namespace ostrevo::design {

namespace {

using Stroke = std::vector<PicturePoint>;

// Where a leg's resistor sits in every picture: its wire's span between the
// current's arrow (or the junction's dot) and the next dot (or the ground),
// and the rooms for its values left of the leg's label, the second below
// the first.
struct LegPlace {
    double top = 0;
    double bottom = 0;
    PictureRoom first;
    PictureRoom second;
};

constexpr double WireX = 262;
constexpr LegPlace R1Place{62, 136, CircuitR1Room, {120, 100, 105, 20}};
constexpr LegPlace R2Place{144, 211, CircuitR2Room, {120, 190, 105, 20}};

// The pictures' resistor: six strokes across the wire, the first to the
// right, as the drawings' own (a zigzag 12 px wide over 42 px).
void AddZigzag(Stroke& stroke, double x, double top, double height, double halfWidth) {
    stroke.push_back({x, top});
    for (int k = 0; k < 6; ++k) {
        stroke.push_back(
            {k % 2 == 0 ? x + halfWidth : x - halfWidth, top + height * (2 * k + 1) / 12});
    }
    stroke.push_back({x, top + height});
}

// Two zigzags one above the other along the wire.
void DrawSeries(const LegPlace& place, CircuitLegsDrawing& drawing) {
    constexpr double Lead = 4;
    constexpr double Gap = 8;
    const double height = (place.bottom - place.top - 2 * Lead - Gap) / 2;
    Stroke stroke{{WireX, place.top}};
    AddZigzag(stroke, WireX, place.top + Lead, height, 6);
    AddZigzag(stroke, WireX, place.top + Lead + height + Gap, height, 6);
    stroke.push_back({WireX, place.bottom});
    drawing.strokes.push_back(std::move(stroke));
}

// Two narrower zigzags side by side between two bars across the wire.
void DrawParallel(const LegPlace& place, CircuitLegsDrawing& drawing) {
    constexpr double Bar = 6;
    constexpr double Lead = 4;
    constexpr double Offset = 8;
    const double high = place.top + Bar;
    const double low = place.bottom - Bar;
    drawing.strokes.push_back({{WireX, place.top}, {WireX, high}});
    for (const double x : {WireX - Offset, WireX + Offset}) {
        Stroke branch{{WireX, high}, {x, high}};
        AddZigzag(branch, x, high + Lead, low - high - 2 * Lead, 4);
        branch.push_back({x, low});
        branch.push_back({WireX, low});
        drawing.strokes.push_back(std::move(branch));
    }
    drawing.strokes.push_back({{WireX, low}, {WireX, place.bottom}});
}

void DrawLeg(const PictureLeg& leg, const LegPlace& place, CircuitLegsDrawing& drawing) {
    for (std::size_t i = 0; i < leg.values.size() && i < 2; ++i) {
        drawing.texts.push_back({i == 0 ? place.first : place.second, leg.values[i]});
    }
    if (leg.kind == LegKind::Single) {
        return;
    }
    // The picture's own zigzag and its wire, inside the dots and the arrow,
    // and as wide as a parallel leg's branches: between the leg's label and
    // the reference's signs.
    drawing.cleared.push_back(
        {int(WireX) - 13, int(place.top) + 1, 26, int(place.bottom - place.top) - 2});
    if (leg.kind == LegKind::Series) {
        DrawSeries(place, drawing);
    } else {
        DrawParallel(place, drawing);
    }
}

} // namespace

CircuitLegsDrawing DrawCircuitLegs(const PictureLegs& legs) {
    CircuitLegsDrawing drawing;
    DrawLeg(legs.r1, R1Place, drawing);
    DrawLeg(legs.r2, R2Place, drawing);
    return drawing;
}

} // namespace ostrevo::design

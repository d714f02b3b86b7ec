#pragma once

#include "forms/pair_form.h"
#include "series/pair_search.h"

#include <string>
#include <vector>

namespace ostrevo::design {

// The chosen pair's legs as the circuit pictures show them, so that every
// face draws the same: each resistor's value beside its leg, and two
// resistors in place of the picture's one where a leg is doubled. The three
// pictures put R1 and R2 in the same place (x 262, R1 from the output rail
// at y 40 to the junction at y 140, R2 from there to the ground at y 214),
// so one drawing serves them all.

// A leg as the picture draws it: one resistor, or two in series or in
// parallel, with each resistor's value in the leg's order.
struct PictureLeg {
    LegKind kind = LegKind::Single;
    std::vector<std::string> values;
};

struct PictureLegs {
    PictureLeg r1;
    PictureLeg r2;
};

// A point of the picture in its pixels at 100 % (421 x 237); a face scales
// it with the picture.
struct PicturePoint {
    double x = 0;
    double y = 0;
};

struct PictureText {
    PictureRoom room;
    std::string text;
};

// What a face draws over the circuit: first it clears each room of
// `cleared` to the picture's transparent background, then it draws each
// stroke as a black line 2 px wide at 100 % (mitred joints, flat ends), then
// each text right-aligned and centred vertically in its room, in the colour
// of the values (CircuitValueColour).
struct CircuitLegsDrawing {
    std::vector<PictureRoom> cleared;
    std::vector<std::vector<PicturePoint>> strokes;
    std::vector<PictureText> texts;
};

// The values' colour, 0xRRGGBB.
inline constexpr unsigned CircuitValueColour = 0x0055AA;

CircuitLegsDrawing DrawCircuitLegs(const PictureLegs& legs);

} // namespace ostrevo::design

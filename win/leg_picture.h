#pragma once

#include "series/pair_search.h"

#include <windows.h>

// A divider's legs drawn over the circuit picture: where a leg is two
// resistors, its one resistor is wiped off and two are drawn in its place,
// in line for a series leg, side by side for a parallel one. The three
// circuit pictures keep R1 and R2 at the same place, so one geometry serves
// them all. Every length is in 96-DPI units of the picture (421 x 237),
// rounded once to the pixel, so that the wires stay crisp at 100 % and
// 150 % as the pictures' own do.
namespace ostrevo::win {

struct LegShapes {
    LegKind r1 = LegKind::Single;
    LegKind r2 = LegKind::Single;
};

// Draws on dc, which holds the picture at dpi; a single leg is left as the
// picture draws it.
void DrawLegs(HDC dc, UINT dpi, LegShapes legs);

} // namespace ostrevo::win

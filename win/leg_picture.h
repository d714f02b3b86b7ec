#pragma once

#include "forms/circuit_legs.h"

#include <windows.h>

// The pair's legs over the circuit picture, as the pair controller draws
// them for every face (forms/circuit_legs.h): its rooms cleared to white,
// its strokes in black, its values in their colour. Every coordinate is the
// drawing's 96-DPI one rounded once to the pixel at the picture's DPI, so
// that the wires stay crisp at 100 % and 150 % as the pictures' own do.
namespace ostrevo::win {

// Paints on dc, which holds the picture at dpi, the texts in font.
void PaintLegs(HDC dc, UINT dpi, HFONT font, const design::CircuitLegsDrawing& drawing);

} // namespace ostrevo::win

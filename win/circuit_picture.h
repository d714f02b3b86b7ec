#pragma once

#include "win/handles.h"
#include "win/leg_picture.h"

#include <windows.h>

namespace ostrevo::win {

// The circuit picture for a window at this DPI, as a bitmap of exactly
// width96 x height96 scaled: the 2x drawing from 150 % up, else the 1x one,
// resized to the pixel when the scale is not a whole one, and laid onto the
// form's white background. Null when the picture cannot be had; the window
// then shows none. Needs COM on the calling thread.
UniqueBitmap LoadCircuitPicture(HINSTANCE instance, UINT dpi, int width96, int height96);

// The circuits the pair window shows beside the main one.
enum class CircuitKind { Main, Feedback, Negative };
UniqueBitmap LoadCircuitPicture(HINSTANCE instance, CircuitKind kind, UINT dpi, int width96,
                                int height96);

// A copy of the picture with the pair's legs painted over it (two
// resistors where a leg is doubled, each resistor's value beside its leg);
// null when the copy cannot be made.
UniqueBitmap PictureWithLegs(HBITMAP base, HFONT font, UINT dpi,
                             const design::CircuitLegsDrawing& legs);

} // namespace ostrevo::win

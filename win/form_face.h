#pragma once

#include <string>

// The face every window draws its texts in.
namespace ostrevo::win {

// Verdana, the face the windows were designed for, where the system draws it
// with a glyph for every sign the texts use (Ω, θ, µ, ≤ …, and Cyrillic);
// else the first face after it that has them all. Wine has no Verdana and
// draws it in its own Tahoma, which has no Greek: the units' Ω and the
// thermal resistances' θ would come out as empty boxes, at every scale.
std::wstring FormFace();

} // namespace ostrevo::win

#pragma once

#include "forms/pair_controller.h"

#include <QPixmap>

#include <optional>

namespace ostrevo::ui {

// The regulator's circuit drawn for a screen of the given scale, with the
// pair's legs over it as every face draws them (forms/circuit_legs.h): two
// resistors where a leg is doubled, each resistor's value left of the
// picture's R1 and R2 labels; null when the program has no pictures.
QPixmap PairCircuitPicture(design::PairCircuit circuit,
                           const std::optional<design::PictureLegs>& legs, qreal devicePixelRatio);

} // namespace ostrevo::ui

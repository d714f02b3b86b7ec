#pragma once

#include "forms/pair_controller.h"

#include <QPixmap>

#include <optional>

namespace ostrevo::ui {

// The regulator's circuit drawn for a screen of the given scale, with the
// checked pair's values left of the picture's R1 and R2 labels, where the
// drawing leaves room; null when the program has no pictures.
QPixmap PairCircuitPicture(design::PairCircuit circuit,
                           const std::optional<design::PairController::PictureValues>& values,
                           qreal devicePixelRatio);

} // namespace ostrevo::ui

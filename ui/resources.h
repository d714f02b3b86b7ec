#pragma once

#include <QIcon>
#include <QPixmap>

namespace ostrevo::ui {

// The application icon in every size the resources carry; empty when the
// program was built without them.
QIcon ApplicationIcon();

// The circuit picture for a screen of the given scale: circuit@2x.png from
// 150 % up, else circuit.png; null when built without the resources.
QPixmap CircuitPicture(qreal devicePixelRatio);

} // namespace ostrevo::ui

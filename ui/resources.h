#pragma once

#include <QIcon>

namespace ostrevo::ui {

// The application icon in every size the resources carry; empty when the
// program was built without them.
QIcon ApplicationIcon();

// The circuit picture; QIcon picks circuit@2x.png on a 200 % display.
QIcon CircuitPicture();

} // namespace ostrevo::ui

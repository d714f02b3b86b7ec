#pragma once

class QWidget;

namespace ostrevo::ui {

// Shows a top-level window the user asked for again: restored if minimized,
// shown if hidden, raised among the top-level windows and activated.
void BringToFront(QWidget& window);

} // namespace ostrevo::ui

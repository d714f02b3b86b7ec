#include "ui/bring_to_front.h"

#include <QWidget>

namespace ostrevo::ui {

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.showNormal();
    } else if (!window.isVisible()) {
        window.show();
    }
    // Qt's form of bringing a window to the front: raise it among the
    // top-level windows, then ask the window manager to activate it.
    window.raise();
    window.activateWindow();
}

} // namespace ostrevo::ui

#include "ui/window_fit.h"

#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace ostrevo::ui {

void FitSplitWindow(QWidget& window, QSplitter& splitter, int upper, int leastWidth,
                    int lowerWanted, int lowerLeast) {
    // A title bar and the frame a window manager adds, which the window does
    // not know before it is shown.
    const QSize frame(16, 48);
    const QSize room = window.screen()->availableGeometry().size() - frame;
    // What the window holds beside the splitter: its margins and buttons.
    const int beside = window.sizeHint().height() - splitter.sizeHint().height();
    const QSize wanted(std::max(window.sizeHint().width(), leastWidth),
                       beside + upper + splitter.handleWidth() + lowerWanted);
    window.resize(wanted.boundedTo(room));
    const int split = window.height() - beside - splitter.handleWidth();
    const int lower = std::max(split - upper, std::min(split / 2, lowerLeast));
    splitter.setSizes({split - lower, lower});
    splitter.setStretchFactor(0, 0);
    splitter.setStretchFactor(1, 1);
}

} // namespace ostrevo::ui

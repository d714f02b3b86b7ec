#pragma once

class QSplitter;
class QWidget;

namespace ostrevo::ui {

// Sizes a window whose splitter holds a part of fixed height above one that
// grows (a table): as wide as it wants, at least leastWidth, and as tall as
// the upper part's height (what it holds, a scroll area's content) and
// lowerWanted below it, all within the room its
// screen leaves (the frame's kept aside). On a small screen the upper part
// gives way first, down to half, the lower keeping at least lowerLeast.
// The lower part takes whatever the window gains later.
void FitSplitWindow(QWidget& window, QSplitter& splitter, int upper, int leastWidth,
                    int lowerWanted, int lowerLeast);

} // namespace ostrevo::ui

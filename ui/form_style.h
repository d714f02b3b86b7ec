#pragma once

#include <QFont>

class QWidget;

namespace ostrevo::ui {

// The forms are laid out in pixels for Verdana and Tahoma. Most Linux desktops
// have neither, so each family names a stand-in of similar width that keeps the
// texts inside their fixed rectangles: DejaVu Sans for Verdana, and Wine's
// Tahoma (Debian's fonts-wine, which fontconfig does not index) for Tahoma.
QFont VerdanaFont(int pixelSize, bool bold = false);

// What the forms share: a white background and Tahoma at 11 px. A form whose
// controls all carry a font of their own (FormFont::Unshown) names Tahoma
// without making Wine's files known to the font database: reading them is a
// share of the program's start that nothing on such a form would use.
enum class FormFont { Shown, Unshown };
void ApplyFormStyle(QWidget& form, FormFont font = FormFont::Shown);

} // namespace ostrevo::ui

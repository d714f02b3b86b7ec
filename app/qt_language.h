#pragma once

#include "calc/texts.h"

namespace ostrevo {

// Makes language the window's: its texts from the catalog and, where Qt's own
// translations are installed (qt6-translations-l10n), the standard buttons
// and menus too. Call once the application object exists. Returns whether
// Qt's translation was found; English needs none.
bool UseLanguage(TLanguage language);

} // namespace ostrevo

#pragma once

#include "calc/texts.h"

namespace ostrevo {

// Makes Qt's own texts, the standard buttons and menus, speak the language
// the windows are given, where Qt's translations are installed
// (qt6-translations-l10n). Call once the application object exists. Returns
// whether Qt's translation was found; English needs none.
bool UseLanguage(TLanguage language);

} // namespace ostrevo

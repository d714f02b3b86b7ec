#pragma once

#include "calc/texts.h"

#include <optional>
#include <string>

namespace ostrevo {

// The window's one option, "--language ru|en" or "--language=en", taken out
// of argv so Qt never reads it. No language when it is absent; an error text
// for a missing value or a language without a catalog.
struct TLanguageOption {
    std::optional<TLanguage> language;
    std::string error;
};
TLanguageOption TakeLanguageOption(int& argc, char** argv);

// Makes language the window's: its texts from the catalog and, where Qt's own
// translations are installed (qt6-translations-l10n), the standard buttons
// and dialogs too. Call once the application object exists. Returns whether
// Qt's translation was found; English needs none.
bool UseLanguage(TLanguage language);

} // namespace ostrevo

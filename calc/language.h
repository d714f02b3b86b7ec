#pragma once

#include "calc/texts.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Which language the faces speak: the user's own when the programs carry it,
// English otherwise. The windows and ostrevo-calc all ask here, so they agree.
namespace ostrevo {

// The language of a locale name or language tag: "ru_RU.UTF-8", "ru@latin",
// "ru-RU" and "ru" are Russian; none for a language without a catalog, and
// for "C" and "POSIX".
std::optional<TLanguage> LanguageOfLocale(std::string_view name);

// The variables gettext reads for the language of messages, as set in the
// environment (an unset variable is empty).
struct TLocaleVariables {
    std::string_view language;   // LANGUAGE: a colon-separated list of preferences
    std::string_view lcAll;      // LC_ALL
    std::string_view lcMessages; // LC_MESSAGES
    std::string_view lang;       // LANG
};
TLocaleVariables LocaleVariablesFromEnvironment();

// The choice gettext makes on a POSIX system: the locale of messages is the
// first set of LC_ALL, LC_MESSAGES and LANG ("C" when none is); in the "C"
// (or "POSIX") locale LANGUAGE is ignored and the texts are English.
// Otherwise LANGUAGE, when set, decides alone: its first entry with a catalog
// wins, an entry "C" ends the search, and a list without one means English;
// without LANGUAGE the locale's own language decides.
TLanguage LanguageFromLocaleVariables(const TLocaleVariables& variables);

// The choice on Windows from the user's preferred UI languages, most wanted
// first ("ru-RU", "en-US"): the first with a catalog, English when none has.
TLanguage LanguageFromPreferredLanguages(std::span<const std::string_view> tags);

// The codes a user may name, for a message in the language: "ru or en".
std::string LanguageChoices(TLanguage language);

// The windows' one option, "--language ru|en" or "--language=en", among the
// arguments after the program's name; the last one counts. No language when
// it is absent; the error text for a missing value or a language without a
// catalog, in messageLanguage (the user's, as the option failed). Other
// arguments are left to the toolkit.
struct TLanguageOption {
    std::optional<TLanguage> language;
    std::string error;
};
TLanguageOption FindLanguageOption(std::span<const std::string_view> args,
                                   TLanguage messageLanguage);

// The user's language as this process's environment names it, by the rules
// above: how POSIX systems say it. Windows keeps it elsewhere; its faces ask
// the system (winsys/user_language.h) and pass the list to
// LanguageFromPreferredLanguages.
TLanguage EnvironmentLanguage();

} // namespace ostrevo

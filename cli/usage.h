#pragma once

#include "calc/texts.h"

#include <string>
#include <string_view>

namespace ostrevo::cli {

inline constexpr std::string_view ProgramName = "ostrevo-calc";

// A text of the catalog as a terminal shows it: the catalog's line breaks
// ("\r", the message boxes' own) become "\n".
std::string PrintedText(TTextKey key, TLanguage language);

// The usage lines, each ended by "\n": what a usage error prints below its
// reason, and the start of --help.
std::string UsageSynopsis(TLanguage language);

// The line after a usage error that points to --help, ended by "\n".
std::string HelpHint(TLanguage language);

// The full text of --help.
std::string HelpText(TLanguage language);

} // namespace ostrevo::cli

#pragma once

#include "calc/texts.h"
#include "cli/commands.h"

#include <span>
#include <string>
#include <string_view>

namespace ostrevo::cli {

inline constexpr std::string_view ProgramName = "ostrevo-calc";

// A text of the catalog as a terminal shows it: the catalog's line breaks
// ("\r", the message boxes' own) become "\n".
std::string PrintedText(TTextKey key, TLanguage language);
std::string PrintedText(TCommandLineTextKey key, TLanguage language);

// The usage lines, each ended by "\n": what a usage error prints below its
// reason, and the start of --help.
std::string UsageSynopsis(TLanguage language);

// The line after a usage error that points to --help, ended by "\n".
std::string HelpHint(TLanguage language);

// The text of --help: the modes and the commands, a line each, the options
// before them and how to get a command's own help.
std::string HelpText(TLanguage language);

// The text of COMMAND --help: the command's blocks and its examples.
std::string CommandHelpText(const Command& command, TLanguage language);

// Names as a list of choices in a message: "vout, r1 or r2".
std::string ChoiceList(std::span<const std::string_view> names, TLanguage language);

} // namespace ostrevo::cli

#pragma once

#include "calc/calc_types.h"
#include "calc/texts.h"
#include "cli/commands.h"
#include "cli/option_syntax.h"
#include "cli/pair_arguments.h"
#include "cli/regulators_command.h"
#include "cli/yield_command.h"

#include <span>
#include <string_view>
#include <variant>

namespace ostrevo::cli {

// One of the three calculation modes with its two texts, passed on unchanged.
struct CalcRequest {
    TCalcType mode = ctOutputVoltage;
    std::string_view textA;
    std::string_view textB;
    char decimalSeparator = '.';
    TLanguage language = lgRussian; // of the result lines and notices
};

// --help, COMMAND --help or help COMMAND: the top help without a command.
struct HelpRequest {
    const Command* command = nullptr;
};
struct VersionRequest {};

using Request =
    std::variant<CalcRequest, PairRequest, NearestRequest, CheckRequest, RegulatorsRequest,
                 YieldRequest, HelpRequest, VersionRequest, UsageError, ValueRefusal>;

// The language the command line speaks: that of the last --language among
// the options before MODE that names a catalog, else the default, the
// user's; an option it does not know ends the search. Decided once, before
// anything else is read (cli/main.cpp), so that the whole run, its usage
// errors, --help and a failed write included, speaks it even when the option
// comes after --help or after the option that is wrong.
TLanguage ArgumentsLanguage(std::span<const std::string_view> args, TLanguage defaultLanguage);

// The command line without the program name:
//   [--decimal-separator C] [--language L] MODE TEXT_A TEXT_B | --help | --version
//   [--decimal-separator C] [--language L] COMMAND [arguments and options]
//   help [COMMAND]
// Options are read only before MODE, and a lone "--" ends them; after MODE
// every argument is a text, so "-5" or even "--help" reaches the calculation
// as typed. The commands (cli/commands.h) read their own options (and
// --help) after their name. The default separator is the user's; the
// language is the one ArgumentsLanguage chose, in which the request's texts
// and errors come.
Request ParseArguments(std::span<const std::string_view> args, char defaultSeparator,
                       TLanguage language);

} // namespace ostrevo::cli

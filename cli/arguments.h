#pragma once

#include "calc/calc_types.h"
#include "calc/texts.h"
#include "cli/option_syntax.h"
#include "cli/pair_arguments.h"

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

struct HelpRequest {};
struct VersionRequest {};

using Request = std::variant<CalcRequest, PairRequest, NearestRequest, HelpRequest, VersionRequest,
                             UsageError, ValueRefusal>;

// The command line without the program name:
//   [--decimal-separator C] [--language L] MODE TEXT_A TEXT_B | --help | --version
//   [--decimal-separator C] [--language L] pair VOUT [options] | nearest VALUE [options]
// Options are read only before MODE; after it every argument is a text, so
// "-5" or even "--help" reaches the calculation as typed. The subcommands
// read their own options (and --help) after their name.
// The defaults are the user's: the locale's separator and language.
Request ParseArguments(std::span<const std::string_view> args, char defaultSeparator,
                       TLanguage defaultLanguage);

} // namespace ostrevo::cli

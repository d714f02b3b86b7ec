#pragma once

#include "cli/option_syntax.h"
#include "series/pair_search.h"
#include "series/preferred_series.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::cli {

enum class OutputFormat { Table, Csv, Json };

// `pair VOUT [options]` once read: the query for the core, with the values
// as typed, and warnings about values that are legal but unlikely.
struct PairRequest {
    PairQuery query;
    OutputFormat format = OutputFormat::Table;
    char decimalSeparator = '.';
    std::vector<std::string> warnings; // each one line, without a newline
};

// `nearest VALUE [--series S] [--format F]` once read.
struct NearestRequest {
    DecimalValue value;
    ESeries series = ESeries::E24;
    OutputFormat format = OutputFormat::Table;
    char decimalSeparator = '.';
};

// A value the subcommand cannot take (exit 2); the message names the
// argument and says what was expected, without a trailing newline.
struct ValueRefusal {
    std::string message;
};

using PairParse = std::variant<PairRequest, UsageError, ValueRefusal>;
using NearestParse = std::variant<NearestRequest, UsageError, ValueRefusal>;

// args: what follows the subcommand's name. An argument starting with "--"
// is an option (as "--name VALUE" or "--name=VALUE"); anything else, "-5"
// included, is the one positional value.
// The language is that of the usage errors of the shared option syntax.
PairParse ParsePairArguments(std::span<const std::string_view> args, char decimalSeparator,
                             TLanguage language);
NearestParse ParseNearestArguments(std::span<const std::string_view> args, char decimalSeparator,
                                   TLanguage language);

} // namespace ostrevo::cli

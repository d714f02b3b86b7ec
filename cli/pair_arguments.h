#pragma once

#include "option_syntax.h"
#include "series/pair_search.h"
#include "series/preferred_series.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ostrevo::cli {

enum class OutputFormat { table, csv, json };

// `pair VOUT [options]` once read: the query for the core, and the values as
// typed, for the table's header.
struct PairRequest {
    PairQuery query;
    DecimalValue vout;
    DecimalValue vref{125, -2};
    DecimalValue iadj{0, 0};
    DecimalValue tolerance{1, 0};
    OutputFormat format = OutputFormat::table;
    char decimalSeparator = '.';
};

// `nearest VALUE [--series S] [--format F]` once read.
struct NearestRequest {
    DecimalValue value;
    ESeries series = ESeries::E24;
    OutputFormat format = OutputFormat::table;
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
PairParse ParsePairArguments(std::span<const std::string_view> args, char decimalSeparator);
NearestParse ParseNearestArguments(std::span<const std::string_view> args, char decimalSeparator);

} // namespace ostrevo::cli

#pragma once

#include "calc/texts.h"
#include "cli/option_syntax.h"
#include "design/fields.h"
#include "design/operating_point.h"
#include "design/queries.h"
#include "design/statistics_reader.h"
#include "design/verdicts.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::cli {

enum class OutputFormat { Table, Csv, Json };

// `pair VOUT [options]` once read: the query for the design library, and
// warnings about values that are legal but unlikely.
struct PairRequest {
    design::PairDesignQuery query;
    // With --vin: only the pairs whose operating point passes, and their
    // worst Pd and Tj beside them. Its pair fields are each row's.
    std::optional<design::OperatingPointQuery> point;
    OutputFormat format = OutputFormat::Table;
    char decimalSeparator = '.';
    TLanguage language = lgRussian; // of the table's words and the messages
    std::vector<design::Warning> warnings;
    // With --spec: each row's yield and Cpk over boards drawn as `yield`
    // draws them (the statistics' options); with --rank yield the closest
    // candidates ordered by their yield.
    std::optional<design::OutputWindow> window;
    design::StatisticsReader statistics;
    bool rankByYield = false;
    // --stock FILE: every resistor one of the file's values.
    std::optional<std::string> stockFile;
    // --prefer FILE: the values on the board, which rank the rows within
    // --max-error by how many others they add.
    std::optional<std::string> preferFile;
};

// pair draws fewer boards a row than yield by default: a ranking of a
// hundred candidates stays within a second, and its 95 % interval within
// ±0.31 percentage point.
inline constexpr std::uint64_t PairDefaultSamples = 100'000;
// How many of the closest pairs --rank yield orders by their yield.
inline constexpr std::size_t RankCandidates = 100;

// `nearest VALUE [--series S] [--format F]` once read.
struct NearestRequest {
    design::NearestQuery query;
    // --stock FILE: the parts bin whose values replace the series', read
    // when the command runs.
    std::optional<std::string> stockFile;
    OutputFormat format = OutputFormat::Table;
    char decimalSeparator = '.';
    TLanguage language = lgRussian;
};

// `check --r1 R1 --r2 R2 --vin V [options]` once read.
struct CheckRequest {
    design::OperatingPointQuery query;
    OutputFormat format = OutputFormat::Table;
    char decimalSeparator = '.';
    TLanguage language = lgRussian;
    std::vector<design::Warning> warnings;
};

// A value the subcommand cannot take (exit 2); the message names the
// argument and says what was expected, without a trailing newline.
struct ValueRefusal {
    std::string message;
};

using PairParse = std::variant<PairRequest, UsageError, ValueRefusal>;
using NearestParse = std::variant<NearestRequest, UsageError, ValueRefusal>;
using CheckParse = std::variant<CheckRequest, UsageError, ValueRefusal>;

// args: what follows the subcommand's name. An argument starting with "--"
// is an option (as "--name VALUE" or "--name=VALUE") until a lone "--",
// which ends the options; anything else, "-5" included, is the one
// positional value. Messages are in the language, numbers in them written
// with the separator.
PairParse ParsePairArguments(std::span<const std::string_view> args, char decimalSeparator,
                             TLanguage language);
// check takes no positional value.
CheckParse ParseCheckArguments(std::span<const std::string_view> args, char decimalSeparator,
                               TLanguage language);
NearestParse ParseNearestArguments(std::span<const std::string_view> args, char decimalSeparator,
                                   TLanguage language);

// The command line's name of a field in messages: "VOUT", "VALUE", "--r1".
std::string_view FieldName(design::Field field);

} // namespace ostrevo::cli

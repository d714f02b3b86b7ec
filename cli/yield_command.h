#pragma once

#include "calc/texts.h"
#include "cli/option_syntax.h"
#include "cli/pair_arguments.h"
#include "design/board_statistics.h"
#include "design/statistics_reader.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::cli {

// `yield --r1 R1 --r2 R2 [options]` once read: the board query without its
// window, which the window gives once the nominal output is known.
struct YieldRequest {
    design::BoardQuery query;
    design::OutputWindow window;
    std::string windowText; // as typed, for its refusals
    design::StatisticsReader statistics;
    std::string regulatorName; // empty without --regulator
    OutputFormat format = OutputFormat::Table;
    char decimalSeparator = '.';
    TLanguage language = lgRussian;
    std::vector<design::Warning> warnings;
    // --histogram FILE: the outputs' distribution written there, csv or svg
    // by the name's ending.
    std::string histogramPath;
    bool histogramSvg = false;
};

using YieldParse = std::variant<YieldRequest, UsageError, ValueRefusal>;

// args: what follows "yield"; options only, each with a value.
YieldParse ParseYieldArguments(std::span<const std::string_view> args, char decimalSeparator,
                               TLanguage language);

// The statistics' options, which `pair` reads too, and their names.
std::optional<design::StatisticsField> StatisticsFieldOf(std::string_view option);
std::string_view StatisticsFieldName(design::StatisticsField field);

// Checks, computes and prints the figures (exit 0); a refused value goes to
// err as one line naming its option (exit 2).
int RunYield(const YieldRequest& request, std::ostream& out, std::ostream& err);

} // namespace ostrevo::cli

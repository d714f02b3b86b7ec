#pragma once

#include "calc/texts.h"
#include "cli/option_syntax.h"
#include "cli/pair_arguments.h"
#include "design/regulator_model.h"

#include <iosfwd>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::cli {

enum class RegulatorsFormat { Table, Csv, Json, Pcbcalc };

// `regulators [--regulators FILE] [--format F] [--decimal-separator C]`
// once read: the list file's models (if any) are listed before the presets.
struct RegulatorsRequest {
    std::vector<design::RegulatorModel> fromFile;
    bool fileGiven = false; // pcbcalc then writes the file's models alone
    RegulatorsFormat format = RegulatorsFormat::Table;
    char decimalSeparator = '.';
    TLanguage language = lgRussian;
};

using RegulatorsParse = std::variant<RegulatorsRequest, UsageError, ValueRefusal>;

RegulatorsParse ParseRegulatorsArguments(std::span<const std::string_view> args,
                                         char decimalSeparator, TLanguage language);

// The pcbcalc form warns on err of the figures it cannot carry.
int RunRegulators(const RegulatorsRequest& request, std::ostream& out, std::ostream& err);

// A model as a json object, every field, absent ones null, and
// "iadj_min_assumed": 0 where the model states no minimum pin current.
void WriteModelJson(std::ostream& out, const design::RegulatorModel& model);

} // namespace ostrevo::cli

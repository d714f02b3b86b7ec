/*
 * Parses the arguments of the regulators command and writes the models as a table, csv, json or
 * pcbcalc list. Parsing ends at the first usage error or refusal, and a list file is already
 * loaded there, so RunRegulators only gathers the models and writes them. All formats start from
 * the one vector that Listed builds. Many figures of a model are optional, and each writer needs a
 * way to show a missing one without shifting the columns.
 */
#include "cli/regulators_command.h"

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/regulator_list.h"
#include "cli/usage.h"
#include "design/regulator_list_file.h"
#include "present/quantity_format.h"
#include "present/regulator_json.h"

#include "ostrevo/identity.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <string>

namespace ostrevo::cli {

namespace {

using design::FormatEngineering;
using design::FormatExact;
using design::FormatPlain;
using design::RegulatorModel;
using design::Unit;

// The file's models come first, and a name found in both places is listed twice. The presets are
// left out only for a pcbcalc list with a file given, so rewriting a file does not add them to it;
// without a file that format lists the presets.
std::vector<RegulatorModel> Listed(const RegulatorsRequest& request) {
    std::vector<RegulatorModel> models = request.fromFile;
    if (!request.fileGiven || request.format != RegulatorsFormat::Pcbcalc) {
        for (const RegulatorModel& preset : design::PresetRegulators()) {
            models.push_back(preset);
        }
    }
    return models;
}

// Fixed keys for csv, independent of the language; the table uses translated texts instead.
std::string_view TopologyKey(const RegulatorModel& m) {
    return m.topology == Topology::AcrossR1 ? "R1" : "R2";
}

void WriteTable(std::ostream& out, const RegulatorsRequest& request,
                const std::vector<RegulatorModel>& models) {
    const TLanguage lang = request.language;
    const char sep = request.decimalSeparator;
    const auto text = [&](auto key) { // either catalog's
        return std::string(Text(key, lang));
    };
    // A missing figure becomes a dash, so every line keeps its eight cells. The dash is several
    // bytes long but counts as one character in WriteAligned.
    const auto quantity = [&](const std::optional<DecimalValue>& v, Unit unit) {
        return v ? FormatEngineering(*v, unit, lang, sep) : std::string("–");
    };
    const auto exact = [&](const std::optional<DecimalValue>& v) {
        return v ? FormatExact(*v, sep) : std::string("–");
    };
    out << text(tkRegulatorsHeading) << '\n';
    std::vector<std::vector<std::string>> lines;
    lines.push_back({text(tkNameColumn), text(tkTopologyColumn), text(tkVrefColumn),
                     text(tkPinCurrentColumn), text(tkMinLoadColumn), text(tkDropoutColumn),
                     text(tkJunctionColumn), text(tkThetaColumn)});
    for (const RegulatorModel& m : models) {
        std::string theta;
        // Packages A and B with 50 and 65 give "A 50, B 65".
        for (const design::PackageTheta& p : m.thetaJA) {
            theta += (theta.empty() ? "" : ", ") + p.package + " " + FormatExact(p.thetaJA, sep);
        }
        // The cells must keep the order of the headings above; nothing else ties the two lists
        // together.
        lines.push_back({
            m.name,
            text(m.topology == Topology::AcrossR1 ? tkTopologyAcrossR1 : tkTopologyAcrossR2),
            exact(m.vrefMin) + " / " + exact(m.vrefTyp) + " / " + exact(m.vrefMax) + " " +
                std::string(design::UnitSymbol(Unit::Volt, lang)),
            quantity(m.pinCurrentTyp, Unit::Ampere) + " / " +
                quantity(m.pinCurrentMax, Unit::Ampere),
            quantity(m.minLoadMax, Unit::Ampere),
            quantity(m.dropoutMax, Unit::Volt),
            m.junctionMax ? FormatExact(*m.junctionMax, sep) + " °C" : "–",
            theta.empty() ? "–" : theta,
        });
    }
    // Name, topology and Vref are aligned left, the remaining columns right.
    WriteAligned(out, lines, 3);
}

// Fifteen names, in the order in which WriteCsv writes its fields; change both together.
constexpr std::string_view CsvHeader =
    "name,reference_across,vref_min,vref_typ,vref_max,iadj_min,iadj_typ,iadj_max,min_load_typ,"
    "min_load_max,dropout_typ,dropout_max,dropout_current,tj_max,theta_ja";

// A missing value gives an empty field, so the commas around it still mark its column.
std::string Csv(const std::optional<DecimalValue>& v) {
    return v ? FormatPlain(*v) : "";
}

// A name is quoted when csv needs it.
std::string CsvText(std::string_view text) {
    // The text 3" reel becomes "3"" reel": it is wrapped in quotes and the inner quote is doubled.
    // Text without a comma, quote or line break passes unchanged.
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char ch : text) {
        out += ch == '"' ? "\"\"" : std::string(1, ch);
    }
    return out + '"';
}

void WriteCsv(std::ostream& out, const std::vector<RegulatorModel>& models) {
    out << CsvHeader << '\n';
    for (const RegulatorModel& m : models) {
        std::string theta;
        for (const design::PackageTheta& p : m.thetaJA) {
            // Blanks and "=" keep this list free of commas, as in "A=50 B=65"; it still goes
            // through CsvText in case a package name needs quoting.
            theta += (theta.empty() ? "" : " ") + p.package + "=" + FormatPlain(p.thetaJA);
        }
        out << CsvText(m.name) << ',' << TopologyKey(m) << ',' << Csv(m.vrefMin) << ','
            << Csv(m.vrefTyp) << ',' << Csv(m.vrefMax) << ',' << Csv(m.pinCurrentMin) << ','
            << Csv(m.pinCurrentTyp) << ',' << Csv(m.pinCurrentMax) << ',' << Csv(m.minLoadTyp)
            << ',' << Csv(m.minLoadMax) << ',' << Csv(m.dropoutTyp) << ',' << Csv(m.dropoutMax)
            << ',' << Csv(m.dropoutCurrent) << ',' << Csv(m.junctionMax) << ',' << CsvText(theta)
            << '\n';
    }
}

// Both variants fill a local tm, where plain gmtime would use a shared buffer. Note that they take
// their two arguments in opposite order. The text has 20 characters for a four-digit year, well
// within the 32 bytes.
std::string NowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The match is exact, so "JSON" in capitals is refused.
std::variant<RegulatorsFormat, ValueRefusal> ReadFormat(std::string_view text, TLanguage language) {
    if (text == "table") {
        return RegulatorsFormat::Table;
    }
    if (text == "csv") {
        return RegulatorsFormat::Csv;
    }
    if (text == "json") {
        return RegulatorsFormat::Json;
    }
    if (text == "pcbcalc") {
        return RegulatorsFormat::Pcbcalc;
    }
    return ValueRefusal{ExpandText(Text(tkNotAFormatRefusal, language),
                                   {{"field", "--format"}, {"text", Quoted(text)}})};
}

// The file has no place for the figures the checks use beyond the reference
// and the pin current: the models that have some are named, since read back
// they check differently (no minimum load, dropout or thermal verdict).
void WarnOfFiguresLost(std::ostream& err, const std::vector<RegulatorModel>& models,
                       TLanguage language) {
    // The names are gathered first, so several models still make a single warning line.
    std::string names;
    for (const RegulatorModel& m : models) {
        if (design::LosesFiguresInFileForm(m)) {
            names += (names.empty() ? "" : ", ") + m.name;
        }
    }
    if (!names.empty()) {
        err << ProgramName << ": " << Text(tkWarningLabel, language) << ": "
            << ExpandText(Text(tkPcbcalcLosesFigures, language), {{"names", names}}) << '\n';
    }
}

} // namespace

// Writes no separator or newline of its own, since the model is placed inside an array here and
// inside an object by the pair output.
void WriteModelJson(std::ostream& out, const RegulatorModel& m) {
    out << design::RegulatorModelJson(m);
}

RegulatorsParse ParseRegulatorsArguments(std::span<const std::string_view> args,
                                         char decimalSeparator, TLanguage language) {
    RegulatorsRequest request;
    request.decimalSeparator = decimalSeparator;
    request.language = language;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A word that is not an option gets an empty name and goes through the same lookup as the
        // options.
        const std::string_view name = IsOption(arg) ? OptionName(arg) : std::string_view();
        if (std::find(RegulatorsOptions.begin(), RegulatorsOptions.end(), name) ==
            RegulatorsOptions.end()) {
            return UsageError{ExpandText(Text(tkNoSuchOptionUsage, language),
                                         {{"command", "regulators"}, {"option", Quoted(arg)}})};
        }
        auto value = TakeOptionValue(args, i, language);
        if (auto* error = std::get_if<UsageError>(&value)) {
            return std::move(*error);
        }
        const std::string_view v = std::get<std::string_view>(value);
        if (name == "--regulators") {
            auto loaded = LoadRegulatorList(v, language);
            if (auto* refusal = std::get_if<ValueRefusal>(&loaded)) {
                return std::move(*refusal);
            }
            // Assigned, not appended: if the option is repeated, the last file replaces the
            // earlier one.
            request.fromFile = std::get<std::vector<RegulatorModel>>(std::move(loaded));
            // Kept apart from fromFile because a file with no models in it still counts as given
            // when Listed decides on the presets.
            request.fileGiven = true;
        } else if (name == "--format") {
            auto format = ReadFormat(v, language);
            if (auto* refusal = std::get_if<ValueRefusal>(&format)) {
                return std::move(*refusal);
            }
            request.format = std::get<RegulatorsFormat>(format);
        } else {
            // Takes whatever the lookup above let through, so an option added to RegulatorsOptions
            // needs its own branch before this one, or its value is read as a decimal separator.
            const auto read = ReadDecimalSeparator(v, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return *error;
            }
            request.decimalSeparator = std::get<char>(read);
        }
    }
    return request;
}

int RunRegulators(const RegulatorsRequest& request, std::ostream& out, std::ostream& err) {
    const std::vector<RegulatorModel> models = Listed(request);
    switch (request.format) {
    case RegulatorsFormat::Table:
        WriteTable(out, request, models);
        break;
    case RegulatorsFormat::Csv:
        WriteCsv(out, models);
        break;
    case RegulatorsFormat::Json:
        out << "[";
        for (std::size_t i = 0; i < models.size(); ++i) {
            out << (i == 0 ? "\n  " : ",\n  ");
            WriteModelJson(out, models[i]);
        }
        out << "\n]\n";
        break;
    case RegulatorsFormat::Pcbcalc:
        out << design::WriteRegulatorList(models, NowUtc(),
                                          std::string(ProgramName) + " " + OSTREVO_VERSION);
        // Goes to err, so the list on out can be redirected to a file without the warning in it.
        WarnOfFiguresLost(err, models, request.language);
        break;
    }
    return ExitOk;
}

} // namespace ostrevo::cli

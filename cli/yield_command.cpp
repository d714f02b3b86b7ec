/*
 * Implements the yield command in two steps: ParseYieldArguments turns the options into a
 * YieldRequest, and RunYield checks it, computes the board statistics and prints them. Parsing
 * settles the regulator first, then hands the pair's fields to an OperatingPointReader and the
 * statistics' options to the request's own reader, stopping at the first refusal. The window gets
 * its limits only in RunYield, where the voltage it is centred on is known. Figures go to out;
 * refusals and warnings go to err.
 */
#include "cli/yield_command.h"

#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/regulator_list.h"
#include "cli/usage.h"
#include "design/field_reader.h"
#include "present/histogram_files.h"
#include "present/sentences.h"
#include "present/statistics_plain.h"
#include "present/statistics_plot.h"
#include "present/statistics_sentences.h"
#include "present/statistics_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <tuple>

namespace ostrevo::cli {

namespace {

using design::Field;
using design::StatisticsField;

// Ties an option to its field. The table is searched both ways: by name while parsing, by field
// when a refusal has to name the option.
struct NamedStatisticsField {
    std::string_view name;
    StatisticsField field;
};

// Both searches return the first match, so a name and a field should each appear once. The count
// is part of the type, so a new option needs it raised as well.
constexpr std::array<NamedStatisticsField, 9> StatisticsOptions = {{
    {"--r-dist", StatisticsField::ResistorDistribution},
    {"--vref-dist", StatisticsField::VrefDistribution},
    {"--temp", StatisticsField::Temperature},
    {"--tcr", StatisticsField::Tcr},
    {"--vref-tc", StatisticsField::VrefTc},
    {"--drift", StatisticsField::Drift},
    {"--spec", StatisticsField::Window},
    {"--samples", StatisticsField::Samples},
    {"--seed", StatisticsField::Seed},
}};

// The pair's fields yield reads, by the pair search's rules.
struct NamedField {
    std::string_view name;
    Field field;
};
// --regulator is not listed, since its model is looked up before the options are read one by one.
constexpr std::array<NamedField, 9> PairFields = {{
    {"--r1", Field::R1},
    {"--r2", Field::R2},
    {"--vout", Field::Vout},
    {"--vref", Field::Vref},
    {"--vref-range", Field::VrefRange},
    {"--iadj", Field::Iadj},
    {"--iadj-range", Field::IadjRange},
    {"--tolerance", Field::Tolerance},
    {"--divider-ratio", Field::DividerRatio},
}};

// Falls back on FieldName for a field outside the table, such as Field::Regulator when the name
// given to --regulator is not found.
std::string_view YieldFieldName(Field field) {
    for (const NamedField& f : PairFields) {
        if (f.field == field) {
            return f.name;
        }
    }
    return FieldName(field);
}

// The value of the last option of that name before a lone "--": the
// regulator decides how the others are read, wherever it stands.
std::optional<std::string_view> LastValue(std::span<const std::string_view> args,
                                          std::string_view option) {
    std::optional<std::string_view> value;
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        if (!IsOption(args[i])) {
            continue;
        }
        const std::string_view name = OptionName(args[i]);
        const std::size_t equals = args[i].find('=');
        // The next argument is consumed for an option of any name, not only the one sought, so
        // that a value is not mistaken for an option. In "--r1 --regulator X" the second word is
        // the value of --r1, and no regulator is found.
        std::optional<std::string_view> v;
        if (equals != std::string_view::npos) {
            v = args[i].substr(equals + 1);
        } else if (i + 1 < args.size()) {
            v = args[++i];
        }
        // A later value replaces an earlier one: "--regulator A --regulator=B" gives B. An option
        // that ends the arguments without a value changes nothing here; the loop in
        // ParseYieldArguments meets it again.
        if (name == option && v) {
            value = v;
        }
    }
    return value;
}

template <typename Key> // either catalog's
UsageError Usage(Key key, TLanguage language,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values = {}) {
    return {ExpandText(Text(key, language), values)};
}

// The whole text into the file at a UTF-8 path, replacing what it held.
bool WriteTextFile(const std::string& path, const std::string& text) {
    // RunYield reads errno after a failed write, so an older error must not linger in it.
    errno = 0;
    // A path made from char8_t text is read as UTF-8, whereas plain char text would be taken in
    // the platform's narrow encoding, which on Windows is usually the ANSI code page.
    const std::u8string utf8(path.begin(), path.end());
    std::ofstream file(std::filesystem::path(utf8), std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test because buffered text may fail to be written only at this point. A
    // file that could not be opened also ends up as false.
    file.close();
    return static_cast<bool>(file);
}

} // namespace

// An empty result only says that the option is not one of the statistics'; the caller decides
// whether that is an error.
std::optional<StatisticsField> StatisticsFieldOf(std::string_view option) {
    for (const NamedStatisticsField& o : StatisticsOptions) {
        if (o.name == option) {
            return o.field;
        }
    }
    return std::nullopt;
}

// A field missing from the table gives an empty name.
std::string_view StatisticsFieldName(StatisticsField field) {
    for (const NamedStatisticsField& o : StatisticsOptions) {
        if (o.field == field) {
            return o.name;
        }
    }
    return {};
}

YieldParse ParseYieldArguments(std::span<const std::string_view> args, char decimalSeparator,
                               TLanguage language) {
    YieldRequest request;
    request.decimalSeparator = decimalSeparator;
    request.language = language;
    design::OperatingPointReader pair;
    // Messages made while parsing use the separator passed in; one set by --decimal-separator
    // takes effect from RunYield on.
    const auto refuse = [&](const design::Refusal& refusal) {
        return ValueRefusal{design::RefusalText(refusal, YieldFieldName(refusal.field), language,
                                                decimalSeparator)};
    };

    // The regulator first: a list file, then the name in it or the presets.
    std::vector<design::RegulatorModel> fromFile;
    const std::optional<std::string_view> file = LastValue(args, "--regulators");
    const std::optional<std::string_view> name = LastValue(args, "--regulator");
    // The file is loaded before the missing name is noticed, so a list that cannot be loaded is
    // what gets reported when both are wrong.
    if (file) {
        auto loaded = LoadRegulatorList(*file, language);
        if (auto* refusal = std::get_if<ValueRefusal>(&loaded)) {
            return std::move(*refusal);
        }
        fromFile = std::get<std::vector<design::RegulatorModel>>(std::move(loaded));
        if (!name) {
            return Usage(tkRegulatorFileUsage, language);
        }
    }
    if (name) {
        std::optional<design::RegulatorModel> model = design::FindRegulator(*name, fromFile);
        if (!model) {
            design::Refusal refusal;
            refusal.kind = design::RefusalKind::NotARegulator;
            refusal.field = Field::Regulator;
            refusal.text = std::string(*name);
            refusal.example = design::RegulatorNames(fromFile);
            return refuse(refusal);
        }
        // The name is copied before the next line moves the model away.
        request.regulatorName = model->name;
        pair.setRegulator(std::move(*model));
    }

    // This pass goes over all the arguments again. --regulator and --regulators are known here and
    // have their values taken, but match none of the branches below, as they were dealt with
    // above.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!IsOption(arg)) {
            return Usage(tkOneTooManyUsage, language, {{"name", "--r2"}, {"arg", Quoted(arg)}});
        }
        const std::string_view option = OptionName(arg);
        const auto named = std::find_if(PairFields.begin(), PairFields.end(),
                                        [&](const NamedField& f) { return f.name == option; });
        const std::optional<StatisticsField> statistic = StatisticsFieldOf(option);
        // Checked before the value is taken, so an unknown option at the very end is reported as
        // unknown and not as lacking a value. A new option has to be added here as well as to the
        // branches below, or it is refused.
        const bool known = named != PairFields.end() || statistic || option == "--format" ||
                           option == "--decimal-separator" || option == "--regulator" ||
                           option == "--regulators" || option == "--histogram";
        if (!known) {
            return Usage(tkNoSuchOptionUsage, language,
                         {{"command", "yield"}, {"option", Quoted(option)}});
        }
        auto taken = TakeOptionValue(args, i, language);
        if (auto* error = std::get_if<UsageError>(&taken)) {
            return std::move(*error);
        }
        const std::string_view value = std::get<std::string_view>(taken);
        if (named != PairFields.end()) {
            if (std::optional<design::Refusal> refusal = pair.read(named->field, value)) {
                return refuse(*refusal);
            }
        } else if (statistic) {
            if (auto refusal = request.statistics.read(*statistic, value)) {
                return ValueRefusal{design::StatisticsRefusalText(
                    *refusal, StatisticsFieldName(*statistic), language, decimalSeparator)};
            }
        } else if (option == "--format") {
            // Compared exactly as typed, so "CSV" is refused.
            if (value == "table" || value == "csv" || value == "json") {
                request.format = value == "table" ? OutputFormat::Table
                                 : value == "csv" ? OutputFormat::Csv
                                                  : OutputFormat::Json;
            } else {
                return ValueRefusal{ExpandText(Text(tkNotAFormatRefusal, language),
                                               {{"field", "--format"}, {"text", Quoted(value)}})};
            }
        } else if (option == "--histogram") {
            // The ending must be given in lower case; only the typed characters are lowered, so
            // "Plot.SVG" counts as svg. The strict comparison of sizes refuses a bare ".csv",
            // which has no name before its ending. The cast keeps the bytes of a UTF-8 name within
            // the range std::tolower accepts.
            const auto endsIn = [&](std::string_view ending) {
                return value.size() > ending.size() &&
                       std::equal(ending.begin(), ending.end(), value.end() - ending.size(),
                                  [](char wanted, char typed) {
                                      return std::tolower(static_cast<unsigned char>(typed)) ==
                                             wanted;
                                  });
            };
            if (!endsIn(".csv") && !endsIn(".svg")) {
                return ValueRefusal{
                    ExpandText(Text(tkHistogramFileRefusal, language),
                               {{"field", "--histogram"}, {"text", Quoted(value)}})};
            }
            request.histogramPath = std::string(value);
            // The check above let through only the two endings, so false here means csv.
            request.histogramSvg = endsIn(".svg");
        } else if (option == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return *error;
            }
            request.decimalSeparator = std::get<char>(read);
        }
    }
    // The two resistors are the only options demanded here; the regulator's own figures are judged
    // by BoardRegulatorRefusal in RunYield.
    if (!pair.has(Field::R1) || !pair.has(Field::R2)) {
        return Usage(tkYieldNeedsUsage, language);
    }
    const design::OperatingPointQuery point = pair.query();
    design::BoardQuery& q = request.query;
    q.regulator = point.regulator;
    q.r1 = point.r1;
    q.r2 = point.r2;
    q.options = request.statistics.options();
    // Without --vout, wanted stays empty and RunYield centres the window on the nominal output
    // instead.
    if (pair.has(Field::Vout)) {
        q.wanted = ToDouble(point.regulator.vout);
    }
    // Without a window from --spec, DefaultWindow applies.
    request.window = request.statistics.window().value_or(design::DefaultWindow);
    request.warnings = pair.warnings();
    return request;
}

int RunYield(const YieldRequest& request, std::ostream& out, std::ostream& err) {
    const TLanguage language = request.language;
    const char separator = request.decimalSeparator;
    // A copy, since the request is const and the window's limits and the histogram's bins are
    // still to be filled in.
    design::BoardQuery query = request.query;
    // Has to come before NominalOutput below, which computes with this regulator.
    if (const auto refusal = design::BoardRegulatorRefusal(query)) {
        err << ProgramName << ": "
            << design::RefusalText(*refusal, YieldFieldName(refusal->field), language, separator)
            << '\n';
        return ExitError;
    }
    // The argument of value_or is evaluated even when wanted is set, so NominalOutput runs in
    // either case.
    const double centre =
        query.wanted.value_or(design::NominalOutput(query.regulator, query.r1, query.r2));
    // The limits must be in the query before CheckBoardQuery gets it.
    std::tie(query.windowLow, query.windowHigh) = request.window.around(centre);
    const design::BoardQueryFault fault = design::CheckBoardQuery(query);
    if (const auto refusal = design::BoardQueryRefusal(query, fault, request.statistics)) {
        err << ProgramName << ": "
            << design::StatisticsRefusalText(*refusal, StatisticsFieldName(refusal->field),
                                             language, separator)
            << '\n';
        return ExitError;
    }
    // Warnings wait until both checks have passed, so a refused request prints its one line and
    // nothing else.
    for (const design::Warning& warning : request.warnings) {
        err << ProgramName << ": " << Text(tkWarningLabel, language) << ": "
            << design::WarningText(warning, YieldFieldName(warning.field), language, separator)
            << '\n';
    }
    // The number of bins has to be set before the computation, as the plot is made from its
    // result.
    if (!request.histogramPath.empty()) {
        query.histogramBins = design::PlotBins;
    }
    const design::BoardStatistics s = design::ComputeBoardStatistics(query);
    // The file is written before any figure is printed, so a failed write returns ExitIoError with
    // out still empty.
    if (!request.histogramPath.empty()) {
        const design::StatisticsPlot plot =
            design::MakeStatisticsPlot(query, s, language, separator);
        if (!WriteTextFile(request.histogramPath, request.histogramSvg
                                                      ? design::HistogramSvg(plot)
                                                      : design::HistogramCsv(plot))) {
            // Saved at once, before the calls that build the message can change it. It is 0 when
            // the library set no cause, and then a fixed phrase stands in for the reason.
            const int error = errno;
            err << ProgramName << ": "
                << ExpandText(Text(tkCannotWriteFile, language),
                              {{"reason", error != 0 ? std::strerror(error) : "write error"},
                               {"file", request.histogramPath}})
                << '\n';
            return ExitIoError;
        }
    }
    switch (request.format) {
    case OutputFormat::Table: {
        for (const std::string& line :
             design::StatisticsHeadings(query, s, request.regulatorName, language, separator)) {
            out << line << '\n';
        }
        std::vector<std::vector<std::string>> lines;
        for (auto& [label, value] : design::StatisticsRows(s, language, separator)) {
            lines.push_back({std::move(label), std::move(value)});
        }
        WriteAligned(out, lines, 1);
        break;
    }
    // Neither this form nor json is given the language or the separator, so --decimal-separator
    // affects only the table's figures. The regulator's name, too, is passed to the table's
    // headings alone.
    case OutputFormat::Csv:
        out << design::StatisticsCsv(query, s);
        break;
    case OutputFormat::Json:
        out << design::StatisticsJson(query, s);
        break;
    }
    return ExitOk;
}

} // namespace ostrevo::cli

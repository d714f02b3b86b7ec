/*
 * Turns the arguments after pair, check or nearest into a request, or into the usage error or
 * refusal that stopped the parse. Each parser hands Walk two lambdas: Walk splits the arguments
 * and checks the option names, and the lambdas store the values in a request or reader they
 * capture by reference. For pair and check a separate pass over the same arguments settles the
 * regulator before the walk. Rules that involve several options are tested after the walk, because
 * options may come in any order.
 */
#include "cli/pair_arguments.h"

#include "cli/commands.h"
#include "cli/regulator_list.h"
#include "cli/yield_command.h"
#include "design/field_reader.h"
#include "present/sentences.h"
#include "present/statistics_sentences.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ostrevo::cli {

namespace {

using design::Field;

// The options that set a field of the query, and the field each sets.
struct FieldOption {
    std::string_view name;
    Field field;
};

// The size is written out and must follow the list: one too low does not compile, one too high
// leaves an entry with an empty name. Being listed here does not make an option legal for a
// subcommand; Walk first checks the name against that subcommand's own list.
constexpr std::array<FieldOption, 22> PairFieldOptions = {{
    {"--series", Field::Series},
    {"--r1", Field::R1},
    {"--r1-range", Field::R1Range},
    {"--vref", Field::Vref},
    {"--vref-range", Field::VrefRange},
    {"--iadj", Field::Iadj},
    {"--iadj-range", Field::IadjRange},
    {"--tolerance", Field::Tolerance},
    {"--count", Field::Count},
    {"--min-current", Field::MinCurrent},
    {"--divider-ratio", Field::DividerRatio},
    {"--r2", Field::R2},
    {"--vin", Field::Vin},
    {"--load", Field::Load},
    {"--ambient", Field::Ambient},
    {"--package", Field::Package},
    {"--theta-ja", Field::ThetaJA},
    {"--theta-jc", Field::ThetaJC},
    {"--heatsink", Field::Heatsink},
    {"--ripple-hz", Field::RippleHz},
    {"--resistor-rating", Field::ResistorRating},
    {"--max-error", Field::MaxError},
}};

// Expects the name without "=VALUE" and matches it exactly. No match is not an error: the callers
// go on to compare the name with their other options.
std::optional<Field> FieldOf(std::string_view option) {
    for (const FieldOption& o : PairFieldOptions) {
        if (o.name == option) {
            return o.field;
        }
    }
    return std::nullopt;
}

// How the messages of one run are written: in its language, numbers with
// the separator the command line was started with.
struct Speech {
    TLanguage language;
    char separator;

    // The message names the field as the command line does, so a field that a reader can refuse
    // needs an answer in FieldName; otherwise it is named by an empty text.
    ValueRefusal refuse(const design::Refusal& refusal) const {
        return {design::RefusalText(refusal, FieldName(refusal.field), language, separator)};
    }
    // The values are views. A temporary such as Quoted(name) lives until the end of the caller's
    // full expression, which is long enough because the text is expanded before this returns.
    UsageError
    usage(TTextKey key,
          std::initializer_list<std::pair<std::string_view, std::string_view>> values = {}) const {
        return {ExpandText(Text(key, language), values)};
    }
};

// The match is exact, so "CSV" is refused. The result is a ValueRefusal, not a UsageError: the
// option is known and only its value is wrong.
std::variant<OutputFormat, ValueRefusal> ReadFormat(std::string_view text, const Speech& speech) {
    if (text == "table") {
        return OutputFormat::Table;
    }
    if (text == "csv") {
        return OutputFormat::Csv;
    }
    if (text == "json") {
        return OutputFormat::Json;
    }
    return ValueRefusal{ExpandText(Text(tkNotAFormatRefusal, speech.language),
                                   {{"field", "--format"}, {"text", Quoted(text)}})};
}

// Walks the arguments: options through `option`, the one positional value
// through `positional`. Either returns a UsageError or ValueRefusal to stop.
template <typename Result, typename OnOption, typename OnPositional>
std::optional<Result> Walk(std::span<const std::string_view> args, std::string_view subcommand,
                           std::span<const std::string_view> knownOptions,
                           std::string_view positionalName, const Speech& speech, OnOption option,
                           OnPositional positional) {
    // Both flags go from false to true once and never back. An empty result at the end means that
    // no argument stopped the walk; what was read is in the variables the callbacks captured.
    bool seenPositional = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first lone "--" is a marker. After it, arguments that look like options are
        // positional: `-- --r1` offers "--r1" as the value.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && IsOption(arg)) {
            const std::string_view name = OptionName(arg);
            // The name is checked before a value is taken, so an unknown option at the very end is
            // reported as unknown and not as lacking a value.
            if (std::find(knownOptions.begin(), knownOptions.end(), name) == knownOptions.end()) {
                return Result{speech.usage(tkNoSuchOptionUsage,
                                           {{"command", subcommand}, {"option", Quoted(name)}})};
            }
            // This may move i onto the value, and the loop's ++i then steps past it: for "--r1
            // 240" at i = 0, i becomes 1 and the next argument read is number 2. The argument
            // after the name is taken whatever it looks like, even when it starts with "--".
            auto value = TakeOptionValue(args, i, speech.language);
            if (auto* error = std::get_if<UsageError>(&value)) {
                return Result{std::move(*error)};
            }
            if (std::optional<Result> stop = option(name, std::get<std::string_view>(value))) {
                return stop;
            }
            continue;
        }
        if (seenPositional) {
            // "-h" or "-5" after the value: say what an option looks like, or
            // that the lone "--" before it ended them.
            TTextKey reason = tkOneTooManyUsage;
            // After the value 5, a further "6" or a single "-" keeps the plain reason; `5 -h` gets
            // the hint about options, and `5 -- -h` the text for ended options.
            if (arg.size() > 1 && arg.front() == '-') {
                reason = optionsEnded ? tkOneTooManyOptionsEndedUsage : tkOneTooManyOptionHintUsage;
            }
            return Result{speech.usage(reason, {{"name", positionalName}, {"arg", Quoted(arg)}})};
        }
        seenPositional = true;
        if (std::optional<Result> stop = positional(arg)) {
            return stop;
        }
    }
    // An empty positionalName marks a subcommand without a positional value, so none is missed.
    if (!seenPositional && !positionalName.empty()) {
        return Result{speech.usage(tkNoValueUsage, {{"name", positionalName}})};
    }
    return std::nullopt;
}

} // namespace

// The value of the last option of that name before a lone "--", read ahead
// of the others: the regulator decides how VOUT and Vref are read. Every
// option of pair takes a value.
std::optional<std::string_view> Lookahead(std::span<const std::string_view> args,
                                          std::string_view option) {
    // Each later match overwrites this, so a repeated option ends with its last value. Nothing is
    // reported from here: unknown names are passed over, and Walk refuses them afterwards.
    std::optional<std::string_view> value;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            break;
        }
        if (!IsOption(arg)) {
            continue;
        }
        const bool joined = arg.find('=') != std::string_view::npos;
        std::optional<std::string_view> v;
        if (joined) {
            v = arg.substr(arg.find('=') + 1);
        } else if (i + 1 < args.size()) {
            // Skips the value as TakeOptionValue does for Walk; the two passes must agree on what
            // is a value. In `--r1 --regulator X`, "--regulator" is the value of --r1 and chooses
            // no regulator.
            v = args[++i];
        }
        // v is empty when the option is the last argument and has no '='; a value found earlier
        // then stays.
        if (OptionName(arg) == option && v) {
            value = v;
        }
    }
    return value;
}

// The regulator a run names: --regulators FILE, then --regulator NAME in it
// or among the presets. None without --regulator; a file without a name is
// a usage error.
using RegulatorChoice =
    std::variant<std::optional<design::RegulatorModel>, UsageError, ValueRefusal>;

// Runs before Walk, so a refused list or an unknown regulator is reported ahead of mistakes in the
// other arguments. The list is loaded before the name is looked at: a file that cannot be loaded
// is refused even when --regulator is absent.
RegulatorChoice ChooseRegulator(std::span<const std::string_view> args, const Speech& speech) {
    const std::optional<std::string_view> file = Lookahead(args, "--regulators");
    const std::optional<std::string_view> regulator = Lookahead(args, "--regulator");
    std::vector<design::RegulatorModel> fromFile;
    if (file) {
        auto loaded = LoadRegulatorList(*file, speech.language);
        if (auto* refusal = std::get_if<ValueRefusal>(&loaded)) {
            return std::move(*refusal);
        }
        fromFile = std::get<std::vector<design::RegulatorModel>>(std::move(loaded));
    }
    if (!regulator) {
        if (file) {
            return speech.usage(tkRegulatorFileUsage);
        }
        // The empty optional is a success: the run has no regulator, and the parsers skip
        // setRegulator.
        return std::optional<design::RegulatorModel>();
    }
    std::optional<design::RegulatorModel> model = design::FindRegulator(*regulator, fromFile);
    if (!model) {
        // The search and the names offered in the message use the same fromFile, which is empty
        // without --regulators.
        design::Refusal refusal;
        refusal.kind = design::RefusalKind::NotARegulator;
        refusal.field = Field::Regulator;
        refusal.text = std::string(*regulator);
        refusal.example = design::RegulatorNames(fromFile);
        return speech.refuse(refusal);
    }
    return model;
}

// A choice that stops the parse, as the parse's result; none when it names
// a model or none.
template <typename Parse> std::optional<Parse> Stopped(RegulatorChoice& choice) {
    // Only an error is moved out of choice. With an empty result choice is untouched, and the
    // caller can std::get the optional model from it without a throw.
    if (auto* usage = std::get_if<UsageError>(&choice)) {
        return Parse{std::move(*usage)};
    }
    if (auto* refusal = std::get_if<ValueRefusal>(&choice)) {
        return Parse{std::move(*refusal)};
    }
    return std::nullopt;
}

// VOUT, VALUE and --regulator have no entry in PairFieldOptions and are answered by hand. The rest
// is the table read backwards, so Field::R1 gives "--r1"; a field found in neither place gives an
// empty view.
std::string_view FieldName(Field field) {
    if (field == Field::Vout) {
        return "VOUT";
    }
    if (field == Field::Regulator) {
        return "--regulator";
    }
    if (field == Field::Value) {
        return "VALUE";
    }
    for (const FieldOption& o : PairFieldOptions) {
        if (o.field == field) {
            return o.name;
        }
    }
    return {};
}

PairParse ParsePairArguments(std::span<const std::string_view> args, char decimalSeparator,
                             TLanguage language) {
    const Speech speech{language, decimalSeparator};
    PairRequest request;
    request.decimalSeparator = decimalSeparator;
    request.language = language;
    design::PairQueryReader reader;
    design::OperatingPointReader point;
    // Kept apart from request.query, which is replaced as a whole after the walk.
    int parts = 2;

    // The regulator first: a list file, then the name in it or the presets.
    RegulatorChoice choice = ChooseRegulator(args, speech);
    if (std::optional<PairParse> stop = Stopped<PairParse>(choice)) {
        return std::move(*stop);
    }
    if (auto& model = std::get<std::optional<design::RegulatorModel>>(choice)) {
        // point takes the model first, because the next line gives it up with std::move and it
        // must not be read after that.
        point.setRegulator(*model);
        reader.setRegulator(std::move(*model));
    }

    auto option = [&](std::string_view name, std::string_view value) -> std::optional<PairParse> {
        if (const std::optional<Field> field = FieldOf(name)) {
            design::Field f = *field;
            // The field decides which of the two readers gets the value, and so which one's has()
            // answers for it in the tests after the walk.
            if (std::optional<design::Refusal> refusal = design::IsOperatingPointField(f)
                                                             ? point.read(f, value)
                                                             : reader.read(f, value)) {
                return PairParse{speech.refuse(*refusal)};
            }
        } else if (const auto statistic = StatisticsFieldOf(name)) {
            // Statistics options go straight into the request; window() is asked for the result
            // once all of them are read.
            if (auto refusal = request.statistics.read(*statistic, value)) {
                return PairParse{ValueRefusal{
                    design::StatisticsRefusalText(*refusal, name, language, decimalSeparator)}};
            }
        } else if (name == "--rank") {
            if (value != "error" && value != "yield") {
                // Two passes: the option's name goes in first and the typed value only with the
                // outer one, so no later pass takes that value for a placeholder.
                return PairParse{ValueRefusal{
                    ExpandText(ExpandText(Text(tkRankRefusal, language), {{"field", "--rank"}}),
                               {{"choices", "error, yield"}, {"text", Quoted(value)}})}};
            }
            request.rankByYield = value == "yield";
        } else if (name == "--stock") {
            // Only the path is kept; the parse does not open the file.
            request.stockFile = std::string(value);
        } else if (name == "--parts") {
            // One digit from 2 to MaxParts. The length test comes first, so value[0] is not read
            // from an empty value and "23" is not taken for 2.
            if (value.size() != 1 || value[0] < '2' || value[0] > '0' + MaxParts) {
                return PairParse{
                    ValueRefusal{ExpandText(Text(tkPairPartsRefusal, language),
                                            {{"field", "--parts"}, {"text", Quoted(value)}})}};
            }
            parts = value[0] - '0';
        } else if (name == "--format") {
            auto format = ReadFormat(value, speech);
            if (auto* refusal = std::get_if<ValueRefusal>(&format)) {
                return PairParse{std::move(*refusal)};
            }
            request.format = std::get<OutputFormat>(format);
        } else if (name == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return PairParse{*error};
            }
            // Changes the request only; speech keeps the separator it was built with. Started with
            // ',' and given "--decimal-separator .", the request carries '.' while a refusal still
            // writes ','.
            request.decimalSeparator = std::get<char>(read);
        }
        // --regulator and --regulators have no branch above: ChooseRegulator applied them before
        // the walk.
        return std::nullopt;
    };
    auto positional = [&](std::string_view value) -> std::optional<PairParse> {
        if (std::optional<design::Refusal> refusal = reader.read(Field::Vout, value)) {
            return PairParse{speech.refuse(*refusal)};
        }
        return std::nullopt;
    };
    if (std::optional<PairParse> stop =
            Walk<PairParse>(args, "pair", PairOptions, "VOUT", speech, option, positional)) {
        return std::move(*stop);
    }
    if (reader.has(Field::R1) && reader.has(Field::R1Range)) {
        return speech.usage(tkFixedR1AndRangeUsage);
    }
    // The file's values stand in for a series, so naming both would be contradictory.
    if (request.stockFile && reader.has(Field::Series)) {
        return speech.usage(tkStockSeriesUsage);
    }
    // Asked for after the walk, so --rank yield may stand before the options that define the
    // window.
    request.window = request.statistics.window();
    if (request.rankByYield && !request.window) {
        return speech.usage(tkRankNeedsWindowUsage);
    }
    // This assignment overwrites the whole query; parts must be set after it or it would be lost.
    request.query = reader.query();
    request.query.search.parts = parts;
    request.warnings = reader.warnings();
    // One operating-point option is enough to ask for a point. With none of them request.point
    // stays empty and the tests below do not apply.
    const bool anyPoint =
        std::any_of(design::OperatingPointFields.begin(), design::OperatingPointFields.end(),
                    [&](Field f) { return point.has(f); });
    if (anyPoint) {
        if (!point.has(Field::Vin)) {
            return speech.usage(tkPointNeedsVinUsage);
        }
        // Counts the ways the heat path was described; --theta-jc and --heatsink share one.
        // --package with --heatsink gives 2 and is refused. --theta-jc alone gives 1, so the
        // second test is needed to catch the missing half. No path at all is accepted.
        const int paths = (point.has(Field::Package) ? 1 : 0) +
                          (point.has(Field::ThetaJA) ? 1 : 0) +
                          (point.has(Field::ThetaJC) || point.has(Field::Heatsink) ? 1 : 0);
        if (paths > 1 || point.has(Field::ThetaJC) != point.has(Field::Heatsink)) {
            return speech.usage(tkThermalPathUsage);
        }
        // Three or more parts are refused only together with an operating point; without one,
        // --parts 3 passes.
        if (parts > 2) {
            return speech.usage(tkPartsWithoutPointUsage);
        }
        request.point = point.query();
        // Copied from the finished request.query, so the point and the pair search describe the
        // same regulator. Placed before reader.query() above, these lines would copy defaults.
        request.point->regulator = request.query.search;
        request.point->model = request.query.regulator;
    }
    return request;
}

CheckParse ParseCheckArguments(std::span<const std::string_view> args, char decimalSeparator,
                               TLanguage language) {
    const Speech speech{language, decimalSeparator};
    CheckRequest request;
    request.decimalSeparator = decimalSeparator;
    request.language = language;
    // One reader takes all fields here, the resistors and the operating point alike, so no routing
    // by field is needed.
    design::OperatingPointReader reader;

    RegulatorChoice choice = ChooseRegulator(args, speech);
    if (std::optional<CheckParse> stop = Stopped<CheckParse>(choice)) {
        return std::move(*stop);
    }
    if (auto& model = std::get<std::optional<design::RegulatorModel>>(choice)) {
        reader.setRegulator(std::move(*model));
    }

    auto option = [&](std::string_view name, std::string_view value) -> std::optional<CheckParse> {
        if (const std::optional<Field> field = FieldOf(name)) {
            if (std::optional<design::Refusal> refusal = reader.read(*field, value)) {
                return CheckParse{speech.refuse(*refusal)};
            }
        } else if (name == "--format") {
            auto format = ReadFormat(value, speech);
            if (auto* refusal = std::get_if<ValueRefusal>(&format)) {
                return CheckParse{std::move(*refusal)};
            }
            request.format = std::get<OutputFormat>(format);
        } else if (name == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return CheckParse{*error};
            }
            request.decimalSeparator = std::get<char>(read);
        }
        return std::nullopt;
    };
    auto positional = [&](std::string_view value) -> std::optional<CheckParse> {
        // Stops at the first positional argument. The message names --r2 as what came before: in
        // `--r1 240 --r2 720 5` it quotes the 5.
        return CheckParse{
            speech.usage(tkOneTooManyUsage, {{"name", "--r2"}, {"arg", Quoted(value)}})};
    };
    if (std::optional<CheckParse> stop =
            Walk<CheckParse>(args, "check", CheckOptions, "", speech, option, positional)) {
        return std::move(*stop);
    }
    // Tested after the walk, since the three may come in any order and between other options.
    if (!reader.has(Field::R1) || !reader.has(Field::R2) || !reader.has(Field::Vin)) {
        return speech.usage(tkCheckNeedsUsage);
    }
    // The same rule as in ParsePairArguments, written out again for this reader; a change to it
    // belongs in both places.
    const int paths = (reader.has(Field::Package) ? 1 : 0) + (reader.has(Field::ThetaJA) ? 1 : 0) +
                      (reader.has(Field::ThetaJC) || reader.has(Field::Heatsink) ? 1 : 0);
    if (paths > 1 || reader.has(Field::ThetaJC) != reader.has(Field::Heatsink)) {
        return speech.usage(tkThermalPathUsage);
    }
    request.query = reader.query();
    request.warnings = reader.warnings();
    return request;
}

NearestParse ParseNearestArguments(std::span<const std::string_view> args, char decimalSeparator,
                                   TLanguage language) {
    const Speech speech{language, decimalSeparator};
    NearestRequest request;
    request.decimalSeparator = decimalSeparator;
    request.language = language;
    // request.query does not tell whether its series was typed or is the default, so the flag
    // records it for the --stock test below.
    bool seriesNamed = false;
    auto option = [&](std::string_view name,
                      std::string_view value) -> std::optional<NearestParse> {
        if (name == "--series") {
            if (auto refusal = design::ReadNearestField(request.query, Field::Series, value)) {
                return NearestParse{speech.refuse(*refusal)};
            }
            seriesNamed = true;
        } else if (name == "--stock") {
            request.stockFile = std::string(value);
        } else if (name == "--format") {
            auto format = ReadFormat(value, speech);
            if (auto* refusal = std::get_if<ValueRefusal>(&format)) {
                return NearestParse{std::move(*refusal)};
            }
            request.format = std::get<OutputFormat>(format);
        } else if (name == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return NearestParse{*error};
            }
            request.decimalSeparator = std::get<char>(read);
        } else if (name == "--parts") {
            // A single resistor is allowed here, unlike in pair, where the count starts at 2.
            // Comparing whole strings also refuses "" and "12", so front() below is the only
            // digit.
            if (value != "1" && value != "2" && value != "3") {
                return NearestParse{
                    ValueRefusal{ExpandText(Text(tkPartsRefusal, language),
                                            {{"field", "--parts"}, {"text", Quoted(value)}})}};
            }
            request.query.parts = value.front() - '0';
        }
        return std::nullopt;
    };
    auto positional = [&](std::string_view value) -> std::optional<NearestParse> {
        // No reader stands between: the value is written into request.query at once, as --series
        // is.
        if (auto refusal = design::ReadNearestField(request.query, Field::Value, value)) {
            return NearestParse{speech.refuse(*refusal)};
        }
        return std::nullopt;
    };
    if (std::optional<NearestParse> stop = Walk<NearestParse>(
            args, "nearest", NearestOptions, "VALUE", speech, option, positional)) {
        return std::move(*stop);
    }
    // Naming the default series counts as well: what matters is that --series was given, not its
    // value.
    if (request.stockFile && seriesNamed) {
        return NearestParse{speech.usage(tkStockSeriesUsage)};
    }
    return request;
}

} // namespace ostrevo::cli

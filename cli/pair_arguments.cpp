#include "cli/pair_arguments.h"

#include "cli/engineering_format.h"
#include "series/engineering_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace ostrevo::cli {

namespace {

constexpr std::array<std::string_view, 12> PairOptions = {
    "--series",     "--r1",          "--r1-range",   "--vref",
    "--vref-range", "--iadj",        "--iadj-range", "--tolerance",
    "--count",      "--min-current", "--format",     "--decimal-separator",
};
constexpr std::array<std::string_view, 3> NearestOptions = {"--series", "--format",
                                                            "--decimal-separator"};

constexpr std::string_view NumberExamples = "a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u";

// The limits of a quantity the exact search can take, and its unit for the
// message that names them.
struct Quantity {
    const QuantityLimits* limits = nullptr;
    std::string_view unit;
    bool zeroAllowed = false;
};

constexpr Quantity Voltage{&VoltageLimits, "V"};
constexpr Quantity Current{&CurrentLimits, "A", true};
constexpr Quantity PositiveCurrent{&CurrentLimits, "A"};
constexpr Quantity Resistance{&ResistanceLimits, "\xCE\xA9"};
constexpr Quantity Tolerance{&ToleranceLimits, "%", true};
constexpr Quantity Positive{};

// "1 MV", "1 mΩ"; per cent takes no prefix: "0.001 %".
std::string WithUnit(DecimalValue value, std::string_view unit, char separator) {
    if (unit == "%") {
        return FormatExact(value, separator) + " %";
    }
    return FormatEngineering(value, unit, separator);
}

// A positive number for `what`, or the refusal naming it.
std::variant<DecimalValue, ValueRefusal> ReadNumber(std::string_view what, std::string_view text,
                                                    const Quantity& quantity = Positive,
                                                    char separator = '.') {
    const NumberText number = ParseEngineeringNumber(text);
    const std::string named = std::string(what) + ": " + Quoted(text);
    switch (number.fault) {
    case NumberTextFault::None:
        break;
    case NumberTextFault::NotANumber:
        return ValueRefusal{named + " is not " + std::string(NumberExamples)};
    case NumberTextFault::TooManyDigits:
        return ValueRefusal{named + " has more than 18 significant digits"};
    case NumberTextFault::OutOfRange:
        return ValueRefusal{named + " is out of range"};
    }
    const bool zeroAllowed = quantity.zeroAllowed;
    if (number.value.significand < 0 || (number.value.significand == 0 && !zeroAllowed)) {
        return ValueRefusal{named + " must be " +
                            (zeroAllowed ? "zero or positive" : "above zero")};
    }
    if (quantity.limits && !WithinLimits(number.value, *quantity.limits)) {
        const bool tooLarge = Compare(number.value, quantity.limits->max) > 0;
        if (tooLarge) {
            return ValueRefusal{named + " is above the limit of " +
                                WithUnit(quantity.limits->max, quantity.unit, separator)};
        }
        return ValueRefusal{named + " is finer than " +
                            WithUnit(quantity.limits->step, quantity.unit, separator) +
                            ", the step of the exact search"};
    }
    return number.value;
}

std::variant<ESeries, ValueRefusal> ReadSeries(std::string_view text) {
    if (const std::optional<ESeries> series = SeriesByName(text)) {
        return *series;
    }
    return ValueRefusal{"--series: " + Quoted(text) +
                        " is not a series (E6, E12, E24, E48, E96 or E192)"};
}

std::variant<OutputFormat, ValueRefusal> ReadFormat(std::string_view text) {
    if (text == "table") {
        return OutputFormat::Table;
    }
    if (text == "csv") {
        return OutputFormat::Csv;
    }
    if (text == "json") {
        return OutputFormat::Json;
    }
    return ValueRefusal{"--format: " + Quoted(text) + " is not table, csv or json"};
}

std::variant<std::size_t, ValueRefusal> ReadCount(std::string_view text) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || count < 1 ||
        count > MaxPairCount) {
        return ValueRefusal{"--count: " + Quoted(text) + " is not a whole number from 1 to " +
                            std::to_string(MaxPairCount)};
    }
    return count;
}

// Assigns the value of a successful read, or passes the refusal on.
template <typename T, typename Target>
std::optional<ValueRefusal> Store(std::variant<T, ValueRefusal>&& read, Target& target) {
    if (auto* refusal = std::get_if<ValueRefusal>(&read)) {
        return std::move(*refusal);
    }
    target = std::get<T>(std::move(read));
    return std::nullopt;
}

// Walks the arguments: options through `option`, the one positional value
// through `positional`. Either returns a UsageError or ValueRefusal to stop.
template <typename Result, typename OnOption, typename OnPositional>
std::optional<Result> Walk(std::span<const std::string_view> args, std::string_view subcommand,
                           std::span<const std::string_view> knownOptions,
                           std::string_view positionalName, TLanguage language, OnOption option,
                           OnPositional positional) {
    bool seenPositional = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && IsOption(arg)) {
            const std::string_view name = OptionName(arg);
            if (std::find(knownOptions.begin(), knownOptions.end(), name) == knownOptions.end()) {
                return Result{
                    UsageError{std::string(subcommand) + " has no option " + Quoted(name)}};
            }
            auto value = TakeOptionValue(args, i, language);
            if (auto* error = std::get_if<UsageError>(&value)) {
                return Result{std::move(*error)};
            }
            if (std::optional<Result> stop = option(name, std::get<std::string_view>(value))) {
                return stop;
            }
            continue;
        }
        if (seenPositional) {
            std::string reason =
                "one " + std::string(positionalName) + " only, " + Quoted(arg) + " is one too many";
            if (arg.size() > 1 && arg.front() == '-') {
                // "-h" or "-5" after the value: say what an option looks like.
                reason += "; options start with '--' (--help) and may come before or after " +
                          std::string(positionalName);
            }
            return Result{UsageError{std::move(reason)}};
        }
        seenPositional = true;
        if (std::optional<Result> stop = positional(arg)) {
            return stop;
        }
    }
    if (!seenPositional) {
        return Result{UsageError{"no " + std::string(positionalName) + " given"}};
    }
    return std::nullopt;
}

// "MIN..MAX" of `what`, each bound read as a number of the quantity.
std::variant<DecimalRange, ValueRefusal> ReadRange(std::string_view what, std::string_view text,
                                                   std::string_view example,
                                                   const Quantity& quantity, char separator) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return ValueRefusal{std::string(what) + ": " + Quoted(text) +
                            " is not a range MIN..MAX such as " + std::string(example)};
    }
    DecimalRange range;
    if (auto refusal =
            Store(ReadNumber(what, text.substr(0, dots), quantity, separator), range.low)) {
        return std::move(*refusal);
    }
    if (auto refusal =
            Store(ReadNumber(what, text.substr(dots + 2), quantity, separator), range.high)) {
        return std::move(*refusal);
    }
    return range;
}

// Legal values far from what adjustable regulators have are most often a
// forgotten prefix: "--iadj 50" for 50 uA.
struct Plausible {
    DecimalValue above; // a warning above this
    std::string_view unit;
    std::string_view usual;  // what regulators have
    std::string_view prefix; // the prefix probably forgotten
};

constexpr Plausible PlausibleVout{{1, 3}, "V", "up to a few hundred volts", "m"};
constexpr Plausible PlausibleVref{{5, 0}, "V", "1.25 V, some 0.6 V to 5 V", "m"};
constexpr Plausible PlausibleIadj{{1, -3},
                                  "A",
                                  "about 50 \xC2\xB5"
                                  "A to 100 \xC2\xB5"
                                  "A",
                                  "u"};

// The text with the prefix after every plain number: "50" to "50u",
// "50..100" to "50u..100u"; empty when every number has a prefix or marker.
std::string WithPrefix(std::string_view text, std::string_view prefix) {
    std::string result;
    bool added = false;
    while (true) {
        const std::size_t dots = text.find("..");
        const std::string_view part = text.substr(0, dots);
        result += part;
        if (!part.empty() && part.find_first_not_of("0123456789.,") == std::string_view::npos) {
            result += prefix;
            added = true;
        }
        if (dots == std::string_view::npos) {
            break;
        }
        result += "..";
        text.remove_prefix(dots + 2);
    }
    return added ? result : std::string();
}

void WarnIfUnlikely(std::string_view what, const Plausible& p, std::string_view text,
                    DecimalValue value, PairRequest& request) {
    if (Compare(value, p.above) <= 0) {
        return;
    }
    std::string warning = std::string(what) + ": " +
                          FormatEngineering(value, p.unit, request.decimalSeparator) +
                          " is far above what regulators have (" + std::string(p.usual) + ")";
    if (const std::string suggestion = WithPrefix(text, p.prefix); !suggestion.empty()) {
        warning += "; did you mean " + suggestion + "?";
    }
    request.warnings.push_back(std::move(warning));
}

} // namespace

PairParse ParsePairArguments(std::span<const std::string_view> args, char decimalSeparator,
                             TLanguage language) {
    PairRequest request;
    request.decimalSeparator = decimalSeparator;
    PairQuery& query = request.query;
    bool fixedR1 = false;
    bool rangeR1 = false;
    // The texts as typed, for the warnings.
    std::string_view voutText, vrefText, iadjText, iadjRangeText;

    auto option = [&](std::string_view name, std::string_view value) -> std::optional<PairParse> {
        std::optional<ValueRefusal> refusal;
        const char sep = decimalSeparator;
        if (name == "--series") {
            refusal = Store(ReadSeries(value), query.series);
        } else if (name == "--r1") {
            fixedR1 = true;
            DecimalValue r1;
            refusal = Store(ReadNumber("--r1", value, Resistance, sep), r1);
            query.r1 = r1;
        } else if (name == "--r1-range") {
            rangeR1 = true;
            DecimalRange range;
            refusal = Store(ReadRange("--r1-range", value, "100..360", Positive, sep), range);
            query.r1Low = range.low;
            query.r1High = range.high;
        } else if (name == "--vref") {
            vrefText = value;
            refusal = Store(ReadNumber("--vref", value, Voltage, sep), query.vref);
        } else if (name == "--vref-range") {
            DecimalRange range;
            refusal = Store(ReadRange("--vref-range", value, "1.2..1.3", Voltage, sep), range);
            query.vrefRange = range;
        } else if (name == "--iadj") {
            iadjText = value;
            refusal = Store(ReadNumber("--iadj", value, Current, sep), query.iadj);
        } else if (name == "--iadj-range") {
            iadjRangeText = value;
            DecimalRange range;
            refusal = Store(ReadRange("--iadj-range", value, "50u..100u", Current, sep), range);
            query.iadjRange = range;
        } else if (name == "--min-current") {
            DecimalValue current;
            refusal = Store(ReadNumber("--min-current", value, PositiveCurrent, sep), current);
            query.minCurrent = current;
        } else if (name == "--tolerance") {
            refusal =
                Store(ReadNumber("--tolerance", value, Tolerance, sep), query.tolerancePercent);
        } else if (name == "--count") {
            refusal = Store(ReadCount(value), query.count);
        } else if (name == "--format") {
            refusal = Store(ReadFormat(value), request.format);
        } else if (name == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return PairParse{*error};
            }
            request.decimalSeparator = std::get<char>(read);
        }
        if (refusal) {
            return PairParse{std::move(*refusal)};
        }
        return std::nullopt;
    };
    auto positional = [&](std::string_view value) -> std::optional<PairParse> {
        voutText = value;
        if (auto refusal =
                Store(ReadNumber("VOUT", value, Voltage, decimalSeparator), query.vout)) {
            return PairParse{std::move(*refusal)};
        }
        return std::nullopt;
    };
    if (std::optional<PairParse> stop =
            Walk<PairParse>(args, "pair", PairOptions, "VOUT", language, option, positional)) {
        return std::move(*stop);
    }
    if (fixedR1 && rangeR1) {
        return UsageError{"--r1 fixes R1; give it or --r1-range, not both"};
    }
    WarnIfUnlikely("VOUT", PlausibleVout, voutText, query.vout, request);
    WarnIfUnlikely("--vref", PlausibleVref, vrefText, query.vref, request);
    WarnIfUnlikely("--iadj", PlausibleIadj, iadjText, query.iadj, request);
    if (query.iadjRange) {
        WarnIfUnlikely("--iadj-range", PlausibleIadj, iadjRangeText, query.iadjRange->high,
                       request);
    }
    return request;
}

NearestParse ParseNearestArguments(std::span<const std::string_view> args, char decimalSeparator,
                                   TLanguage language) {
    NearestRequest request;
    request.decimalSeparator = decimalSeparator;
    auto option = [&](std::string_view name,
                      std::string_view value) -> std::optional<NearestParse> {
        std::optional<ValueRefusal> refusal;
        if (name == "--series") {
            refusal = Store(ReadSeries(value), request.series);
        } else if (name == "--format") {
            refusal = Store(ReadFormat(value), request.format);
        } else if (name == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value, language);
            if (const auto* error = std::get_if<UsageError>(&read)) {
                return NearestParse{*error};
            }
            request.decimalSeparator = std::get<char>(read);
        }
        if (refusal) {
            return NearestParse{std::move(*refusal)};
        }
        return std::nullopt;
    };
    auto positional = [&](std::string_view value) -> std::optional<NearestParse> {
        if (auto refusal = Store(ReadNumber("VALUE", value), request.value)) {
            return NearestParse{std::move(*refusal)};
        }
        return std::nullopt;
    };
    if (std::optional<NearestParse> stop = Walk<NearestParse>(
            args, "nearest", NearestOptions, "VALUE", language, option, positional)) {
        return std::move(*stop);
    }
    return request;
}

} // namespace ostrevo::cli

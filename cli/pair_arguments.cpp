#include "pair_arguments.h"

#include "series/engineering_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace ostrevo::cli {

namespace {

constexpr std::array<std::string_view, 9> kPairOptions = {
    "--series", "--r1",     "--r1-range",          "--vref", "--iadj", "--tolerance",
    "--count",  "--format", "--decimal-separator",
};
constexpr std::array<std::string_view, 3> kNearestOptions = {"--series", "--format",
                                                             "--decimal-separator"};

constexpr std::string_view kNumberExamples = "a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u";

// A positive number for `what`, or the refusal naming it.
std::variant<DecimalValue, ValueRefusal> ReadNumber(std::string_view what, std::string_view text,
                                                    bool zeroAllowed) {
    const NumberText number = ParseEngineeringNumber(text);
    switch (number.fault) {
    case NumberTextFault::none:
        break;
    case NumberTextFault::notANumber:
        return ValueRefusal{std::string(what) + ": " + Quoted(text) + " is not " +
                            std::string(kNumberExamples)};
    case NumberTextFault::tooManyDigits:
        return ValueRefusal{std::string(what) + ": " + Quoted(text) +
                            " has more than 18 significant digits"};
    case NumberTextFault::outOfRange:
        return ValueRefusal{std::string(what) + ": " + Quoted(text) + " is out of range"};
    }
    if (number.value.significand < 0 || (number.value.significand == 0 && !zeroAllowed)) {
        return ValueRefusal{std::string(what) + ": " + Quoted(text) + " must be " +
                            (zeroAllowed ? "zero or positive" : "above zero")};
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
        return OutputFormat::table;
    }
    if (text == "csv") {
        return OutputFormat::csv;
    }
    if (text == "json") {
        return OutputFormat::json;
    }
    return ValueRefusal{"--format: " + Quoted(text) + " is not table, csv or json"};
}

std::variant<std::size_t, ValueRefusal> ReadCount(std::string_view text) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || count < 1 ||
        count > kMaxPairCount) {
        return ValueRefusal{"--count: " + Quoted(text) + " is not a whole number from 1 to " +
                            std::to_string(kMaxPairCount)};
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
                           std::string_view positionalName, OnOption option,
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
            auto value = TakeOptionValue(args, i);
            if (auto* error = std::get_if<UsageError>(&value)) {
                return Result{std::move(*error)};
            }
            if (std::optional<Result> stop = option(name, std::get<std::string_view>(value))) {
                return stop;
            }
            continue;
        }
        if (seenPositional) {
            return Result{UsageError{"one " + std::string(positionalName) + " only, " +
                                     Quoted(arg) + " is one too many"}};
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

std::optional<ValueRefusal> ReadRange(std::string_view text, PairRequest& request) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        return ValueRefusal{"--r1-range: " + Quoted(text) +
                            " is not a range LO..HI such as 100..360"};
    }
    if (auto refusal =
            Store(ReadNumber("--r1-range", text.substr(0, dots), false), request.query.r1Low)) {
        return refusal;
    }
    return Store(ReadNumber("--r1-range", text.substr(dots + 2), false), request.query.r1High);
}

} // namespace

PairParse ParsePairArguments(std::span<const std::string_view> args, char decimalSeparator) {
    PairRequest request;
    request.decimalSeparator = decimalSeparator;
    bool fixedR1 = false;
    bool rangeR1 = false;

    auto option = [&](std::string_view name, std::string_view value) -> std::optional<PairParse> {
        std::optional<ValueRefusal> refusal;
        if (name == "--series") {
            refusal = Store(ReadSeries(value), request.query.series);
        } else if (name == "--r1") {
            fixedR1 = true;
            DecimalValue r1;
            refusal = Store(ReadNumber("--r1", value, false), r1);
            request.query.r1 = r1;
        } else if (name == "--r1-range") {
            rangeR1 = true;
            refusal = ReadRange(value, request);
        } else if (name == "--vref") {
            refusal = Store(ReadNumber("--vref", value, false), request.vref);
        } else if (name == "--iadj") {
            refusal = Store(ReadNumber("--iadj", value, true), request.iadj);
        } else if (name == "--tolerance") {
            refusal = Store(ReadNumber("--tolerance", value, true), request.tolerance);
        } else if (name == "--count") {
            refusal = Store(ReadCount(value), request.query.count);
        } else if (name == "--format") {
            refusal = Store(ReadFormat(value), request.format);
        } else if (name == "--decimal-separator") {
            const auto read = ReadDecimalSeparator(value);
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
        if (auto refusal = Store(ReadNumber("VOUT", value, false), request.vout)) {
            return PairParse{std::move(*refusal)};
        }
        return std::nullopt;
    };
    if (std::optional<PairParse> stop =
            Walk<PairParse>(args, "pair", kPairOptions, "VOUT", option, positional)) {
        return std::move(*stop);
    }
    if (fixedR1 && rangeR1) {
        return UsageError{"--r1 fixes R1; give it or --r1-range, not both"};
    }

    request.query.vout = ToDouble(request.vout);
    request.query.vref = ToDouble(request.vref);
    request.query.iadj = ToDouble(request.iadj);
    request.query.tolerancePercent = ToDouble(request.tolerance);
    return request;
}

NearestParse ParseNearestArguments(std::span<const std::string_view> args, char decimalSeparator) {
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
            const auto read = ReadDecimalSeparator(value);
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
        if (auto refusal = Store(ReadNumber("VALUE", value, false), request.value)) {
            return NearestParse{std::move(*refusal)};
        }
        return std::nullopt;
    };
    if (std::optional<NearestParse> stop =
            Walk<NearestParse>(args, "nearest", kNearestOptions, "VALUE", option, positional)) {
        return std::move(*stop);
    }
    return request;
}

} // namespace ostrevo::cli

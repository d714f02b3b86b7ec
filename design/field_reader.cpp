/*
 * Turns the text of one field at a time into numbers, ranges, series and counts and gathers them
 * into queries, handing back a Refusal where the text will not do. Targets are written only on
 * success, so a refused field leaves the query as it was. PairQueryReader also keeps the accepted
 * texts, to tell typed figures from those a regulator fills in; OperatingPointReader reads its own
 * fields and passes the rest to a PairQueryReader inside it. For a negative regulator,
 * setRegulator must come before the voltages are read, since their sign is judged at reading.
 */
#include "design/field_reader.h"

#include "design/suggestion.h"
#include "series/engineering_number.h"

#include <charconv>
#include <stdexcept>
#include <variant>

namespace ostrevo::design {

namespace {

// What a field's number may be: its limits in the exact search (none for a
// range of R1, which the query check holds to its own bounds, and for the
// value of nearest) and whether zero will do.
struct NumberRule {
    // Null skips both the upper limit and the step; the sign and zero checks still apply.
    const QuantityLimits* limits = nullptr;
    // Only reported in a refusal; the typed number is not checked against it.
    Unit unit = Unit::Volt;
    bool zeroAllowed = false;
    bool negativeAllowed = false; // a negative regulator's voltages
};

// A negative regulator's voltages are read by their magnitude's limits.
NumberRule Signed(NumberRule rule, bool negative) {
    rule.negativeAllowed = negative;
    return rule;
}

constexpr NumberRule VoltageRule{&VoltageLimits, Unit::Volt};
// Zero is a valid adjustment current, while a minimum current must be above zero and so has the
// stricter rule below.
constexpr NumberRule CurrentRule{&CurrentLimits, Unit::Ampere, true};
constexpr NumberRule PositiveCurrentRule{&CurrentLimits, Unit::Ampere};
constexpr NumberRule ResistanceRule{&ResistanceLimits, Unit::Ohm};
constexpr NumberRule ToleranceRule{&ToleranceLimits, Unit::Percent, true};
constexpr NumberRule MaxErrorRule{&MaxErrorLimits, Unit::Percent};
constexpr NumberRule PositiveResistance{nullptr, Unit::Ohm};

// The operating point's quantities: fine enough for any datasheet's figure,
// small enough that no product of them leaves the doubles.
constexpr QuantityLimits TemperatureLimits{{1, -3}, {1, 3}}; // 0.001 °C, 1000 °C
constexpr QuantityLimits ThetaLimits{{1, -3}, {1, 4}};       // 0.001 °C/W, 10000 °C/W
constexpr QuantityLimits FrequencyLimits{{1, -3}, {1, 9}};   // 1 mHz, 1 GHz
constexpr QuantityLimits PowerLimits{{1, -6}, {1, 4}};       // 1 µW, 10 kW
constexpr NumberRule LoadRule{&CurrentLimits, Unit::Ampere, true};
// The one fixed rule that takes a negative number: -40 is read as it stands, and its magnitude 40
// is held to the limits.
constexpr NumberRule AmbientRule{&TemperatureLimits, Unit::Celsius, true, true};
constexpr NumberRule ThetaRule{&ThetaLimits, Unit::Theta};
constexpr NumberRule CaseThetaRule{&ThetaLimits, Unit::Theta, true};
constexpr NumberRule FrequencyRule{&FrequencyLimits, Unit::Hertz};
constexpr NumberRule PowerRule{&PowerLimits, Unit::Watt};

using NumberRead = std::variant<DecimalValue, Refusal>;

Refusal TextRefusal(RefusalKind kind, Field field, std::string_view text, Unit unit = Unit::Volt) {
    Refusal refusal;
    refusal.kind = kind;
    refusal.field = field;
    refusal.unit = unit;
    refusal.text = std::string(text);
    return refusal;
}

// Checks in order: the text parses, the sign and zero suit the rule, the magnitude keeps to the
// limits. The first failure decides the refusal, and the value returned keeps its sign.
NumberRead ReadNumber(Field field, std::string_view text, const NumberRule& rule) {
    const NumberText number = ParseEngineeringNumber(text);
    switch (number.fault) {
    case NumberTextFault::None:
        break;
    case NumberTextFault::NotANumber:
        return TextRefusal(RefusalKind::NotANumber, field, text);
    case NumberTextFault::TooManyDigits:
        return TextRefusal(RefusalKind::TooManyDigits, field, text);
    case NumberTextFault::OutOfRange:
        return TextRefusal(RefusalKind::OutOfRange, field, text);
    }
    const DecimalValue value = number.value;
    const bool negative = value.significand < 0 && rule.negativeAllowed;
    // A rule that allows negatives still refuses zero unless it allows that too, so a negative
    // regulator's voltage of 0 is turned down.
    if ((value.significand < 0 && !negative) || (value.significand == 0 && !rule.zeroAllowed)) {
        // Where zero is allowed, only a negative number can get here, hence Negative; otherwise
        // NotPositive covers both zero and below. An adjustment current of -50u gives the first, a
        // resistance of 0 the second.
        return TextRefusal(rule.zeroAllowed ? RefusalKind::Negative : RefusalKind::NotPositive,
                           field, text, rule.unit);
    }
    const DecimalValue magnitude =
        negative ? DecimalValue{-value.significand, value.exponent} : value;
    if (rule.limits && !WithinLimits(magnitude, *rule.limits)) {
        // Failing the limits means too large or finer than the step. The finer kind is assumed
        // first and replaced below when the magnitude exceeds the maximum, so a number that is
        // both is reported as above the limit.
        Refusal refusal = TextRefusal(RefusalKind::FinerThanStep, field, text, rule.unit);
        refusal.value = value;
        refusal.high = rule.limits->max;
        refusal.step = rule.limits->step;
        if (Compare(magnitude, rule.limits->max) > 0) {
            refusal.kind = RefusalKind::AboveLimit;
        }
        return refusal;
    }
    return value;
}

using RangeRead = std::variant<DecimalRange, Refusal>;

// "MIN..MAX", each bound read by the field's rule.
RangeRead ReadRange(Field field, std::string_view text, std::string_view example,
                    const NumberRule& rule) {
    // Splits at the first two dots in a row, so the single decimal points of "1.2..1.3" stay
    // within their bounds. The order of the bounds is not compared here: ReadSpan does that for
    // its own fields, and PairQueryReader stores them as typed.
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        Refusal refusal = TextRefusal(RefusalKind::NotARange, field, text, rule.unit);
        refusal.example = std::string(example);
        return refusal;
    }
    // The lower bound is read first, so when both are bad the refusal tells of the lower one.
    NumberRead low = ReadNumber(field, text.substr(0, dots), rule);
    if (auto* refusal = std::get_if<Refusal>(&low)) {
        return std::move(*refusal);
    }
    NumberRead high = ReadNumber(field, text.substr(dots + 2), rule);
    if (auto* refusal = std::get_if<Refusal>(&high)) {
        return std::move(*refusal);
    }
    return DecimalRange{std::get<DecimalValue>(low), std::get<DecimalValue>(high)};
}

std::variant<ESeries, Refusal> ReadSeries(Field field, std::string_view text) {
    if (const std::optional<ESeries> series = SeriesByName(text)) {
        return *series;
    }
    return TextRefusal(RefusalKind::NotASeries, field, text);
}

// A whole number from 1 to max.
std::variant<std::size_t, Refusal> ReadCount(Field field, std::string_view text,
                                             std::size_t max = MaxPairCount) {
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars takes neither a leading blank nor a plus sign, and a minus sign fails for an
    // unsigned type. The end check turns down trailing text such as "12x"; a number too big for
    // the type comes back as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || count < 1 ||
        count > max) {
        Refusal refusal = TextRefusal(RefusalKind::NotACount, field, text);
        // Carries the largest count allowed along with the refusal.
        refusal.high = {static_cast<std::int64_t>(max), 0};
        return refusal;
    }
    return count;
}

// Stores a successful read, or hands its refusal on.
template <typename T, typename Target>
std::optional<Refusal> Store(std::variant<T, Refusal>&& read, Target& target) {
    // Returns before the assignment, so the target keeps its earlier value when the read was
    // refused.
    if (auto* refusal = std::get_if<Refusal>(&read)) {
        return std::move(*refusal);
    }
    target = std::get<T>(std::move(read));
    return std::nullopt;
}

} // namespace

// Reads one field into the stored query and returns the refusal, if any. A field may be read
// again, the later success replacing the earlier. Fields that do not belong to a pair query throw,
// as that is a caller's mistake and not bad input.
std::optional<Refusal> PairQueryReader::read(Field field, std::string_view text) {
    PairQuery& q = query_.search;
    // Taken from the regulator set so far: without one, or with a positive one, a voltage of -5 is
    // refused as not positive.
    const bool negative = query_.regulator && query_.regulator->negative();
    if (IsOperatingPointField(field)) {
        throw std::invalid_argument("PairQueryReader: an operating point's field");
    }
    std::optional<Refusal> refusal;
    switch (field) {
    case Field::Value:
        throw std::invalid_argument("PairQueryReader: Value is no field of a pair query");
    case Field::Regulator:
        throw std::invalid_argument("PairQueryReader: a regulator is set, not read");
    case Field::DividerRatio: {
        std::size_t ratio = 0;
        refusal = Store(ReadCount(field, text, MaxDividerRatio), ratio);
        if (!refusal) {
            // Kept beside the query, not in it; it takes effect only when query() applies a
            // regulator.
            dividerRatio_ = static_cast<std::int64_t>(ratio);
        }
        break;
    }
    case Field::Vout:
        refusal = Store(ReadNumber(field, text, Signed(VoltageRule, negative)), q.vout);
        break;
    case Field::Series:
        refusal = Store(ReadSeries(field, text), q.series);
        break;
    case Field::R1: {
        DecimalValue r1;
        refusal = Store(ReadNumber(field, text, ResistanceRule), r1);
        if (!refusal) {
            q.r1 = r1;
        }
        break;
    }
    case Field::R1Range: {
        // Both bounds are read into a local first, so a good lower bound with a bad upper one
        // changes nothing in the query.
        DecimalRange range;
        refusal = Store(ReadRange(field, text, "100..360", PositiveResistance), range);
        if (!refusal) {
            q.r1Low = range.low;
            q.r1High = range.high;
        }
        break;
    }
    case Field::Vref:
        refusal = Store(ReadNumber(field, text, Signed(VoltageRule, negative)), q.vref);
        break;
    case Field::VrefRange: {
        DecimalRange range;
        // The example shown in a refusal follows the regulator's sign, so that it would itself be
        // accepted.
        refusal = Store(ReadRange(field, text, negative ? "-1.3..-1.2" : "1.2..1.3",
                                  Signed(VoltageRule, negative)),
                        range);
        if (!refusal) {
            q.vrefRange = range;
        }
        break;
    }
    case Field::Iadj:
        refusal = Store(ReadNumber(field, text, CurrentRule), q.iadj);
        break;
    case Field::IadjRange: {
        DecimalRange range;
        refusal = Store(ReadRange(field, text, "50u..100u", CurrentRule), range);
        if (!refusal) {
            q.iadjRange = range;
        }
        break;
    }
    case Field::Tolerance:
        refusal = Store(ReadNumber(field, text, ToleranceRule), q.tolerancePercent);
        break;
    case Field::MaxError: {
        DecimalValue bound;
        refusal = Store(ReadNumber(field, text, MaxErrorRule), bound);
        if (!refusal) {
            q.maxError = bound;
        }
        break;
    }
    case Field::MinCurrent: {
        DecimalValue current;
        refusal = Store(ReadNumber(field, text, PositiveCurrentRule), current);
        if (!refusal) {
            q.minCurrent = current;
        }
        break;
    }
    case Field::Count:
        refusal = Store(ReadCount(field, text), q.count);
        break;
    default: // the operating point's, refused above
        break;
    }
    if (!refusal) {
        // Recorded only after success, so has() means read and accepted, not merely attempted. A
        // refused second attempt leaves the first text in place, matching the value still held in
        // the query.
        texts_[static_cast<std::size_t>(field)] = std::string(text);
    }
    return refusal;
}

bool PairQueryReader::has(Field field) const {
    return texts_[static_cast<std::size_t>(field)].has_value();
}

void PairQueryReader::setRegulator(RegulatorModel model) {
    query_.regulator = std::move(model);
}

// Works on a copy, so the regulator's figures never mix with the typed ones in query_ and each
// call starts again from what was read.
PairDesignQuery PairQueryReader::query() const {
    PairDesignQuery query = query_;
    if (query.regulator) {
        // Filled by position, so the order must match the members of GivenFields. A fixed R1
        // counts as much as a range of R1.
        const GivenFields given{has(Field::Vref),       has(Field::VrefRange),
                                has(Field::Iadj),       has(Field::IadjRange),
                                has(Field::MinCurrent), has(Field::R1Range) || has(Field::R1)};
        ApplyRegulator(*query.regulator, given, dividerRatio_, query.search);
        // A minimum current that is present though none was typed goes out together with the
        // divider ratio; a typed one leaves dividerRule alone.
        if (!given.minCurrent && query.search.minCurrent) {
            query.dividerRule = dividerRatio_;
        }
    }
    return query;
}

std::vector<Warning> PairQueryReader::warnings() const {
    // Looks at query_ and not at query(), so figures filled in for a regulator are not examined.
    const PairQuery& q = query_.search;
    // A regulator's own figures are what it has; only what was typed warns.
    const bool typedOnly = query_.regulator.has_value();
    const auto text = [&](Field field) -> std::string_view {
        const std::optional<std::string>& typed = texts_[static_cast<std::size_t>(field)];
        return typed ? std::string_view(*typed) : std::string_view();
    };
    std::vector<Warning> warnings;
    const auto warn = [&](Field field, DecimalValue value) {
        // With a regulator set, a field nobody typed is passed over. Without one, the query's
        // current value is checked even if untyped, with an empty text.
        if (typedOnly && !has(field)) {
            return;
        }
        // Judged by magnitude, so -5 V is checked as 5 V.
        if (value.significand < 0) {
            value.significand = -value.significand;
        }
        if (std::optional<Warning> w = UnlikelyValue(field, value, text(field))) {
            warnings.push_back(std::move(*w));
        }
    };
    warn(Field::Vout, q.vout);
    warn(Field::Vref, q.vref);
    warn(Field::Iadj, q.iadj);
    if (q.iadjRange) {
        // Of a range of adjustment currents only the upper bound is checked.
        warn(Field::IadjRange, q.iadjRange->high);
    }
    return warnings;
}

namespace {

DecimalValue Magnitude(DecimalValue value) {
    return {value.significand < 0 ? -value.significand : value.significand, value.exponent};
}

// One value or "MIN..MAX", by magnitude, the smaller first.
std::variant<DecimalRange, Refusal> ReadSpan(Field field, std::string_view text,
                                             std::string_view example, const NumberRule& rule) {
    DecimalRange range;
    // A single value becomes a range with equal ends: a load of "0.5" is stored as 0.5 to 0.5.
    if (text.find("..") == std::string_view::npos) {
        NumberRead one = ReadNumber(field, text, rule);
        if (auto* refusal = std::get_if<Refusal>(&one)) {
            return std::move(*refusal);
        }
        range.low = range.high = Magnitude(std::get<DecimalValue>(one));
        return range;
    }
    RangeRead read = ReadRange(field, text, example, rule);
    if (auto* refusal = std::get_if<Refusal>(&read)) {
        return std::move(*refusal);
    }
    range = std::get<DecimalRange>(read);
    // Must be settled before the magnitudes are taken, as the signs are gone afterwards.
    const bool negative = range.low.significand < 0 || range.high.significand < 0;
    range.low = Magnitude(range.low);
    range.high = Magnitude(range.high);
    if (negative) {
        std::swap(range.low, range.high); // -15..-12 is 12 V to 15 V in magnitude
    }
    // Catches bounds typed in the wrong order: "14..10" stays 14 and 10, and "-12..-15" is swapped
    // to 15 and 12; both are refused. Equal bounds pass.
    if (Compare(range.low, range.high) > 0) {
        Refusal refusal = TextRefusal(RefusalKind::RangeReversed, field, text, rule.unit);
        refusal.text.clear();
        return refusal;
    }
    return range;
}

// Like Store, for a target that may be empty: a refusal leaves it empty if nothing was read
// before.
template <typename T>
std::optional<Refusal> StoreOptional(std::variant<T, Refusal>&& read, std::optional<T>& target) {
    T value{};
    std::optional<Refusal> refusal = Store(std::move(read), value);
    if (!refusal) {
        target = value;
    }
    return refusal;
}

} // namespace

// Fields of the operating point are stored here, the others go to pair_. R1 and the divider ratio
// are needed on both sides and so are handed to both.
std::optional<Refusal> OperatingPointReader::read(Field field, std::string_view text) {
    OperatingPointQuery& q = point_;
    const bool negative = q.model && q.model->negative();
    std::optional<Refusal> refusal;
    switch (field) {
    case Field::R1: {
        refusal = pair_.read(field, text);
        if (!refusal) {
            // The read just above succeeded, so pair_ holds an R1 to copy. Reading it through
            // pair_ also makes it count as given when the regulator is applied.
            q.r1 = *pair_.query().search.r1;
        }
        break;
    }
    case Field::R2:
        refusal = Store(ReadNumber(field, text, ResistanceRule), q.r2);
        break;
    case Field::Vin:
        // Stored as magnitudes, so for a negative regulator "-15..-12" becomes 12 to 15, whereas
        // Vout and Vref keep their sign in pair_.
        refusal = Store(
            ReadSpan(field, text, negative ? "-15..-12" : "10..14", Signed(VoltageRule, negative)),
            q.vin);
        break;
    case Field::Load:
        refusal = Store(ReadSpan(field, text, "0..1", LoadRule), q.load);
        break;
    case Field::Ambient:
        refusal = Store(ReadNumber(field, text, AmbientRule), q.ambient);
        break;
    case Field::Package:
        // Taken as typed; no name is checked or refused here.
        q.package = std::string(text);
        break;
    case Field::ThetaJA:
        refusal = StoreOptional(ReadNumber(field, text, ThetaRule), q.thetaJA);
        break;
    case Field::ThetaJC:
        // Unlike the other two thermal resistances, this one may be zero.
        refusal = StoreOptional(ReadNumber(field, text, CaseThetaRule), q.thetaJC);
        break;
    case Field::Heatsink:
        refusal = StoreOptional(ReadNumber(field, text, ThetaRule), q.heatsink);
        break;
    case Field::RippleHz:
        refusal = Store(ReadNumber(field, text, FrequencyRule), q.rippleHz);
        break;
    case Field::ResistorRating:
        refusal = Store(ReadNumber(field, text, PowerRule), q.resistorRating);
        break;
    case Field::DividerRatio: {
        std::size_t ratio = 0;
        refusal = Store(ReadCount(field, text, MaxDividerRatio), ratio);
        if (!refusal) {
            q.dividerRatio = static_cast<std::int64_t>(ratio);
            // The same text passes the same check again, so this second read cannot refuse what
            // the first accepted and the two ratios stay equal.
            refusal = pair_.read(field, text);
        }
        break;
    }
    default:
        // Value and Regulator land here too and throw in pair_.
        refusal = pair_.read(field, text);
        break;
    }
    if (!refusal) {
        read_[static_cast<std::size_t>(field)] = true;
    }
    return refusal;
}

bool OperatingPointReader::has(Field field) const {
    return read_[static_cast<std::size_t>(field)];
}

void OperatingPointReader::setRegulator(RegulatorModel model) {
    // Copied before the move on the next line, which would otherwise leave nothing to copy. Both
    // readers need the model, as each judges the sign of its own voltages.
    point_.model = model;
    pair_.setRegulator(std::move(model));
}

OperatingPointQuery OperatingPointReader::query() const {
    OperatingPointQuery q = point_;
    // Asks pair_ for its finished query, so the regulator part holds the figures filled in for the
    // model and not only the typed ones.
    const PairDesignQuery pair = pair_.query();
    q.regulator = pair.search;
    q.model = pair.regulator;
    return q;
}

// Only Value and Series belong to this query; another field throws. Value has to be positive but
// meets no upper limit or step here.
std::optional<Refusal> ReadNearestField(NearestQuery& query, Field field, std::string_view text) {
    switch (field) {
    case Field::Value:
        return Store(ReadNumber(field, text, PositiveResistance), query.value);
    case Field::Series:
        return Store(ReadSeries(field, text), query.series);
    default:
        throw std::invalid_argument("ReadNearestField: not a field of a nearest query");
    }
}

} // namespace ostrevo::design

/*
 * Works out the operating point of a regulator and its resistor pair: heat, headroom, minimum
 * load, resistor power and adjust capacitor. CheckOperatingPoint refuses a bad query first, and
 * the arithmetic after it relies on that, since it divides by the resistors. A Circuit then holds
 * the spreads of resistors, reference and pin current as magnitudes, and the first four checks try
 * the corners of those spreads to find the worst. Their values stay exact rationals until a
 * verdict is reached, and Nearest rounds only what is reported. KeepPassingPairs runs the same
 * evaluation over rows of pairs.
 */
#include "design/operating_point.h"

#include "design/exact_rational.h"
#include "series/double_bits.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace ostrevo::design {

namespace {

// A double as the exact rational it is: its significand times a power of two.
Rational ExactlyOf(double value) {
    // frexp gives a fraction of at least one half and below one in magnitude, so scaling by 2^53
    // makes it a whole number that an int64 holds without loss. For 1.5 it gives 0.75 and exponent
    // 1, and the result is 0.75 * 2^53 over 2^52.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    BigInt power = 1;
    // Built in steps of at most 62 bits, as 1 << 62 is the largest power of two an int64 holds.
    for (int left = exponent < 0 ? -exponent : exponent; left > 0; left -= 62) {
        power = power * BigInt(std::int64_t{1} << (left < 62 ? left : 62));
    }
    return exponent >= 0 ? Rational(BigInt(significand) * power, 1)
                         : Rational(BigInt(significand), power);
}

// The double nearest the exact value, ties to even: every figure is the
// exact value rounded once, as the pair search's are. The quotient of two
// approximations lands within a unit or two of it; the midpoints to the
// neighbours, compared exactly, say which double it is.
double Nearest(const Rational& value) {
    double nearest = value.toDouble();
    // Zero returns plain zero, and a value beyond the doubles' range returns as it came, since
    // ExactlyOf needs a finite number.
    if (value.sign() == 0 || !std::isfinite(nearest)) {
        return value.sign() == 0 ? 0.0 : nearest;
    }
    for (int step = 0; step < 64; ++step) {
        const double below = std::nextafter(nearest, -INFINITY);
        const double above = std::nextafter(nearest, INFINITY);
        const Rational here = ExactlyOf(nearest);
        const Rational lowMid = (ExactlyOf(below) + here) / Rational(2);
        const Rational highMid = (here + ExactlyOf(above)) / Rational(2);
        // Of two neighbouring doubles exactly one has a zero last bit, so this picks the same one
        // whichever side the tie is met from.
        const auto even = [](double a, double b) {
            return (BitsOfDouble(a) & 1U) == 0 ? a : b;
        };
        if (value < lowMid) {
            nearest = below;
        } else if (value > highMid) {
            nearest = above;
        } else if (value == lowMid) {
            return even(below, nearest);
        } else if (value == highMid) {
            return even(nearest, above);
        } else {
            return nearest;
        }
    }
    return nearest;
}

// A quantity's value at each side of its spread; a quantity without a
// spread has the typical side alone.
struct Spread {
    Rational low;
    Rational typical;
    Rational high;
    bool wide = false;

    const Rational& at(Side side) const {
        return side == Side::Low ? low : side == Side::High ? high : typical;
    }
    // A quantity without a spread yields one side, which keeps the corner loops from trying equal
    // values twice and lets the reported corner say Typical.
    std::vector<Side> sides() const {
        if (wide) {
            return {Side::Low, Side::High};
        }
        return {Side::Typical};
    }
};

Rational Magnitude(const Rational& value) {
    return value.sign() < 0 ? -value : value;
}

// For a reference of -1.275 to -1.225 the magnitudes arrive as 1.275 and 1.225, and Min and Max
// put them back in order, so that low is never above high.
Spread SpreadOf(DecimalRange range, DecimalValue typical) {
    // The magnitudes: a negative regulator's low side is its least negative.
    Rational a = Magnitude(Rational::Of(range.low));
    Rational b = Magnitude(Rational::Of(range.high));
    Spread s{Min(a, b), Magnitude(Rational::Of(typical)), Max(a, b), false};
    s.wide = s.low != s.high;
    return s;
}

// The tolerance is a fraction, not per cent: 1000 ohms at 0.01 spans 990 to 1010. A zero tolerance
// leaves the Typical side alone.
Spread ResistorSpread(const Rational& r, const Rational& tolerance) {
    Spread s{r * (Rational(1) - tolerance), r, r * (Rational(1) + tolerance), false};
    s.wide = tolerance.sign() != 0;
    return s;
}

// A leg's resistors, the first as the row gives it for a single leg.
struct LegParts {
    LegKind kind = LegKind::Single;
    std::vector<Rational> parts;

    // A single leg takes its value from the row and ignores leg.first; a double leg ignores the
    // row's value and is computed from its two parts.
    LegParts(DecimalValue single, const Leg& leg)
        : kind(leg.kind) {
        parts.push_back(Rational::Of(kind == LegKind::Single ? single : leg.first));
        if (kind != LegKind::Single) {
            parts.push_back(Rational::Of(leg.second));
        }
    }

    // The leg's value with its resistors at these values.
    static Rational ValueOf(LegKind kind, const Rational& a, const Rational& b) {
        switch (kind) {
        case LegKind::Single:
            break;
        case LegKind::Series:
            return a + b;
        case LegKind::Parallel:
            return a * b / (a + b);
        }
        return a;
    }
    Rational value() const { return ValueOf(kind, parts.front(), parts.back()); }
};

// Vin and load have no typical figure of their own, so the typical slot holds the high end; the
// checks ask for Low or High by name. Signs are kept, as CheckOperatingPoint has refused negative
// values.
Spread RangeSpread(DecimalRange range) {
    const Rational low = Rational::Of(range.low);
    const Rational high = Rational::Of(range.high);
    return {low, high, high, low != high};
}

// The figures of the pair at one corner, all magnitudes.
struct PairAt {
    Rational vout;
    Rational divider; // what the output feeds into R1
    Rational vref;
    Rational pin;
    Rational powerR1;
    Rational powerR2;
};

class Circuit {
public:
    explicit Circuit(const OperatingPointQuery& q)
        : topology_(q.regulator.topology)
        , tolerance_(Rational::Of(q.regulator.tolerancePercent) / Rational(100))
        , r1Leg_(q.r1, q.r1Leg)
        , r2Leg_(q.r2, q.r2Leg)
        // Both kinds of leg scale with their resistors: every resistor at
        // one end puts the leg at that end.
        , r1_(ResistorSpread(r1Leg_.value(), tolerance_))
        , r2_(ResistorSpread(r2Leg_.value(), tolerance_))
        , vref_(SpreadOf(WorstCaseVref(q.regulator), q.regulator.vref))
        , pin_(SpreadOf(WorstCaseIadj(q.regulator), q.regulator.iadj)) {}

    // The resistor across the reference fixes the current, and the pin's current is added in the
    // other one. With Vref 1.25 V across R1 = 250 ohms, 50 uA from the pin and R2 = 750 ohms, 5 mA
    // flows in R1 and 5.05 mA in R2, so Vout is 1.25 + 3.7875 = 5.0375 V.
    PairAt at(const Corner& c) const {
        const Rational& r1 = r1_.at(c.r1);
        const Rational& r2 = r2_.at(c.r2);
        const Rational& v = vref_.at(c.vref);
        const Rational& i = pin_.at(c.iadj);
        PairAt p{{}, {}, v, i, {}, {}};
        if (topology_ == Topology::AcrossR1) {
            const Rational throughR1 = v / r1;
            const Rational throughR2 = throughR1 + i;
            p.vout = v + throughR2 * r2;
            p.divider = throughR1;
            p.powerR1 = v * throughR1;
            p.powerR2 = throughR2 * throughR2 * r2;
        } else {
            // The pin draws its current out of the divider, through R1.
            const Rational throughR2 = v / r2;
            const Rational throughR1 = throughR2 + i;
            p.vout = v + throughR1 * r1;
            p.divider = throughR1;
            p.powerR1 = throughR1 * throughR1 * r1;
            p.powerR2 = v * throughR2;
        }
        return p;
    }

    PairAt typical() const { return at(Corner{}); }

    // From one to sixteen corners, never none, so the callers may read their worst value without a
    // test. Low sides come first, and as the callers compare strictly, the earliest of equal
    // corners is the one reported.
    std::vector<Corner> corners() const {
        std::vector<Corner> all;
        for (Side a : r1_.sides()) {
            for (Side b : r2_.sides()) {
                for (Side v : vref_.sides()) {
                    for (Side i : pin_.sides()) {
                        all.push_back({a, b, v, i});
                    }
                }
            }
        }
        return all;
    }

    // The regulator's own share of the pin current: a three-terminal part's
    // adjust current comes from the input and leaves at Vout - Vref; a
    // feedback pin's is drawn from the divider, outside the part.
    Rational pinPower(const PairAt& p, const Rational& vin) const {
        if (topology_ != Topology::AcrossR1) {
            return {};
        }
        const Rational drop = vin - p.vout + p.vref;
        return drop.sign() > 0 ? p.pin * drop : Rational{};
    }

    const Spread& r1() const { return r1_; }
    const Spread& r2() const { return r2_; }
    const Spread& pin() const { return pin_; }
    Topology topology() const { return topology_; }
    const Rational& tolerance() const { return tolerance_; }
    const LegParts& r1Leg() const { return r1Leg_; }
    const LegParts& r2Leg() const { return r2Leg_; }
    const Spread& vref() const { return vref_; }

private:
    // Declaration order is initialisation order: the spreads of R1 and R2 are computed from the
    // tolerance and the legs above them.
    Topology topology_;
    Rational tolerance_;
    LegParts r1Leg_;
    LegParts r2Leg_;
    Spread r1_;
    Spread r2_;
    Spread vref_;
    Spread pin_;
};

// The drop from input to output is borne at the load's current plus the divider's: 12 V in, 5 V
// out, 1 A and 5 mA give 7 * 1.005 = 7.035 W before the pin's share. An input at or below the
// output counts as no heat here rather than negative heat.
Rational Dissipation(const Circuit& circuit, const PairAt& p, const Rational& vin,
                     const Rational& load) {
    const Rational drop = vin - p.vout;
    const Rational main = drop.sign() > 0 ? drop * (load + p.divider) : Rational{};
    return main + circuit.pinPower(p, vin);
}

// a against a limit that must not be exceeded: the exact limit passes.
Verdict NotAbove(const Rational& value, const Rational& limit, bool& atLimit) {
    // Set by exact comparison, before any rounding, so a value that merely prints like the limit
    // is not taken for it.
    atLimit = value == limit;
    return value > limit ? Verdict::Fails : Verdict::Ok;
}

// The circuit works in magnitudes; a negative regulator's output gets its sign back only here, for
// the report.
double Signed(const Rational& magnitude, bool negative) {
    const double value = Nearest(magnitude);
    return negative ? -value : value;
}

// Heat never falls as input or load rises, so both are held at their high end and only the pair's
// corners are searched. The typical figure uses the same high input and load with typical parts.
// Without a thermal path the power and the largest permitted resistances can still be filled in,
// but no temperature or verdict is set.
ThermalCheck Thermal(const OperatingPointQuery& q, const Circuit& circuit, const Spread& vin,
                     const Spread& load) {
    ThermalCheck check;
    const bool negative = q.regulator.vref.significand < 0;
    const Rational& vinHigh = vin.at(Side::High);
    const Rational& loadHigh = load.at(Side::High);
    check.corner.vin = vin.wide ? Side::High : Side::Typical;
    check.corner.load = load.wide ? Side::High : Side::Typical;
    const Rational pdTypical = Dissipation(circuit, circuit.typical(), vinHigh, loadHigh);
    std::optional<Rational> pdWorst;
    for (const Corner& c : circuit.corners()) {
        const PairAt p = circuit.at(c);
        const Rational pd = Dissipation(circuit, p, vinHigh, loadHigh);
        // Vout and the divider's current are stored from the very corner that gives the most heat,
        // not as extremes of their own.
        if (!pdWorst || pd > *pdWorst) {
            pdWorst = pd;
            check.corner.pair = c;
            check.voutWorst = Signed(p.vout, negative);
            check.dividerWorst = Nearest(p.divider);
        }
    }
    check.pdTypical = Nearest(pdTypical);
    check.pdWorst = Nearest(*pdWorst);

    // At most one of these paths is given, as CheckOperatingPoint refuses two, so the order of the
    // tests decides nothing.
    std::optional<Rational> theta;
    if (q.thetaJA) {
        theta = Rational::Of(*q.thetaJA);
    } else if (q.thetaJC && q.heatsink) {
        theta = Rational::Of(*q.thetaJC) + Rational::Of(*q.heatsink);
    } else if (q.package && q.model) {
        for (const PackageTheta& p : q.model->thetaJA) {
            if (SameRegulatorName(p.package, *q.package)) {
                theta = Rational::Of(p.thetaJA);
            }
        }
    }
    const Rational ambient = Rational::Of(q.ambient);
    std::optional<Rational> tjMax;
    if (q.model && q.model->junctionMax) {
        tjMax = Rational::Of(*q.model->junctionMax);
        check.tjMax = Nearest(*tjMax);
        // Both conditions are needed: no heat would divide by zero, and an ambient at or above the
        // maximum leaves no resistance that would do. With 125 and 25 degrees and 2 W the largest
        // is 50 degrees per watt; a junction-to-case figure of 3 leaves 47 for the heatsink.
        if (pdWorst->sign() > 0 && *tjMax > ambient) {
            const Rational largest = (*tjMax - ambient) / *pdWorst;
            check.largestTheta = Nearest(largest);
            if (q.thetaJC) {
                check.largestHeatsink = Nearest(largest - Rational::Of(*q.thetaJC));
            }
        }
    }
    if (!theta) {
        return check;
    }
    check.theta = Nearest(*theta);
    const Rational tjWorst = ambient + *pdWorst * *theta;
    check.tjTypical = Nearest(ambient + pdTypical * *theta);
    check.tjWorst = Nearest(tjWorst);
    if (tjMax) {
        check.verdict = NotAbove(tjWorst, *tjMax, check.atLimit);
    }
    return check;
}

// The lowest input meets the highest output over the corners. The load plays no part, and without
// a dropout figure in the model only the voltages are given, with the verdict left untouched.
HeadroomCheck Headroom(const OperatingPointQuery& q, const Circuit& circuit, const Spread& vin) {
    HeadroomCheck check;
    const bool negative = q.regulator.vref.significand < 0;
    const Rational& vinLow = vin.at(Side::Low);
    check.corner.vin = vin.wide ? Side::Low : Side::Typical;
    std::optional<Rational> highest;
    for (const Corner& c : circuit.corners()) {
        const Rational vout = circuit.at(c).vout;
        if (!highest || vout > *highest) {
            highest = vout;
            check.corner.pair = c;
        }
    }
    const Rational worst = vinLow - *highest;
    check.typical = Nearest(vinLow - circuit.typical().vout);
    check.worst = Nearest(worst);
    check.voutWorst = Signed(*highest, negative);
    if (!q.model || !q.model->dropoutMax) {
        return check;
    }
    const Rational dropout = Rational::Of(*q.model->dropoutMax);
    check.dropout = Nearest(dropout);
    check.atLimit = worst == dropout;
    // Within a tenth above the dropout warns; each boundary itself passes.
    const Rational margin = dropout * Rational(11) / Rational(10);
    // With a dropout of 2 V, 1.9 V fails, exactly 2 V passes with atLimit set, 2.1 V warns, and
    // 2.2 V passes again.
    check.verdict = worst < dropout                     ? Verdict::Fails
                    : worst > dropout && worst < margin ? Verdict::Warning
                                                        : Verdict::Ok;
    return check;
}

// a - b exactly, or none when it needs more digits than a decimal holds.
std::optional<DecimalValue> Difference(DecimalValue a, DecimalValue b) {
    a = Normalized(a);
    b = Normalized(b);
    // Both are brought to the smaller exponent: 1e-2 less 35e-4 becomes 100 - 35 = 65, at exponent
    // -4.
    const int exponent = std::min(a.exponent, b.exponent);
    __extension__ typedef __int128 Wide;
    auto scaled = [&](DecimalValue v) -> std::optional<Wide> {
        const int shift = v.exponent - exponent;
        // An exponent gap this large gives up; below it the table index is valid and the product
        // fits 128 bits.
        if (shift >= MaxDecimalDigits) {
            return std::nullopt;
        }
        return Wide{v.significand} *
               static_cast<Wide>(PowersOfTen[static_cast<std::size_t>(shift)]);
    };
    const std::optional<Wide> sa = scaled(a);
    const std::optional<Wide> sb = scaled(b);
    if (!sa || !sb) {
        return std::nullopt;
    }
    const Wide d = *sa - *sb;
    const Wide limit = static_cast<Wide>(PowersOfTen[MaxDecimalDigits]);
    if (d >= limit || d <= -limit) {
        return std::nullopt;
    }
    return Normalized({static_cast<std::int64_t>(d), exponent});
}

// Two rules share this check. The divider rule asks the divider alone to carry dividerRatio times
// the highest pin current; otherwise the divider and the lowest load together must reach the
// model's minimum load. A model with neither, or no model, returns without figures.
MinimumLoadCheck MinimumLoad(const OperatingPointQuery& q, const Circuit& circuit,
                             const Spread& load) {
    MinimumLoadCheck check;
    if (!q.model) {
        return check;
    }
    const bool dividerRule = DividerRuleApplies(*q.model);
    if (!dividerRule && !q.model->minLoadMax) {
        return check;
    }
    Rational required;
    // Stays zero under the divider rule, so the load's current does not count towards it.
    Rational loadLow;
    if (dividerRule) {
        check.rule = MinimumLoadRule::DividerRatio;
        required = Rational(q.dividerRatio) * circuit.pin().high;
    } else {
        check.rule = MinimumLoadRule::MinimumLoad;
        required = Rational::Of(*q.model->minLoadMax);
        loadLow = load.at(Side::Low);
        check.corner.load = load.wide ? Side::Low : Side::Typical;
    }
    std::optional<Rational> lowest;
    for (const Corner& c : circuit.corners()) {
        const Rational current = circuit.at(c).divider + loadLow;
        if (!lowest || current < *lowest) {
            lowest = current;
            check.corner.pair = c;
        }
    }
    check.typical = Nearest(circuit.typical().divider + loadLow);
    check.worst = Nearest(*lowest);
    check.required = Nearest(required);
    check.atLimit = *lowest == required;
    check.verdict = *lowest < required ? Verdict::Fails : Verdict::Ok;
    if (check.verdict == Verdict::Fails && !dividerRule) {
        // What the divider alone must carry, as --min-current asks it.
        const std::optional<DecimalValue> share = Difference(*q.model->minLoadMax, q.load.low);
        // The load's share is taken off first: a minimum of 10 mA with 4 mA of load leaves 6 mA
        // for R1. A remainder outside the current limits gives no resistor suggestion.
        if (share && share->significand > 0 && WithinLimits(*share, CurrentLimits)) {
            PairQuery search = q.regulator;
            search.minCurrent = share;
            check.largestResistor = LargestR1ForMinCurrent(search);
        }
    } else if (check.verdict == Verdict::Fails) {
        PairQuery search = q.regulator;
        const DecimalRange pin = WorstCaseIadj(q.regulator);
        __extension__ typedef __int128 Wide;
        // The requirement again, as a decimal this time, since the search takes its minimum
        // current in that form: a ratio of 100 and 50 uA make 5 mA. The product is formed in 128
        // bits, and one with too many digits leaves largestResistor untouched.
        const Wide product = Wide{q.dividerRatio} * Normalized(pin.high).significand;
        if (product < static_cast<Wide>(PowersOfTen[MaxDecimalDigits])) {
            const DecimalValue current =
                Normalized({static_cast<std::int64_t>(product), Normalized(pin.high).exponent});
            if (WithinLimits(current, CurrentLimits)) {
                search.minCurrent = current;
                check.largestResistor = LargestR1ForMinCurrent(search);
            }
        }
    }
    return check;
}

// The power of every resistor of both legs with each at the value given
// (R1's first), at Vref v and pin current i. The leg across the reference
// sees v; the other carries that leg's current and the pin's. In a series
// leg the resistors share the current, in a parallel one the voltage.
std::vector<Rational> PartPowers(const Circuit& circuit, const std::vector<Rational>& values,
                                 const Rational& v, const Rational& i) {
    const LegParts& leg1 = circuit.r1Leg();
    const LegParts& leg2 = circuit.r2Leg();
    const std::size_t n1 = leg1.parts.size();
    const Rational r1 = LegParts::ValueOf(leg1.kind, values[0], values[n1 - 1]);
    const Rational r2 = LegParts::ValueOf(leg2.kind, values[n1], values.back());
    const bool acrossR1 = circuit.topology() == Topology::AcrossR1;
    const Rational acrossCurrent = v / (acrossR1 ? r1 : r2);
    const Rational otherCurrent = acrossCurrent + i;
    const Rational otherVoltage = otherCurrent * (acrossR1 ? r2 : r1);
    std::vector<Rational> powers;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const bool inR1 = k < n1;
        // True for a part of R1 when the reference lies across R1, and for a part of R2 when it
        // lies across R2.
        const bool across = inR1 == acrossR1;
        const Rational& current = across ? acrossCurrent : otherCurrent;
        const Rational& voltage = across ? v : otherVoltage;
        const LegKind kind = inR1 ? leg1.kind : leg2.kind;
        powers.push_back(kind == LegKind::Parallel ? voltage * voltage / values[k]
                                                   : current * current * values[k]);
    }
    return powers;
}

// Each leg's hottest resistor over every corner of every resistor, Vref and
// the pin current, each resistor at either end of its own spread. One
// resistor's power may peak inside its spread, where it matches its
// partner (x / (x + y)^2 at x = y, in a series leg across the reference or
// a parallel one beside it), but there its partner at a corner runs hotter
// still: the leg's hottest resistor lies at a corner.
// Fills the typical figures and corners; gives the worst powers.
std::array<Rational, 2> DoubledLegPower(const Circuit& circuit, ResistorPowerCheck& check) {
    std::vector<Spread> owned;
    for (const LegParts* leg : {&circuit.r1Leg(), &circuit.r2Leg()}) {
        for (const Rational& part : leg->parts) {
            owned.push_back(ResistorSpread(part, circuit.tolerance()));
        }
    }
    const std::size_t n1 = circuit.r1Leg().parts.size();
    const std::size_t n = owned.size();
    std::vector<Rational> values(n);
    std::vector<Side> sides(n, Side::Typical);
    for (std::size_t k = 0; k < n; ++k) {
        values[k] = owned[k].typical;
    }
    const Spread& vref = circuit.vref();
    const Spread& pin = circuit.pin();
    const std::vector<Rational> typical = PartPowers(circuit, values, vref.typical, pin.typical);
    std::optional<Rational> worst[2];
    // A leg's side in a corner: its resistors', where they share one.
    const auto legSide = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from + 1; k < to; ++k) {
            if (sides[k] != sides[from]) {
                return Side::Typical;
            }
        }
        return sides[from];
    };
    // Reads sides as the loop below last set them, so it must be called only after values and
    // sides have been filled together.
    const auto consider = [&](const std::vector<Rational>& powers, const Corner& c) {
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t leg = k < n1 ? 0 : 1;
            if (!worst[leg] || powers[k] > *worst[leg]) {
                worst[leg] = powers[k];
                Corner corner = c;
                corner.r1 = leg == 0 ? sides[k] : legSide(0, n1);
                corner.r2 = leg == 1 ? sides[k] : legSide(n1, n);
                (leg == 0 ? check.r1Corner : check.r2Corner).pair = corner;
            }
        }
    };
    // One bit for each resistor, so three resistors give 8 combinations and four give 16. They
    // share one tolerance, so the first one's flag speaks for the rest; at zero tolerance a single
    // pass is enough.
    const std::size_t combinations = owned.front().wide ? std::size_t{1} << n : 1;
    for (std::size_t bits = 0; bits < combinations; ++bits) {
        for (std::size_t k = 0; k < n; ++k) {
            sides[k] = !owned[k].wide          ? Side::Typical
                       : (bits >> k & 1U) != 0 ? Side::High
                                               : Side::Low;
            values[k] = owned[k].at(sides[k]);
        }
        for (const Side vs : vref.sides()) {
            for (const Side is : pin.sides()) {
                const Corner c{Side::Typical, Side::Typical, vs, is};
                consider(PartPowers(circuit, values, vref.at(vs), pin.at(is)), c);
            }
        }
    }
    const auto hottest = [&](std::size_t from, std::size_t to) {
        Rational h = typical[from];
        for (std::size_t k = from + 1; k < to; ++k) {
            h = Max(h, typical[k]);
        }
        return h;
    };
    check.r1Typical = Nearest(hottest(0, n1));
    check.r2Typical = Nearest(hottest(n1, n));
    return {*worst[0], *worst[1]};
}

// With one resistor a leg, the leg's power at the circuit's corners.
std::array<Rational, 2> SingleLegPower(const Circuit& circuit, ResistorPowerCheck& check) {
    // The legs are tracked apart, as the corner hottest for one need not be so for the other.
    std::optional<Rational> r1Worst;
    std::optional<Rational> r2Worst;
    for (const Corner& c : circuit.corners()) {
        const PairAt p = circuit.at(c);
        if (!r1Worst || p.powerR1 > *r1Worst) {
            r1Worst = p.powerR1;
            check.r1Corner.pair = c;
        }
        if (!r2Worst || p.powerR2 > *r2Worst) {
            r2Worst = p.powerR2;
            check.r2Corner.pair = c;
        }
    }
    const PairAt typical = circuit.typical();
    check.r1Typical = Nearest(typical.powerR1);
    check.r2Typical = Nearest(typical.powerR2);
    return {*r1Worst, *r2Worst};
}

ResistorPowerCheck ResistorPower(const OperatingPointQuery& q, const Circuit& circuit) {
    ResistorPowerCheck check;
    // One leg of two resistors is enough to take the finer search, which tries each resistor's
    // ends on its own and treats a single leg as having one part.
    const bool doubled =
        circuit.r1Leg().kind != LegKind::Single || circuit.r2Leg().kind != LegKind::Single;
    const auto [r1Worst, r2Worst] =
        doubled ? DoubledLegPower(circuit, check) : SingleLegPower(circuit, check);
    check.r1Worst = Nearest(r1Worst);
    check.r2Worst = Nearest(r2Worst);
    const Rational rating = Rational::Of(q.resistorRating);
    check.rating = Nearest(rating);
    const Rational& worst = Max(r1Worst, r2Worst);
    check.atLimit = worst == rating;
    const Rational half = rating / Rational(2);
    // With a rating of 0.25 W, 0.125 W passes, 0.2 W warns, exactly 0.25 W passes with atLimit
    // set, and anything above fails.
    check.verdict = worst > rating                   ? Verdict::Fails
                    : worst > half && worst < rating ? Verdict::Warning
                                                     : Verdict::Ok;
    return check;
}

// Finds the capacitor whose reactance equals R1 at the ripple frequency: 240 ohms at 120 Hz need
// about 5.53 uF. A regulator with another topology gets the frequency alone, with the verdict left
// untouched.
AdjustCapacitorCheck AdjustCapacitor(const OperatingPointQuery& q, const Circuit& circuit) {
    AdjustCapacitorCheck check;
    check.rippleHz = ToDouble(q.rippleHz);
    if (circuit.topology() != Topology::AcrossR1) {
        return check;
    }
    // 2 pi makes the figure irrational: no boundary is decided on it.
    const long double twoPiF =
        2.0L * std::numbers::pi_v<long double> * static_cast<long double>(check.rippleHz);
    auto capacitance = [&](const Rational& r1) {
        return static_cast<double>(1.0L / (twoPiF * static_cast<long double>(r1.toDouble())));
    };
    check.typical = capacitance(circuit.r1().typical);
    // A smaller R1 needs a larger capacitor, so the worst case is R1's low end: 1 per cent below
    // 240 ohms raises it to about 5.58 uF.
    check.worst = capacitance(circuit.r1().at(circuit.r1().wide ? Side::Low : Side::Typical));
    check.verdict = Verdict::Ok;
    return check;
}

// An absent figure passes, since these are optional; zero does not.
bool Positive(const std::optional<DecimalValue>& value) {
    return !value || value->significand > 0;
}

} // namespace

// A failure settles it at once, while a warning is held until the rest are seen. Any other verdict
// counts as Ok.
Verdict OperatingPoint::overall() const {
    Verdict worst = Verdict::Ok;
    for (Verdict v : {thermal.verdict, headroom.verdict, minimumLoad.verdict, resistorPower.verdict,
                      capacitor.verdict}) {
        if (v == Verdict::Fails) {
            return Verdict::Fails;
        }
        if (v == Verdict::Warning) {
            worst = Verdict::Warning;
        }
    }
    return worst;
}

OperatingPointFault CheckOperatingPoint(const OperatingPointQuery& q) {
    using enum OperatingPointFault;
    if (Compare(q.vin.low, q.vin.high) > 0) {
        return VinReversed;
    }
    if (Compare(q.load.low, q.load.high) > 0) {
        return LoadReversed;
    }
    // Junction-to-case and heatsink are two halves of one path and count once, even if only one of
    // them is given; the next test catches that.
    const int paths = (q.package ? 1 : 0) + (q.thetaJA ? 1 : 0) + (q.thetaJC || q.heatsink ? 1 : 0);
    if (paths > 1) {
        return ThermalPathTwice;
    }
    if (q.thetaJC.has_value() != q.heatsink.has_value()) {
        return HeatsinkWithoutCase;
    }
    // A package without a model to look it up in is refused just as an unknown name is.
    if (q.package) {
        bool found = false;
        if (q.model) {
            for (const PackageTheta& p : q.model->thetaJA) {
                found = found || SameRegulatorName(p.package, *q.package);
            }
        }
        if (!found) {
            return NoSuchPackage;
        }
    }
    // The ranges are known to be in order here, so their low ends speak for both. Input, load and
    // junction-to-case may be zero; the resistors and the ripple frequency may not, as the checks
    // divide by them.
    if (!Positive(q.thetaJA) || !Positive(q.heatsink) ||
        (q.thetaJC && q.thetaJC->significand < 0) || q.rippleHz.significand <= 0 ||
        q.resistorRating.significand <= 0 || q.vin.low.significand < 0 ||
        q.load.low.significand < 0 || q.r1.significand <= 0 || q.r2.significand <= 0) {
        return NotPositive;
    }
    return None;
}

std::variant<OperatingPoint, OperatingPointFault>
EvaluateOperatingPoint(const OperatingPointQuery& q) {
    if (const OperatingPointFault fault = CheckOperatingPoint(q);
        fault != OperatingPointFault::None) {
        return fault;
    }
    const Circuit circuit(q);
    const Spread vin = RangeSpread(q.vin);
    const Spread load = RangeSpread(q.load);
    OperatingPoint point;
    point.thermal = Thermal(q, circuit, vin, load);
    point.headroom = Headroom(q, circuit, vin);
    point.minimumLoad = MinimumLoad(q, circuit, load);
    point.resistorPower = ResistorPower(q, circuit);
    point.capacitor = AdjustCapacitor(q, circuit);
    return point;
}

// Rows are taken in the order given, and the search stops once count have passed, so dropped
// covers only the rows examined up to then. A warning does not drop a row.
PassingPairs KeepPassingPairs(const std::vector<PairRow>& rows, OperatingPointQuery point,
                              std::size_t count) {
    PassingPairs kept;
    for (const PairRow& row : rows) {
        if (kept.rows.size() == count) {
            break;
        }
        point.r1 = row.r1;
        point.r2 = row.r2;
        point.r1Leg = row.r1Leg;
        point.r2Leg = row.r2Leg;
        const auto outcome = EvaluateOperatingPoint(point);
        const auto* evaluated = std::get_if<OperatingPoint>(&outcome);
        if (evaluated == nullptr) {
            throw std::invalid_argument("KeepPassingPairs: a query CheckOperatingPoint refuses");
        }
        if (evaluated->overall() != Verdict::Fails) {
            kept.rows.push_back(row);
            kept.points.push_back(*evaluated);
            continue;
        }
        // A row may fail several checks and adds to each of their counters, so these can sum to
        // more than dropped. AdjustCapacitor never reports a failure and has no counter.
        ++kept.dropped;
        kept.droppedThermal += evaluated->thermal.verdict == Verdict::Fails ? 1 : 0;
        kept.droppedHeadroom += evaluated->headroom.verdict == Verdict::Fails ? 1 : 0;
        kept.droppedMinimumLoad += evaluated->minimumLoad.verdict == Verdict::Fails ? 1 : 0;
        kept.droppedResistorPower += evaluated->resistorPower.verdict == Verdict::Fails ? 1 : 0;
    }
    return kept;
}

} // namespace ostrevo::design

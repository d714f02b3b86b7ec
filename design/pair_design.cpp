/*
 * Checks a pair query, runs the search and turns its results into rows, or answers with a Refusal
 * carrying the figures that explain it. DesignPairs calls CheckPairs first, which has RefusalOf
 * translate a fault of the query, and only a query that passed reaches FindPairs. Each row's
 * lowest and highest output is then labelled with the corner of tolerance and spread that gives
 * it. DesignNearest is a separate path for a single resistance: its neighbours in a series, a
 * combination of parts, or both.
 */
#include "design/pair_design.h"

#include <cmath>

namespace ostrevo::design {

namespace {

Refusal Make(RefusalKind kind, Field field, Unit unit = Unit::Volt) {
    Refusal refusal;
    refusal.kind = kind;
    refusal.field = field;
    refusal.unit = unit;
    return refusal;
}

// From the step to the limit in steps of the step; from 0 where zero is allowed.
Refusal OutsideLimits(RefusalKind kind, Field field, Unit unit, const QuantityLimits& limits,
                      bool fromZero, bool withStep) {
    Refusal refusal = Make(kind, field, unit);
    refusal.low = fromZero ? DecimalValue{} : limits.step;
    refusal.high = limits.max;
    // Not set for the pin current's range, the one caller passing false, so that refusal states
    // its limits alone.
    if (withStep) {
        refusal.step = limits.step;
    }
    return refusal;
}

// q.minCurrent must be set, as it is dereferenced here; RefusalOf calls this for the two
// minimum-current faults alone.
MinCurrentShortfall ShortfallOf(const PairDesignQuery& query, bool missesVout) {
    const PairQuery& q = query.search;
    MinCurrentShortfall s;
    s.topology = q.topology;
    s.minCurrent = *q.minCurrent;
    s.dividerRatio = query.dividerRule;
    s.pinCurrentMax = WorstCaseIadj(q).high;
    // The lowest magnitude: a negative regulator's least negative reference.
    const DecimalRange vref = WorstCaseVref(q);
    // A reference from -1.30 V to -1.20 V gives -1.20 V, one from 1.20 V to 1.30 V gives 1.20 V:
    // the smallest voltage drives the least current through a given resistor.
    s.vrefLow = vref.low.significand < 0 ? vref.high : vref.low;
    s.tolerancePercent = q.tolerancePercent;
    s.series = q.series;
    s.fixedR1 = q.r1;
    if (q.r1) {
        s.fixedR1Current = WorstCaseCurrent(q, *q.r1);
    }
    s.r1Low = q.r1Low;
    s.r1High = q.r1High;
    // largestR1 has two meanings: the largest that still reaches the output when vout is set,
    // otherwise the largest that carries the minimum current.
    if (missesVout) {
        s.vout = q.vout;
        s.largestR1 = LargestR1ReachingVout(q);
    } else {
        s.largestR1 = LargestR1ForMinCurrent(q);
    }
    s.r1Min = ResistanceLimits.step;
    s.r1Max = ResistanceLimits.max;
    return s;
}

// A fault without a case of its own leaves the switch and is reported as TooLargeToCompute on
// VOUT, so a new PairQueryFault needs a case here to be named for what it is.
Refusal RefusalOf(PairQueryFault fault, const PairDesignQuery& query) {
    const PairQuery& q = query.search;
    using enum PairQueryFault;
    using K = RefusalKind;
    switch (fault) {
    case None:
        break;
    case VoutNotPositive:
        return Make(K::NotPositive, Field::Vout);
    case VoutNotNegative:
        return Make(K::NotNegative, Field::Vout);
    case VrefRangeNotNegative:
        return Make(K::NotNegative, Field::VrefRange);
    case VoutBeyondLimits:
        return OutsideLimits(K::OutsideLimits, Field::Vout, Unit::Volt, VoltageLimits, false, true);
    // Here high holds the reference, not a limit: a VOUT of 1.2 V against a Vref of 1.25 V is
    // refused with value 1.2 and high 1.25.
    case VoutNotAboveVref: {
        Refusal refusal = Make(K::VoutNotAboveVref, Field::Vout);
        refusal.value = q.vout;
        refusal.high = q.vref;
        return refusal;
    }
    case VrefNotPositive:
        return Make(K::NotPositive, Field::Vref);
    case VrefBeyondLimits:
        return OutsideLimits(K::OutsideLimits, Field::Vref, Unit::Volt, VoltageLimits, false, true);
    case IadjNegative:
        return Make(K::Negative, Field::Iadj, Unit::Ampere);
    case IadjBeyondLimits:
        return OutsideLimits(K::OutsideLimits, Field::Iadj, Unit::Ampere, CurrentLimits, true,
                             true);
    case ToleranceOutOfRange: {
        Refusal refusal = OutsideLimits(K::ToleranceOutside, Field::Tolerance, Unit::Percent,
                                        ToleranceLimits, true, true);
        refusal.value = q.tolerancePercent;
        return refusal;
    }
    case VrefRangeNotPositive:
        return Make(K::NotPositive, Field::VrefRange);
    case VrefRangeBeyondLimits:
        return OutsideLimits(K::RangeOutsideLimits, Field::VrefRange, Unit::Volt, VoltageLimits,
                             false, true);
    case VrefRangeReversed:
        return Make(K::RangeReversed, Field::VrefRange);
    case IadjRangeNegative:
        return Make(K::Negative, Field::IadjRange, Unit::Ampere);
    case IadjRangeBeyondLimits:
        return OutsideLimits(K::RangeOutsideLimits, Field::IadjRange, Unit::Ampere, CurrentLimits,
                             true, false);
    case IadjRangeReversed:
        return Make(K::RangeReversed, Field::IadjRange, Unit::Ampere);
    case MinCurrentNotPositive:
        return Make(K::NotPositive, Field::MinCurrent, Unit::Ampere);
    case MinCurrentBeyondLimits:
        return OutsideLimits(K::OutsideLimits, Field::MinCurrent, Unit::Ampere, CurrentLimits,
                             false, true);
    case R1NotPositive:
        return Make(K::NotPositive, Field::R1, Unit::Ohm);
    case R1BeyondLimits:
        return OutsideLimits(K::OutsideLimits, Field::R1, Unit::Ohm, ResistanceLimits, false, true);
    case R1RangeNotPositive:
        return Make(K::NotPositive, Field::R1Range, Unit::Ohm);
    // The range's low end has its own floor, MinR1RangeLow, where a single R1 starts at
    // ResistanceLimits.step, so OutsideLimits does not fit.
    case R1RangeBeyondLimits: {
        Refusal refusal = Make(K::RangeOutsideLimits, Field::R1Range, Unit::Ohm);
        refusal.low = MinR1RangeLow;
        refusal.high = ResistanceLimits.max;
        return refusal;
    }
    case EmptyR1Range: {
        Refusal refusal = Make(K::EmptyR1Range, Field::R1Range, Unit::Ohm);
        refusal.series = q.series;
        refusal.low = q.r1Low;
        refusal.high = q.r1High;
        return refusal;
    }
    // Both faults give the same kind and field; only the shortfall's contents tell them apart.
    case MinCurrentUnmet:
    case MinCurrentMissesVout: {
        // Named after the rule that applied: the option typed, or the
        // divider rule the model brought.
        Refusal refusal =
            Make(K::MinCurrentUnmet, query.dividerRule ? Field::DividerRatio : Field::MinCurrent,
                 Unit::Ampere);
        refusal.shortfall = ShortfallOf(query, fault == MinCurrentMissesVout);
        return refusal;
    }
    case StockMissesR2: {
        // Said as a range without values until the stock has a field and
        // a sentence of its own.
        Refusal refusal = Make(K::EmptyR1Range, Field::Series, Unit::Ohm);
        refusal.series = q.series;
        refusal.low = R2Low;
        refusal.high = R2High;
        return refusal;
    }
    case MaxErrorOutOfRange: {
        Refusal refusal = OutsideLimits(K::OutsideLimits, Field::MaxError, Unit::Percent,
                                        MaxErrorLimits, false, true);
        refusal.value = q.maxError.value_or(DecimalValue{});
        return refusal;
    }
    case CountOutOfRange: {
        Refusal refusal = Make(K::CountOutside, Field::Count);
        refusal.high = {static_cast<std::int64_t>(MaxPairCount), 0};
        return refusal;
    }
    }
    return Make(K::TooLargeToCompute, Field::Vout);
}

// A spread of zero width has no ends, so its side reads Typical whichever end was asked for.
Side SideOf(const DecimalRange& spread, Side end) {
    return Compare(spread.low, spread.high) == 0 ? Side::Typical : end;
}

// Infinity and NaN both fail. One such row makes DesignPairs refuse the whole design rather than
// drop the row.
bool AllFinite(const PairResult& row) {
    for (const double v : {row.vout, row.errorV, row.errorPct, row.iR1, row.voutMin, row.voutMax}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// Signed, relative to the wanted value: 4.7 kOhm for 5 kOhm gives (4700 - 5000) / 5000 x 100 = -6
// %. value must not be zero, which DesignNearest's first check rules out.
double DeviationPercent(DecimalValue standard, DecimalValue value) {
    const double v = ToDouble(value);
    return (ToDouble(standard) - v) / v * 100;
}

} // namespace

// Tests a query without searching. DesignPairs makes the same check itself, so a caller need not
// do both.
std::optional<Refusal> CheckPairs(const PairDesignQuery& query) {
    // The search takes the reference's sign for the regulator's: a positive
    // Vref typed for a negative part would turn the whole query positive and
    // be refused for its VOUT, which the user typed right.
    if (query.regulator && query.regulator->negative() && query.search.vref.significand >= 0) {
        return Make(RefusalKind::NotNegative, Field::Vref);
    }
    if (const PairQueryFault fault = CheckPairQuery(query.search); fault != PairQueryFault::None) {
        return RefusalOf(fault, query);
    }
    return std::nullopt;
}

std::variant<PairDesign, Refusal> DesignPairs(const PairDesignQuery& query) {
    if (std::optional<Refusal> refusal = CheckPairs(query)) {
        return std::move(*refusal);
    }
    const PairQuery& q = query.search;
    PairDesign design;
    design.vrefSpread = WorstCaseVref(q);
    design.iadjSpread = WorstCaseIadj(q);
    design.parts = q.parts;
    design.preferring = q.prefer.has_value();
    // The output's magnitude falls with the resistor across the reference
    // and rises with everything else: the lowest output has that resistor
    // high and the rest low, the highest the opposite. A negative
    // regulator's lowest output is its largest magnitude: the other way
    // round, but for the reference, whose lowest (most negative) value
    // gives it.
    const bool tolerance = q.tolerancePercent.significand != 0;
    const bool negative = q.vref.significand < 0;
    const Side plus = tolerance ? Side::High : Side::Typical;
    const Side minus = tolerance ? Side::Low : Side::Typical;
    const Side across = negative ? minus : plus; // at the lowest output
    const Side other = negative ? plus : minus;
    // The pin current adds to the output's magnitude, so a negative regulator's lowest output
    // takes the high end of its spread. The reference carries its own sign and needs no such swap.
    const Side pinLow = SideOf(design.iadjSpread, negative ? Side::High : Side::Low);
    const Side pinHigh = SideOf(design.iadjSpread, negative ? Side::Low : Side::High);
    const bool acrossR1 = q.topology == Topology::AcrossR1;
    const auto flip = [](Side s) {
        return s == Side::Low ? Side::High : s == Side::High ? Side::Low : Side::Typical;
    };
    // With a 1 % tolerance and the reference across R1, a positive regulator's lowest output has
    // R1 high and R2 low, a negative one's R1 low and R2 high; the other topology exchanges the
    // two resistors. Nothing here depends on a row, so the corners are worked out once for the
    // whole design.
    const Corner lowest{acrossR1 ? across : other, acrossR1 ? other : across,
                        SideOf(design.vrefSpread, Side::Low), pinLow};
    // flip leaves Typical as it is, so without a tolerance the resistors read Typical at both
    // corners.
    const Corner highest{flip(lowest.r1), flip(lowest.r2), SideOf(design.vrefSpread, Side::High),
                         pinHigh};
    for (const PairResult& r : FindPairs(q)) {
        // Within the limits every figure is finite; this guards the faces.
        if (!AllFinite(r)) {
            return Make(RefusalKind::TooLargeToCompute, Field::Vout);
        }
        // Filled by position: the order has to follow PairRow's declaration, and two swapped
        // figures of one type would still compile.
        design.rows.push_back({r.r1,
                               r.r2,
                               r.vout,
                               r.errorV,
                               r.errorPct,
                               r.iR1,
                               {r.voutMin, lowest},
                               {r.voutMax, highest},
                               r.r1Leg,
                               r.r2Leg,
                               r.r1Ohms,
                               r.r2Ohms,
                               r.newValues});
    }
    return design;
}

// A series gives the neighbours on either side and, for more than one part, a combination too. A
// stock gives a combination alone, even for a single part, and leaves the neighbours and their
// percentages at their defaults. The value is tested first because the percentages divide by it.
std::variant<NearestDesign, Refusal> DesignNearest(const NearestQuery& query) {
    if (query.value.significand <= 0) {
        return Make(RefusalKind::NotPositive, Field::Value, Unit::Ohm);
    }
    const bool stocked = !query.stock.empty();
    NearestDesign design;
    design.value = query.value;
    if (!stocked) {
        const SeriesNeighbours n = FindSeriesNeighbours(query.series, query.value);
        design.below = n.below;
        design.above = n.above;
        design.aboveIsNearer = n.aboveIsNearer;
        design.belowPercent = DeviationPercent(n.below, query.value);
        design.abovePercent = DeviationPercent(n.above, query.value);
    }
    if (query.parts > 1 || stocked) {
        // The parts lie from 0.1 Ohm (a stock's from 1 mOhm) to 1 GOhm: a
        // value beyond them would get the nearest combination of the end
        // values, far from it.
        const DecimalValue lowest = stocked ? ResistanceLimits.step : DecimalValue{1, -1};
        const bool within =
            Compare(query.value, lowest) >= 0 && Compare(query.value, ResistanceLimits.max) <= 0;
        if (within) {
            design.combination = stocked
                                     ? NearestCombination(query.stock, query.value, query.parts)
                                     : NearestCombination(query.series, query.value, query.parts);
        }
        // Reached both by a value out of range, for which no combination is sought, and by a
        // search that found none. The refusal replaces the whole design, including any series
        // neighbours found above.
        if (!design.combination) {
            Refusal refusal = Make(RefusalKind::PartsValueOutside, Field::Value, Unit::Ohm);
            refusal.low = lowest;
            refusal.high = ResistanceLimits.max;
            return refusal;
        }
        // Kept as fractions until the last step, so a combination that meets the value gives
        // exactly 0 % and no rounding remainder. The sign is as in DeviationPercent: 5.1 kOhm for
        // 5 kOhm gives 2 %.
        const Rational value = Rational::Of(query.value);
        const Rational exact = design.combination->exact();
        design.combinationValue = exact.toDouble();
        design.combinationPercent = ((exact - value) / value * Rational(100)).toDouble();
    }
    return design;
}

} // namespace ostrevo::design

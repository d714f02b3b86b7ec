/*
 * Converts a query's decimals to whole-step integers, rounds signed fractions to doubles, and
 * folds a negative regulator onto its positive mirror. Rows computed from the output of Magnitudes
 * regain the query's signs through Mirrored, which does not test the sign itself, so it belongs
 * only where IsNegative held for the original query.
 */
#include "series/pair_steps.h"

#include "series/rounded_quotient.h"

#include <algorithm>

namespace ostrevo::pair_steps {

std::int64_t InSteps(DecimalValue value, const QuantityLimits& limits) {
    value = Normalized(value);
    const int shift = value.exponent - limits.step.exponent;
    // A vref of 125 * 10^-2 V with a step of 10^-9 V gives shift 7 and 1'250'000'000 nV. The value
    // must already be within its limits, as a negative shift would index outside the table.
    return value.significand *
           static_cast<std::int64_t>(PowersOfTen[static_cast<std::size_t>(shift)]);
}

Steps StepsOf(const PairQuery& q) {
    return {InSteps(q.vout, VoltageLimits), InSteps(q.vref, VoltageLimits),
            InSteps(q.iadj, CurrentLimits), InSteps(q.tolerancePercent, ToleranceLimits)};
}

UnsignedWide Magnitude(Wide value) {
    // Subtracting in unsigned arithmetic also holds for the most negative Wide, whose negation
    // would overflow.
    return value < 0 ? UnsignedWide{0} - static_cast<UnsignedWide>(value)
                     : static_cast<UnsignedWide>(value);
}

double SignedQuotient(Wide numerator, UnsignedWide denominator) {
    const double magnitude = RoundedQuotient(Magnitude(numerator), denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

double SignedQuotient(const Int256& numerator, const Int256& denominator) {
    return RoundedQuotient(numerator, denominator);
}

std::vector<DecimalValue> ValuesBetween(const PairQuery& q, DecimalValue low, DecimalValue high) {
    if (!q.stock) {
        return SeriesValuesBetween(q.series, low, high);
    }
    const std::vector<DecimalValue>& stock = *q.stock;
    const auto less = [](DecimalValue a, DecimalValue b) {
        return Compare(a, b) < 0;
    };
    const auto from = std::lower_bound(stock.begin(), stock.end(), low, less);
    // With low above high this search stops at its own start, so the result is empty, as for a
    // series.
    const auto to = std::upper_bound(from, stock.end(), high, less);
    return {from, to};
}

bool IsNegative(const PairQuery& q) {
    return q.vref.significand < 0;
}

namespace {

DecimalValue Negated(DecimalValue v) {
    return {-v.significand, v.exponent};
}

} // namespace

PairQuery Magnitudes(PairQuery q) {
    if (IsNegative(q)) {
        q.vout = Negated(q.vout);
        q.vref = Negated(q.vref);
        if (q.vrefRange) {
            q.vrefRange = DecimalRange{Negated(q.vrefRange->high), Negated(q.vrefRange->low)};
        }
    }
    return q;
}

std::vector<PairResult> Mirrored(std::vector<PairResult> rows) {
    for (PairResult& r : rows) {
        r.vout = -r.vout;
        r.errorV = -r.errorV;
        r.errorPct = -r.errorPct;
        // Kept aside because voutMax is overwritten next: 4.9..5.1 becomes -5.1..-4.9.
        const double lowest = -r.voutMax;
        r.voutMax = -r.voutMin;
        r.voutMin = lowest;
    }
    return rows;
}

} // namespace ostrevo::pair_steps

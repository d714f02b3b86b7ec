#include "series/pair_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace ostrevo {

namespace {

// GCC's and Clang's 128-bit integers; __extension__ keeps -Wpedantic quiet.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// A value within its limits as a whole number of steps (at most 10^15).
std::int64_t InSteps(DecimalValue value, const QuantityLimits& limits) {
    value = Normalized(value);
    const int shift = value.exponent - limits.step.exponent;
    return value.significand *
           static_cast<std::int64_t>(PowersOfTen[static_cast<std::size_t>(shift)]);
}

// The inputs in steps: nV, pA, mOhm and 0.001 %.
struct Steps {
    std::int64_t vout = 0;
    std::int64_t vref = 0;
    std::int64_t iadj = 0;
    std::int64_t tolerance = 0;
};

Steps StepsOf(const PairQuery& q) {
    return {InSteps(q.vout, VoltageLimits), InSteps(q.vref, VoltageLimits),
            InSteps(q.iadj, CurrentLimits), InSteps(q.tolerancePercent, ToleranceLimits)};
}

// nV * mOhm is 10^-12 V*Ohm, pA * mOhm * mOhm is 10^-18 V*Ohm: the voltage
// terms are scaled up by 10^6 to meet the current term.
constexpr Wide VoltageTermScale = 1'000'000;
// 100 % in steps of 0.001 %.
constexpr std::int64_t WholeInToleranceSteps = 100'000;

// One resistor: exact, in mOhm for the exact arithmetic, and as a double for
// the figures shown.
struct Resistor {
    DecimalValue exact;
    std::int64_t steps = 0;
    double value = 0;
};

Resistor MakeResistor(DecimalValue value) {
    value = Normalized(value);
    return {value, InSteps(value, ResistanceLimits), ToDouble(value)};
}

std::vector<Resistor> Resistors(const std::vector<DecimalValue>& values) {
    std::vector<Resistor> resistors;
    resistors.reserve(values.size());
    for (const DecimalValue& v : values) {
        resistors.push_back(MakeResistor(v));
    }
    return resistors;
}

// For one R1, the error of a pair times R1 is linear in R2:
//   (Vout(R2) - wanted) * R1 = vref * (R1 + R2) + iadj * R1 * R2 - wanted * R1
//                            = a + b * R2,
// in units of 10^-18 V*Ohm. With the inputs at their limits |a| <= 10^33
// and b * R2 <= 1.1 * 10^37, within a signed 128-bit integer (1.7 * 10^38).
struct ErrorLine {
    Wide a = 0;
    Wide b = 0;

    Wide at(const Resistor& r2) const { return a + b * r2.steps; }
};

ErrorLine LineFor(const Steps& s, const Resistor& r1) {
    return {Wide{r1.steps} * (s.vref - s.vout) * VoltageTermScale,
            Wide{s.vref} * VoltageTermScale + Wide{s.iadj} * r1.steps};
}

// A 128 x 64-bit product as 192 bits, high part first, for comparing two
// errors without dividing.
struct Product {
    UnsignedWide high;
    std::uint64_t low;

    auto operator<=>(const Product&) const = default;
};

Product Multiply(UnsignedWide a, std::uint64_t b) {
    const UnsignedWide low = static_cast<UnsignedWide>(static_cast<std::uint64_t>(a)) * b;
    const UnsignedWide high = (a >> 64U) * b + (low >> 64U);
    return {high, static_cast<std::uint64_t>(low)};
}

UnsignedWide Magnitude(Wide value) {
    return value < 0 ? UnsignedWide{0} - static_cast<UnsignedWide>(value)
                     : static_cast<UnsignedWide>(value);
}

struct Candidate {
    Wide scaledError = 0; // the error times R1, in 10^-18 V*Ohm
    double distance = 0;  // |error| as a double, to decide the clear cases fast
    const Resistor* r1 = nullptr;
    const Resistor* r2 = nullptr;
};

Candidate MakeCandidate(const ErrorLine& line, const Resistor& r1, const Resistor& r2) {
    const Wide scaled = line.at(r2);
    return {scaled, static_cast<double>(Magnitude(scaled)) / static_cast<double>(r1.steps), &r1,
            &r2};
}

// |error a| against |error b|: |sa| / r1a against |sb| / r1b, cross-multiplied.
std::strong_ordering CompareDistance(const Candidate& a, const Candidate& b) {
    return Multiply(Magnitude(a.scaledError), static_cast<std::uint64_t>(b.r1->steps)) <=>
           Multiply(Magnitude(b.scaledError), static_cast<std::uint64_t>(a.r1->steps));
}

// Closer first; on equal distance the smaller R1, then the smaller R2. The
// doubles are within a few units in the last place of the exact distances,
// so only candidates that close need the exact comparison.
bool Better(const Candidate& a, const Candidate& b) {
    constexpr double Margin = 1e-12;
    if (a.distance < b.distance * (1 - Margin)) {
        return true;
    }
    if (a.distance > b.distance * (1 + Margin)) {
        return false;
    }
    if (const auto order = CompareDistance(a, b); order != 0) {
        return order < 0;
    }
    if (a.r1->steps != b.r1->steps) {
        return a.r1->steps < b.r1->steps;
    }
    return a.r2->steps < b.r2->steps;
}

// Keeps the best `capacity` candidates seen; the worst kept is on top.
class BestCandidates {
public:
    explicit BestCandidates(std::size_t capacity)
        : capacity_(capacity) {
        heap_.reserve(capacity);
    }

    void offer(const Candidate& c) {
        if (heap_.size() < capacity_) {
            heap_.push_back(c);
            std::push_heap(heap_.begin(), heap_.end(), Better);
        } else if (Better(c, heap_.front())) {
            std::pop_heap(heap_.begin(), heap_.end(), Better);
            heap_.back() = c;
            std::push_heap(heap_.begin(), heap_.end(), Better);
        }
    }

    std::vector<Candidate> sorted() && {
        std::sort_heap(heap_.begin(), heap_.end(), Better);
        return std::move(heap_);
    }

private:
    std::size_t capacity_;
    std::vector<Candidate> heap_;
};

DecimalValue Lower(DecimalValue a, DecimalValue b) {
    return Compare(a, b) <= 0 ? a : b;
}

DecimalValue Higher(DecimalValue a, DecimalValue b) {
    return Compare(a, b) >= 0 ? a : b;
}

DecimalRange Widened(const std::optional<DecimalRange>& range, DecimalValue typical) {
    if (!range) {
        return {typical, typical};
    }
    return {Lower(range->low, typical), Higher(range->high, typical)};
}

// Vout rises with vref, iadj and R2 and falls with R1: the extremes put
// everything at the opposite ends of its spread.
struct WorstCase {
    double vrefLow, vrefHigh, iadjLow, iadjHigh, tolerance;
    bool none; // no spread at all: the corners are the typical pair itself

    explicit WorstCase(const PairQuery& q) {
        const DecimalRange vref = WorstCaseVref(q);
        const DecimalRange iadj = WorstCaseIadj(q);
        vrefLow = ToDouble(vref.low);
        vrefHigh = ToDouble(vref.high);
        iadjLow = ToDouble(iadj.low);
        iadjHigh = ToDouble(iadj.high);
        tolerance = ToDouble(q.tolerancePercent) / 100;
        none = q.tolerancePercent.significand == 0 && Compare(vref.low, vref.high) == 0 &&
               Compare(iadj.low, iadj.high) == 0;
    }

    void fill(PairResult& row, double r1, double r2) const {
        if (none) {
            row.voutMin = row.vout;
            row.voutMax = row.vout;
            return;
        }
        const double r2High = r2 * (1 + tolerance);
        const double r2Low = r2 * (1 - tolerance);
        const double high = vrefHigh * (1 + r2High / (r1 * (1 - tolerance))) + iadjHigh * r2High;
        const double low = vrefLow * (1 + r2Low / (r1 * (1 + tolerance))) + iadjLow * r2Low;
        // The typical output lies between the exact corners; the rounding of
        // the two computations must not put it outside.
        row.voutMin = std::min(low, row.vout);
        row.voutMax = std::max(high, row.vout);
    }
};

Wide GreatestCommonDivisor(Wide a, Wide b) {
    a = a < 0 ? -a : a;
    while (b != 0) {
        a = std::exchange(b, a % b);
    }
    return a;
}

PairResult Describe(const PairQuery& q, const WorstCase& worst, const Candidate& c) {
    PairResult result;
    result.r1 = c.r1->exact;
    result.r2 = c.r2->exact;
    // scaledError / R1 is the error in 10^-15 V; an exact pair gets exactly 0.
    // Reduced first, so that equal errors become the very same double.
    const Wide divisor = GreatestCommonDivisor(c.scaledError, c.r1->steps);
    result.errorV = static_cast<double>(c.scaledError / divisor) /
                    static_cast<double>(c.r1->steps / divisor) / 1e15;
    const double wanted = ToDouble(q.vout);
    result.vout = wanted + result.errorV;
    result.errorPct = result.errorV / wanted * 100;
    result.iR1 = ToDouble(q.vref) / c.r1->value;
    worst.fill(result, c.r1->value, c.r2->value);
    return result;
}

// Whether R1 carries minCurrent at the worst corner: lowest vref >=
// minCurrent * R1 * (1 + tolerance). In units of 10^-20 V: nV * 10^11 on the
// left, pA * mOhm * 0.001 % steps of (100 % + tolerance) on the right, both
// below 10^33.
bool CarriesMinCurrent(const PairQuery& q, const Resistor& r1) {
    if (!q.minCurrent) {
        return true;
    }
    const Wide lowestVref = InSteps(WorstCaseVref(q).low, VoltageLimits);
    const Wide needed = Wide{InSteps(*q.minCurrent, CurrentLimits)} * r1.steps *
                        (WholeInToleranceSteps + InSteps(q.tolerancePercent, ToleranceLimits));
    return lowestVref * Wide{100'000'000'000} >= needed;
}

std::vector<Resistor> R1Candidates(const PairQuery& q) {
    std::vector<Resistor> r1s = q.r1 ? std::vector<Resistor>{MakeResistor(*q.r1)}
                                     : Resistors(SeriesValuesBetween(q.series, q.r1Low, q.r1High));
    std::erase_if(r1s, [&](const Resistor& r1) { return !CarriesMinCurrent(q, r1); });
    return r1s;
}

// The R2 values of each series, built once and only for the series asked for.
const std::vector<Resistor>& R2Candidates(ESeries series) {
    constexpr std::size_t SeriesCount = 6;
    static std::array<std::once_flag, SeriesCount> built;
    static std::array<std::vector<Resistor>, SeriesCount> tables;
    const auto index = static_cast<std::size_t>(series);
    std::call_once(built[index],
                   [&] { tables[index] = Resistors(SeriesValuesBetween(series, R2Low, R2High)); });
    return tables[index];
}

std::vector<PairResult> Described(const PairQuery& q, const std::vector<Candidate>& best) {
    const WorstCase worst(q);
    std::vector<PairResult> results;
    results.reserve(best.size());
    for (const Candidate& c : best) {
        results.push_back(Describe(q, worst, c));
    }
    return results;
}

bool Positive(DecimalValue v) {
    return v.significand > 0;
}

PairQueryFault CheckRange(const std::optional<DecimalRange>& range, const QuantityLimits& limits,
                          bool zeroAllowed, PairQueryFault notPositive, PairQueryFault beyond,
                          PairQueryFault reversed) {
    if (!range) {
        return PairQueryFault::None;
    }
    for (const DecimalValue bound : {range->low, range->high}) {
        if (bound.significand < 0 || (!zeroAllowed && bound.significand == 0)) {
            return notPositive;
        }
        if (!WithinLimits(bound, limits)) {
            return beyond;
        }
    }
    return Compare(range->low, range->high) > 0 ? reversed : PairQueryFault::None;
}

} // namespace

bool WithinLimits(DecimalValue value, const QuantityLimits& limits) {
    value = Normalized(value);
    return value.significand == 0 ||
           (Compare(value, limits.max) <= 0 && value.exponent >= limits.step.exponent);
}

DecimalRange WorstCaseVref(const PairQuery& q) {
    return Widened(q.vrefRange, q.vref);
}

DecimalRange WorstCaseIadj(const PairQuery& q) {
    return Widened(q.iadjRange, q.iadj);
}

double LargestR1ForMinCurrent(const PairQuery& q) {
    return ToDouble(WorstCaseVref(q).low) /
           (ToDouble(*q.minCurrent) * (1 + ToDouble(q.tolerancePercent) / 100));
}

PairQueryFault CheckPairQuery(const PairQuery& q) {
    using enum PairQueryFault;
    if (!Positive(q.vref)) {
        return VrefNotPositive;
    }
    if (!WithinLimits(q.vref, VoltageLimits)) {
        return VrefBeyondLimits;
    }
    if (!Positive(q.vout)) {
        return VoutNotPositive;
    }
    if (!WithinLimits(q.vout, VoltageLimits)) {
        return VoutBeyondLimits;
    }
    if (Compare(q.vout, q.vref) <= 0) {
        return VoutNotAboveVref;
    }
    if (q.iadj.significand < 0) {
        return IadjNegative;
    }
    if (!WithinLimits(q.iadj, CurrentLimits)) {
        return IadjBeyondLimits;
    }
    if (q.tolerancePercent.significand < 0 || !WithinLimits(q.tolerancePercent, ToleranceLimits)) {
        return ToleranceOutOfRange;
    }
    if (const PairQueryFault f = CheckRange(q.vrefRange, VoltageLimits, false, VrefRangeNotPositive,
                                            VrefRangeBeyondLimits, VrefRangeReversed);
        f != None) {
        return f;
    }
    if (const PairQueryFault f = CheckRange(q.iadjRange, CurrentLimits, true, IadjRangeNegative,
                                            IadjRangeBeyondLimits, IadjRangeReversed);
        f != None) {
        return f;
    }
    if (q.minCurrent && !Positive(*q.minCurrent)) {
        return MinCurrentNotPositive;
    }
    if (q.minCurrent && !WithinLimits(*q.minCurrent, CurrentLimits)) {
        return MinCurrentBeyondLimits;
    }
    if (q.count < 1 || q.count > MaxPairCount) {
        return CountOutOfRange;
    }
    if (q.r1) {
        if (!Positive(*q.r1)) {
            return R1NotPositive;
        }
        if (!WithinLimits(*q.r1, ResistanceLimits)) {
            return R1BeyondLimits;
        }
    } else {
        if (!Positive(q.r1Low) || !Positive(q.r1High)) {
            return R1RangeNotPositive;
        }
        if (Compare(q.r1Low, MinR1RangeLow) < 0 || Compare(q.r1High, ResistanceLimits.max) > 0) {
            return R1RangeBeyondLimits;
        }
        if (Compare(q.r1Low, q.r1High) > 0 ||
            SeriesValuesBetween(q.series, q.r1Low, q.r1High).empty()) {
            return EmptyR1Range;
        }
    }
    // Without a minimum current every R1 found above stays.
    if (q.minCurrent && R1Candidates(q).empty()) {
        return MinCurrentUnmet;
    }
    return None;
}

std::vector<PairResult> FindPairs(const PairQuery& q) {
    if (CheckPairQuery(q) != PairQueryFault::None) {
        throw std::invalid_argument("FindPairs: the query is refused by CheckPairQuery");
    }
    const Steps steps = StepsOf(q);
    const std::vector<Resistor> r1s = R1Candidates(q);
    const std::vector<Resistor>& r2s = R2Candidates(q.series);

    BestCandidates best(q.count);
    for (const Resistor& r1 : r1s) {
        const ErrorLine line = LineFor(steps, r1);
        // The error grows with R2 (b > 0), so the R2s closest to the wanted
        // voltage sit around the first R2 that reaches it, and none of the
        // best `count` lie farther than `count` places on either side.
        const auto first = std::partition_point(
            r2s.begin(), r2s.end(), [&](const Resistor& r2) { return line.at(r2) < 0; });
        const auto reach = static_cast<std::ptrdiff_t>(q.count);
        const auto from = first - std::min(reach, first - r2s.begin());
        const auto to = first + std::min(reach, r2s.end() - first);
        for (auto r2 = from; r2 != to; ++r2) {
            best.offer(MakeCandidate(line, r1, *r2));
        }
    }
    return Described(q, std::move(best).sorted());
}

std::vector<PairResult> FindPairsByTryingAll(const PairQuery& q) {
    if (CheckPairQuery(q) != PairQueryFault::None) {
        throw std::invalid_argument("FindPairsByTryingAll: the query is refused by CheckPairQuery");
    }
    const Steps steps = StepsOf(q);
    const std::vector<Resistor> r1s = R1Candidates(q);
    const std::vector<Resistor>& r2s = R2Candidates(q.series);
    std::vector<Candidate> all;
    all.reserve(r1s.size() * r2s.size());
    for (const Resistor& r1 : r1s) {
        const ErrorLine line = LineFor(steps, r1);
        for (const Resistor& r2 : r2s) {
            all.push_back(MakeCandidate(line, r1, r2));
        }
    }
    const auto kept = static_cast<std::ptrdiff_t>(std::min(all.size(), q.count));
    std::partial_sort(all.begin(), all.begin() + kept, all.end(), Better);
    all.resize(static_cast<std::size_t>(kept));
    return Described(q, all);
}

} // namespace ostrevo

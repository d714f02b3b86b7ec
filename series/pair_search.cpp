#include "series/pair_search.h"

#include "series/leg_search.h"
#include "series/pair_steps.h"
#include "series/rounded_quotient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>

namespace ostrevo {

using namespace pair_steps;

namespace {

// One resistor: as given, and in mOhm for the exact arithmetic, from which
// every figure shown is rounded.
struct Resistor {
    DecimalValue exact;
    std::int64_t steps = 0;
};

Resistor MakeResistor(DecimalValue value) {
    value = Normalized(value);
    return {value, InSteps(value, ResistanceLimits)};
}

std::vector<Resistor> Resistors(const std::vector<DecimalValue>& values) {
    std::vector<Resistor> resistors;
    resistors.reserve(values.size());
    for (const DecimalValue& v : values) {
        resistors.push_back(MakeResistor(v));
    }
    return resistors;
}

// For one R1, the error of a pair times the resistor across the reference
// is linear in R2. With the reference across R1:
//   (Vout(R2) - wanted) * R1 = vref * (R1 + R2) + iadj * R1 * R2 - wanted * R1
//                            = a + b * R2, b > 0;
// across R2:
//   (Vout(R2) - wanted) * R2 = vref * (R1 + R2) + iadj * R1 * R2 - wanted * R2
//                            = a + b * R2, a > 0,
// in units of 10^-18 V*Ohm. With the inputs at their limits |a| <= 10^33
// and |b| * R2 <= 1.1 * 10^37, within a signed 128-bit integer (1.7 * 10^38).
struct ErrorLine {
    Wide a = 0;
    Wide b = 0;

    Wide at(const Resistor& r2) const { return a + b * r2.steps; }
};

ErrorLine LineFor(const Steps& s, const Resistor& r1, Topology topology) {
    if (topology == Topology::AcrossR1) {
        return {Wide{r1.steps} * (s.vref - s.vout) * VoltageTermScale,
                Wide{s.vref} * VoltageTermScale + Wide{s.iadj} * r1.steps};
    }
    return {Wide{s.vref} * r1.steps * VoltageTermScale,
            Wide{s.vref - s.vout} * VoltageTermScale + Wide{s.iadj} * r1.steps};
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

struct Candidate {
    Wide scaledError = 0; // the error times `across`, in 10^-18 V*Ohm
    double distance = 0;  // |error| as a double, to decide the clear cases fast
    const Resistor* r1 = nullptr;
    const Resistor* r2 = nullptr;
    std::int64_t across = 0; // the resistor across the reference, in mOhm
};

Candidate MakeCandidate(const ErrorLine& line, const Resistor& r1, const Resistor& r2,
                        Topology topology) {
    const Wide scaled = line.at(r2);
    const std::int64_t across = topology == Topology::AcrossR1 ? r1.steps : r2.steps;
    return {scaled, static_cast<double>(Magnitude(scaled)) / static_cast<double>(across), &r1, &r2,
            across};
}

// |error a| against |error b|: |sa| / across a against |sb| / across b,
// cross-multiplied.
std::strong_ordering CompareDistance(const Candidate& a, const Candidate& b) {
    return Multiply(Magnitude(a.scaledError), static_cast<std::uint64_t>(b.across)) <=>
           Multiply(Magnitude(b.scaledError), static_cast<std::uint64_t>(a.across));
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
// everything at the opposite ends of its spread. Each extreme is an exact
// fraction rounded once, as the typical output is, and rounding keeps the
// order of the three: the extremes always hold the typical output.
// Across R2 the output falls with R2 and rises with R1: the same corners
// with the resistors' places swapped. The query here is a positive one.
struct WorstCase {
    std::int64_t vrefLow, vrefHigh, iadjLow, iadjHigh, tolerance;
    Topology topology;

    explicit WorstCase(const PairQuery& q)
        : vrefLow(InSteps(WorstCaseVref(q).low, VoltageLimits))
        , vrefHigh(InSteps(WorstCaseVref(q).high, VoltageLimits))
        , iadjLow(InSteps(WorstCaseIadj(q).low, CurrentLimits))
        , iadjHigh(InSteps(WorstCaseIadj(q).high, CurrentLimits))
        , tolerance(InSteps(q.tolerancePercent, ToleranceLimits))
        , topology(q.topology) {}

    void fill(PairResult& row, const Resistor& r1, const Resistor& r2) const {
        const std::int64_t plus = WholeInToleranceSteps + tolerance;
        const std::int64_t minus = WholeInToleranceSteps - tolerance;
        const bool acrossR1 = topology == Topology::AcrossR1;
        const Resistor& across = acrossR1 ? r1 : r2;
        const Resistor& other = acrossR1 ? r2 : r1;
        row.voutMin = Corner(vrefLow, iadjLow, across.steps * plus, other.steps * minus);
        row.voutMax = Corner(vrefHigh, iadjHigh, across.steps * minus, other.steps * plus);
    }

    // R1 and R2 at a corner, times their factor (100 % +- tolerance in
    // 0.001 % steps, D = 100 %), at most 1.2 * 10^17: R1' and R2'. Then
    //   Vout = vref * (R1' + R2') / R1' + iadj * R2' / D
    //        = (vref * 10^6 * (R1' + R2') * D + iadj * R1' * R2') / (R1' * D * 10^15)
    // in V from nV, pA and mOhm: up to some 2^157 over 2^124, mostly within
    // 128 bits, where it is worked out natively.
    // r1 here stands for the resistor across the reference, r2 for the other.
    static double Corner(std::int64_t vref, std::int64_t iadj, std::int64_t r1, std::int64_t r2) {
        const auto r1Wide = static_cast<UnsignedWide>(r1);
        const auto r2Wide = static_cast<UnsignedWide>(r2);
        constexpr auto Whole = static_cast<UnsignedWide>(WholeInToleranceSteps);
        const UnsignedWide vrefScaled =
            static_cast<UnsignedWide>(vref) * VoltageTermScale64 * Whole;
        const UnsignedWide denominator = r1Wide * Whole * FemtoPerUnit;
        UnsignedWide reference = 0;
        UnsignedWide adjustment = 0;
        UnsignedWide numerator = 0;
        if (!__builtin_mul_overflow(r1Wide + r2Wide, vrefScaled, &reference) &&
            !__builtin_mul_overflow(r1Wide * r2Wide, static_cast<UnsignedWide>(iadj),
                                    &adjustment) &&
            !__builtin_add_overflow(reference, adjustment, &numerator)) {
            return RoundedQuotient(numerator, denominator);
        }
        return WideCorner(vref, iadj, r1Wide, r2Wide, denominator);
    }

    // The same beyond 128 bits; out of line, so that the native path keeps
    // its small frame and stays inlined where the rows are filled.
    [[gnu::noinline]] static double WideCorner(std::int64_t vref, std::int64_t iadj,
                                               UnsignedWide r1, UnsignedWide r2,
                                               UnsignedWide denominator) {
        const Int256 reference = Int256(r1 + r2) * Int256(vref) * Int256(VoltageTermScale64) *
                                 Int256(WholeInToleranceSteps);
        const Int256 adjustment = Int256(r1 * r2) * Int256(iadj);
        return RoundedQuotient(reference + adjustment, Int256(denominator));
    }
};

PairResult Describe(Topology topology, const Steps& steps, const WorstCase& worst,
                    const Candidate& c) {
    PairResult result;
    result.r1 = c.r1->exact;
    result.r2 = c.r2->exact;
    result.r1Leg.first = result.r1;
    result.r2Leg.first = result.r2;
    result.r1Ohms = ToDouble(result.r1);
    result.r2Ohms = ToDouble(result.r2);
    const auto across = static_cast<UnsignedWide>(c.across);
    const std::int64_t wanted = steps.vout;
    // Every figure is its exact fraction rounded once, so an exact pair
    // shows exactly 0 and equal errors are the very same double.
    // scaledError / across is the error in 10^-15 V.
    result.errorV = SignedQuotient(c.scaledError, across * FemtoPerUnit);
    // In per cent of the wanted voltage in nV: 10^-15 V * 100 / 10^-9 V.
    result.errorPct =
        SignedQuotient(c.scaledError, across * static_cast<UnsignedWide>(wanted) * 10'000);
    // The achieved voltage from the pair itself: the error and the wanted
    // voltage, each times `across` in 10^-18 V*Ohm, added before the one rounding.
    result.vout = SignedQuotient(c.scaledError + Wide{wanted} * c.across * VoltageTermScale,
                                 across * FemtoPerUnit);
    const auto vref = static_cast<UnsignedWide>(steps.vref);
    if (topology == Topology::AcrossR1) {
        // vref / R1: nV / mOhm is 10^-6 A.
        result.iR1 = RoundedQuotient(vref, across * 1'000'000);
    } else {
        // vref / R2 + iadj in pA: (nV * 10^6 + pA * mOhm) / mOhm, at most 10^26.
        const auto iadj = static_cast<UnsignedWide>(steps.iadj);
        result.iR1 = RoundedQuotient(Int256(vref * 1'000'000 + iadj * across),
                                     Int256(across) * Int256(1'000'000'000'000));
    }
    worst.fill(result, *c.r1, *c.r2);
    return result;
}

// Whether the resistor across the reference carries minCurrent at the worst
// corner: lowest vref >= minCurrent * R * (1 + tolerance). In units of 10^-20 V: nV * 10^11 on the
// left, pA * mOhm * 0.001 % steps of (100 % + tolerance) on the right, both
// below 10^33.
bool CarriesMinCurrent(const PairQuery& q, const Resistor& across) {
    if (!q.minCurrent) {
        return true;
    }
    const Wide lowestVref = InSteps(WorstCaseVref(q).low, VoltageLimits);
    const Wide needed = Wide{InSteps(*q.minCurrent, CurrentLimits)} * across.steps *
                        (WholeInToleranceSteps + InSteps(q.tolerancePercent, ToleranceLimits));
    return lowestVref * Wide{100'000'000'000} >= needed;
}

// The R2 values of each series, built once and only for the series asked for.
const std::vector<Resistor>& R2Table(ESeries series) {
    static std::array<std::once_flag, SeriesCount> built;
    static std::array<std::vector<Resistor>, SeriesCount> tables;
    const auto index = static_cast<std::size_t>(series);
    std::call_once(built[index],
                   [&] { tables[index] = Resistors(SeriesValuesBetween(series, R2Low, R2High)); });
    return tables[index];
}

// The R2 searched: the whole table, or across R2 those up to the largest that
// carries the minimum current (the current falls as R2 grows). A stock's
// table is built into `stock`, which outlives the span.
std::span<const Resistor> R2Candidates(const PairQuery& q, std::vector<Resistor>& stock) {
    if (q.stock) {
        stock = Resistors(ValuesBetween(q, R2Low, R2High));
    }
    const std::vector<Resistor>& table = q.stock ? stock : R2Table(q.series);
    if (q.topology == Topology::AcrossR1 || !q.minCurrent) {
        return table;
    }
    const auto end = std::partition_point(
        table.begin(), table.end(), [&](const Resistor& r2) { return CarriesMinCurrent(q, r2); });
    // (pointer and size: Emscripten's libc++ has no span from two iterators)
    return {table.data(), static_cast<std::size_t>(end - table.begin())};
}

std::vector<PairResult> Described(const PairQuery& q, const std::vector<Candidate>& best) {
    const WorstCase worst(q);
    const Steps steps = StepsOf(q);
    std::vector<PairResult> results;
    results.reserve(best.size());
    for (const Candidate& c : best) {
        results.push_back(Describe(q.topology, steps, worst, c));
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

// A resistance of at most `milliohms` that the user can type back: four
// significant digits where they are coarser than the 1 mOhm step, cut, not
// rounded, so that the value shown passes itself; none below 1 mOhm.
std::optional<DecimalValue> TypableBelow(std::int64_t milliohms) {
    if (milliohms <= 0) {
        return std::nullopt;
    }
    int exponent = ResistanceLimits.step.exponent;
    while (milliohms >= 10'000) {
        milliohms /= 10;
        ++exponent;
    }
    return Normalized({milliohms, exponent});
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

std::optional<DecimalValue> LargestR1ForMinCurrent(const PairQuery& query) {
    const PairQuery q = Magnitudes(query);
    // vref / (minCurrent * (D + T) / D) in mOhm from nV and pA: at most
    // 10^15 * 10^5 * 10^6 over at least 1, within 128 bits; rounded down.
    const auto vref = static_cast<UnsignedWide>(InSteps(WorstCaseVref(q).low, VoltageLimits));
    const auto current = static_cast<UnsignedWide>(InSteps(*q.minCurrent, CurrentLimits));
    const auto factor = static_cast<UnsignedWide>(WholeInToleranceSteps +
                                                  InSteps(q.tolerancePercent, ToleranceLimits));
    UnsignedWide largest = vref * WholeInToleranceSteps * 1'000'000 / (current * factor);
    const auto typableMax =
        static_cast<UnsignedWide>(InSteps(ResistanceLimits.max, ResistanceLimits));
    largest = largest < typableMax ? largest : typableMax;
    return TypableBelow(static_cast<std::int64_t>(largest));
}

namespace {

// Across R2: r1 (in mOhm) reaches the wanted output with an R2 that carries
// minCurrent when the output at the largest such R2,
//   Rmax = lowest vref / (minCurrent * (D + T) / D),
// is at most the wanted one: vref * R1 / Rmax + iadj * R1 <= vout - vref, or
// with Rmax's fraction multiplied out,
//   R1 * (vref * I * (D + T) + iadj * lowest vref * D) <= (vout - vref) * lowest vref * D * 10^6
// in nV, pA, mOhm and 0.001 % steps (mOhm * pA is 10^-6 nV): at most
// 2.2 * 10^47 on the left, beyond 128 bits. The query is a positive one.
bool Reaches(const PairQuery& q, std::int64_t r1) {
    const Steps s = StepsOf(q);
    const auto vrefLow = static_cast<UnsignedWide>(InSteps(WorstCaseVref(q).low, VoltageLimits));
    const auto current = static_cast<UnsignedWide>(InSteps(*q.minCurrent, CurrentLimits));
    const auto factor = static_cast<std::uint64_t>(WholeInToleranceSteps +
                                                   InSteps(q.tolerancePercent, ToleranceLimits));
    const Int256 whole{static_cast<std::uint64_t>(WholeInToleranceSteps)};
    const Int256 perOhm = Int256(static_cast<UnsignedWide>(s.vref) * current) * Int256(factor) +
                          Int256(static_cast<UnsignedWide>(s.iadj) * vrefLow) * whole;
    const Int256 room =
        Int256(static_cast<UnsignedWide>(s.vout - s.vref) * vrefLow) * whole * Int256(1'000'000);
    return perOhm * Int256(static_cast<std::uint64_t>(r1)) <= room;
}

bool RuleBindsR2(const PairQuery& q) {
    return q.topology == Topology::AcrossR2 && q.minCurrent;
}

} // namespace

bool ReachesVoutWithMinCurrent(const PairQuery& query, DecimalValue r1) {
    return !RuleBindsR2(query) || Reaches(Magnitudes(query), InSteps(r1, ResistanceLimits));
}

std::optional<DecimalValue> LargestR1ReachingVout(const PairQuery& query) {
    const PairQuery q = Magnitudes(query);
    // The condition holds up to some R1 and not above it: the largest whole
    // mOhm that passes, by bisection.
    std::int64_t passes = 0;
    std::int64_t fails = InSteps(ResistanceLimits.max, ResistanceLimits) + 1;
    while (fails - passes > 1) {
        const std::int64_t middle = passes + (fails - passes) / 2;
        (Reaches(q, middle) ? passes : fails) = middle;
    }
    return TypableBelow(passes);
}

double WorstCaseCurrent(const PairQuery& query, DecimalValue r1) {
    const PairQuery q = Magnitudes(query);
    // vref / (R1 * (D + T) / D): nV / mOhm is 10^-6 A.
    const auto vref = static_cast<UnsignedWide>(InSteps(WorstCaseVref(q).low, VoltageLimits));
    const auto factor = static_cast<std::uint64_t>(WholeInToleranceSteps +
                                                   InSteps(q.tolerancePercent, ToleranceLimits));
    const auto steps = static_cast<UnsignedWide>(InSteps(r1, ResistanceLimits));
    return RoundedQuotient(Int256(vref * WholeInToleranceSteps),
                           Int256(steps * factor) * Int256(1'000'000));
}

namespace {

// The checks of a positive query (a negative one's magnitudes), and when it
// passes and r1s is given, the R1 the search tries, so that the search
// builds them once.
PairQueryFault CheckMagnitudes(const PairQuery& q, std::vector<Resistor>* r1s) {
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
    if (q.maxError && (!Positive(*q.maxError) || !WithinLimits(*q.maxError, MaxErrorLimits))) {
        return MaxErrorOutOfRange;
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
    }
    // The R1 searched: none of a range is EmptyR1Range; none left after the
    // minimum current (across R1), or no R2 that carries it (across R2), is
    // MinCurrentUnmet.
    std::vector<Resistor> candidates = q.r1 ? std::vector<Resistor>{MakeResistor(*q.r1)}
                                            : Resistors(ValuesBetween(q, q.r1Low, q.r1High));
    if (candidates.empty()) {
        return EmptyR1Range;
    }
    if (q.topology == Topology::AcrossR1) {
        std::erase_if(candidates, [&](const Resistor& r1) { return !CarriesMinCurrent(q, r1); });
    }
    if (q.stock && ValuesBetween(q, R2Low, R2High).empty()) {
        return StockMissesR2;
    }
    std::vector<Resistor> stock;
    if (candidates.empty() || R2Candidates(q, stock).empty()) {
        return MinCurrentUnmet;
    }
    // Emscripten's library has no std::ranges algorithms yet.
    if (RuleBindsR2(q) && std::none_of(candidates.begin(), candidates.end(),
                                       [&](const Resistor& r1) { return Reaches(q, r1.steps); })) {
        return MinCurrentMissesVout;
    }
    if (r1s) {
        *r1s = std::move(candidates);
    }
    return None;
}

// The search over the resistors across and beside the reference; the error
// rises with R2 across R1 and falls with it across R2.
// The candidates keep pointers into r1s, which outlive them.
template <typename Visit>
void ForEachR1(const PairQuery& q, const std::vector<Resistor>& r1s, std::span<const Resistor> r2s,
               Visit visit) {
    const Steps steps = StepsOf(q);
    for (const Resistor& r1 : r1s) {
        visit(r1, LineFor(steps, r1, q.topology), r2s);
    }
}

std::vector<PairResult> Searched(const PairQuery& q, const std::vector<Resistor>& r1s) {
    const Topology topology = q.topology;
    BestCandidates best(q.count);
    std::vector<Resistor> stock;
    ForEachR1(
        q, r1s, R2Candidates(q, stock),
        [&](const Resistor& r1, const ErrorLine& line, std::span<const Resistor> r2s) {
            // The R2s closest to the wanted voltage sit around the first R2 whose
            // error has the sign the larger ones have, and none of the best
            // `count` lie farther than `count` places on either side.
            const auto first =
                topology == Topology::AcrossR1
                    ? std::partition_point(r2s.begin(), r2s.end(),
                                           [&](const Resistor& r2) { return line.at(r2) < 0; })
                    : std::partition_point(r2s.begin(), r2s.end(),
                                           [&](const Resistor& r2) { return line.at(r2) > 0; });
            const auto reach = static_cast<std::ptrdiff_t>(q.count);
            const auto from = first - std::min(reach, first - r2s.begin());
            const auto to = first + std::min(reach, r2s.end() - first);
            for (auto r2 = from; r2 != to; ++r2) {
                best.offer(MakeCandidate(line, r1, *r2, topology));
            }
        });
    return Described(q, std::move(best).sorted());
}

std::vector<PairResult> TriedAll(const PairQuery& q, const std::vector<Resistor>& r1s) {
    // Every pair is offered; only the best `count` are kept.
    BestCandidates best(q.count);
    std::vector<Resistor> stock;
    ForEachR1(q, r1s, R2Candidates(q, stock),
              [&](const Resistor& r1, const ErrorLine& line, std::span<const Resistor> r2s) {
                  for (const Resistor& r2 : r2s) {
                      best.offer(MakeCandidate(line, r1, r2, q.topology));
                  }
              });
    return Described(q, std::move(best).sorted());
}

PairQueryFault Check(const PairQuery& q, std::vector<Resistor>* r1s) {
    if (IsNegative(q)) {
        if (q.vout.significand >= 0) {
            return PairQueryFault::VoutNotNegative;
        }
        if (q.vrefRange &&
            (q.vrefRange->low.significand >= 0 || q.vrefRange->high.significand >= 0)) {
            return PairQueryFault::VrefRangeNotNegative;
        }
    }
    return CheckMagnitudes(Magnitudes(q), r1s);
}

} // namespace

PairQueryFault CheckPairQuery(const PairQuery& q) {
    return Check(q, nullptr);
}

std::vector<PairResult> FindPairs(const PairQuery& q) {
    std::vector<Resistor> r1s;
    if (Check(q, &r1s) != PairQueryFault::None || q.parts < 2 || q.parts > MaxParts) {
        throw std::invalid_argument("FindPairs: the query is refused by CheckPairQuery");
    }
    std::vector<PairResult> rows =
        q.parts > 2 || q.prefer ? FindLegPairs(Magnitudes(q), false) : Searched(Magnitudes(q), r1s);
    return IsNegative(q) ? Mirrored(std::move(rows)) : rows;
}

std::vector<PairResult> FindPairsByTryingAll(const PairQuery& q) {
    std::vector<Resistor> r1s;
    if (Check(q, &r1s) != PairQueryFault::None || q.parts < 2 || q.parts > MaxParts) {
        throw std::invalid_argument("FindPairsByTryingAll: the query is refused by CheckPairQuery");
    }
    std::vector<PairResult> rows =
        q.parts > 2 || q.prefer ? FindLegPairs(Magnitudes(q), true) : TriedAll(Magnitudes(q), r1s);
    return IsNegative(q) ? Mirrored(std::move(rows)) : rows;
}

} // namespace ostrevo

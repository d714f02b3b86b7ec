#pragma once

#include "series/decimal_value.h"
#include "series/preferred_series.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ostrevo {

// A closed range MIN..MAX of a quantity.
struct DecimalRange {
    DecimalValue low;
    DecimalValue high;
};

// Where the regulator holds its reference. R1 is always the resistor from
// the output and R2 the one to ground, as datasheets draw them:
//   AcrossR1 (three-terminal adjustable: R1 from OUT to ADJ, R2 from ADJ to
//   ground), the pin current flowing into R2:
//     Vout = vref * (1 + R2/R1) + iadj * R2;
//   AcrossR2 (a feedback pin, or a shunt reference between REF and anode:
//   R1 from OUT to FB, R2 from FB to ground), the pin current drawn through R1:
//     Vout = vref * (1 + R1/R2) + iadj * R1.
// The second is the first with the two resistors' places swapped.
enum class Topology { AcrossR1, AcrossR2 };

// How the resistors of one leg (R1's or R2's place) make its value: one
// resistor, or two in series or in parallel. In this order a leg ranks
// among legs of the same value.
enum class LegKind { Single, Series, Parallel };

// A leg's resistors in the order a schematic note gives them, the part
// that sets the value first: a series' larger, a parallel's smaller.
struct Leg {
    LegKind kind = LegKind::Single;
    DecimalValue first;
    DecimalValue second; // none for a single resistor

    int parts() const { return kind == LegKind::Single ? 1 : 2; }
};

// Up to this many resistors make a divider: each leg doubled.
inline constexpr int MaxParts = 4;

// Which two buyable resistors give a wanted output voltage. Every input is a
// decimal as typed, so the achieved voltage of a pair is a rational number
// and equal errors are recognised as equal.
//
// A negative vref is a negative regulator: vout and the vref range are then
// negative too, iadj stays the magnitude of the pin's current (it adds to
// the output's magnitude as on a positive part), and every figure is the
// positive part's with its voltages negated.
struct PairQuery {
    Topology topology = Topology::AcrossR1;
    DecimalValue vout; // the wanted output voltage
    DecimalValue vref{125, -2};
    DecimalValue iadj{0, 0}; // 0 agrees with the window's formula; a typical part has 50 uA
    DecimalValue tolerancePercent{1, 0};
    // The spread of the regulator for the worst case; unset is the typical
    // value alone. The ranking always uses the typical vref and iadj.
    std::optional<DecimalRange> vrefRange;
    std::optional<DecimalRange> iadjRange;
    // Keeps only dividers that carry at least this current at the worst
    // corner: the lowest |vref| over the resistor across it (R1 or R2, as the
    // topology puts it) at +tolerance.
    std::optional<DecimalValue> minCurrent;
    ESeries series = ESeries::E24;
    std::optional<DecimalValue> r1; // fixes R1 (any value, not only the series')
    // Searched when R1 is not fixed; 100..360 Ohm keeps at least 3.47 mA in
    // R1 at 1.25 V, about the minimum load of a typical regulator.
    DecimalValue r1Low{1, 2};
    DecimalValue r1High{36, 1};
    std::size_t count = 5;
    // Up to this many resistors, 2..MaxParts (a face reads it so; the search
    // throws std::invalid_argument for another): each leg one resistor, two in
    // series or two in parallel; 3 doubles one leg (either), 4 both. A fixed
    // r1 is one resistor; r1Low..r1High, minCurrent and the worst case take
    // a leg by its value. Equal errors put fewer parts first.
    int parts = 2;
    // The values a resistor may take in place of the series': a stock of
    // parts, ascending, without repeats, each within ResistanceLimits. The
    // series still names the query; its values are not used.
    std::optional<std::vector<DecimalValue>> stock;
    // The values already on the board (ascending, without repeats): any
    // value may still be used, but each one not among these is a new line on
    // the bill of materials. The dividers whose |error| is within maxError
    // per cent of vout rank by how many new values they use first, then as
    // without it; the others follow them as without it. Unset, maxError is
    // the tolerance; without prefer it is not used.
    std::optional<std::vector<DecimalValue>> prefer;
    std::optional<DecimalValue> maxError;
};

inline constexpr std::size_t MaxPairCount = 1000;

// The exact arithmetic counts in whole steps: voltages in nV, currents in
// pA, resistances in mOhm, the tolerance in 0.001 %. With these largest
// values every product it forms stays within 128-bit integers, so an input
// finer than its step or above its limit is refused, not rounded.
struct QuantityLimits {
    DecimalValue step;
    DecimalValue max;
};
inline constexpr QuantityLimits VoltageLimits{{1, -9}, {1, 6}};    // 1 nV, 1 MV
inline constexpr QuantityLimits CurrentLimits{{1, -12}, {1, 3}};   // 1 pA, 1 kA
inline constexpr QuantityLimits ResistanceLimits{{1, -3}, {1, 9}}; // 1 mOhm, 1 GOhm
inline constexpr QuantityLimits ToleranceLimits{{1, -3}, {2, 1}};  // 0.001 %, 20 %
inline constexpr QuantityLimits MaxErrorLimits{{1, -3}, {1, 2}};   // 0.001 %, 100 %
// The bounds of a searched R1 range: from 0.1 Ohm every three-digit series
// value is a whole number of mOhm.
inline constexpr DecimalValue MinR1RangeLow{1, -1};

// R2 runs over every decade from 1 Ohm to 10 MOhm, both included.
inline constexpr DecimalValue R2Low{1, 0};
inline constexpr DecimalValue R2High{1, 7};

enum class PairQueryFault {
    None,
    VoutNotPositive,
    VoutNotNegative, // a negative regulator's vout is zero or above
    VrefRangeNotNegative,
    VoutBeyondLimits, // above VoltageLimits.max or finer than its step
    VoutNotAboveVref, // no R2 can lower the output below vref
    VrefNotPositive,
    VrefBeyondLimits,
    IadjNegative,
    IadjBeyondLimits,
    ToleranceOutOfRange, // outside 0..20 % or finer than 0.001 %
    VrefRangeNotPositive,
    VrefRangeBeyondLimits,
    VrefRangeReversed,
    IadjRangeNegative,
    IadjRangeBeyondLimits,
    IadjRangeReversed,
    MinCurrentNotPositive,
    MinCurrentBeyondLimits,
    R1NotPositive,
    R1BeyondLimits,
    R1RangeNotPositive,
    R1RangeBeyondLimits, // below MinR1RangeLow or above the resistance limit
    EmptyR1Range,        // low above high, or no series value between them
    MinCurrentUnmet,     // no R1 (AcrossR2: no R2) left that carries minCurrent
    // AcrossR2: every R2 that carries minCurrent gives an output beyond vout
    // with every R1 searched, so the pairs left would be off by the rule,
    // not by the series' steps.
    MinCurrentMissesVout,
    CountOutOfRange,    // outside 1..MaxPairCount
    StockMissesR2,      // a stock without a value from R2Low to R2High
    MaxErrorOutOfRange, // zero, negative, above 100 % or finer than 0.001 %
};

PairQueryFault CheckPairQuery(const PairQuery& query);

// Whether value lies within limits: not above max and a whole number of steps.
bool WithinLimits(DecimalValue value, const QuantityLimits& limits);

// The largest resistor across the reference (R1 or R2) that passes
// minCurrent at the worst corner,
// lowest |vref| / (minCurrent * (1 + tolerance)) rounded down to what a fixed
// R1 may be (whole mOhm up to the resistance limit) and to four significant
// digits where they are coarser, so that the value passes itself; none when
// not even 1 mOhm passes. The query has a minCurrent.
std::optional<DecimalValue> LargestR1ForMinCurrent(const PairQuery& query);

// With the reference across R2, whether r1 reaches the wanted output with an
// R2 that carries minCurrent at the worst corner: whether the exact R2 of
// the wanted output (at the typical Vref and pin current) is at most the
// largest R2 that carries it. Always true across R1 or without minCurrent,
// where R2 is free.
bool ReachesVoutWithMinCurrent(const PairQuery& query, DecimalValue r1);

// The largest R1 that does, cut as LargestR1ForMinCurrent cuts it; none when
// not even 1 mOhm does. The query is across R2 and has a minCurrent.
std::optional<DecimalValue> LargestR1ReachingVout(const PairQuery& query);

// The current through r1 across the reference at the worst corner of the
// minimum current: the lowest |vref| over r1 at +tolerance, in amperes,
// rounded once.
double WorstCaseCurrent(const PairQuery& query, DecimalValue r1);

// The lowest and highest vref and iadj the worst case takes: the ranges,
// widened to the typical values when those lie outside (signed: a negative
// regulator's lowest vref is its most negative).
DecimalRange WorstCaseVref(const PairQuery& query);
DecimalRange WorstCaseIadj(const PairQuery& query);

// Every figure is the exact value of the pair rounded once to the nearest
// double, so it reads back as what the decimals give, to the last digit.
struct PairResult {
    DecimalValue r1; // the leg's first part: the resistor of a single leg
    DecimalValue r2;
    double vout = 0;     // achieved with the nominal values
    double errorV = 0;   // vout - the wanted voltage; exactly 0 for an exact pair
    double errorPct = 0; // errorV in percent of the wanted voltage
    double iR1 = 0;      // the current through R1 at the typical values: |vref| / R1
                         // (AcrossR2: |vref| / R2 + iadj)
    double voutMin = 0;  // over every corner: R1 and R2 at +-tolerance,
    double voutMax = 0;  // vref and iadj over their worst-case ranges (signed)
    Leg r1Leg;           // both legs whole: single for a pair of two resistors
    Leg r2Leg;
    double r1Ohms = 0; // each leg's value
    double r2Ohms = 0;
    // With a preferred list: the values the divider uses that are not in
    // it, ascending, each once.
    std::vector<DecimalValue> newValues;
};

// The query.count best pairs, closest first; equal errors (decided exactly)
// put fewer parts first, then the smaller R1 leg, then the smaller R2 leg,
// then R1's composition and R2's: by LegKind, then the parts one by one,
// the larger first. With a preferred list the dividers within maxError come
// first, fewer new values first (see PairQuery::prefer). Throws
// std::invalid_argument for a query that CheckPairQuery refuses.
std::vector<PairResult> FindPairs(const PairQuery& query);

// The same answer found by trying every pair of the series: slow, for
// checking the search.
std::vector<PairResult> FindPairsByTryingAll(const PairQuery& query);

} // namespace ostrevo

#pragma once

#include "series/decimal_value.h"
#include "series/preferred_series.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ostrevo {

// Which two buyable resistors give a wanted output voltage. The regulator
// holds vref across R1 and its adjustment pin sources iadj into R2:
//   Vout = vref * (1 + R2/R1) + iadj * R2.
struct PairQuery {
    double vout = 0; // the wanted output voltage
    double vref = 1.25;
    double iadj = 0; // 0 agrees with the window's formula; a typical part has 50 uA
    double tolerancePercent = 1;
    ESeries series = ESeries::E24;
    std::optional<DecimalValue> r1; // fixes R1 (any value, not only the series')
    // Searched when R1 is not fixed; 100..360 Ohm keeps at least 3.5 mA in
    // R1 at 1.25 V, the minimum load of a typical regulator.
    DecimalValue r1Low{1, 2};
    DecimalValue r1High{36, 1};
    std::size_t count = 5;
};

inline constexpr std::size_t kMaxPairCount = 1000;
inline constexpr double kMaxTolerancePercent = 20;

// R2 runs over every decade from 1 Ohm to 10 MOhm, both included.
inline constexpr DecimalValue kR2Low{1, 0};
inline constexpr DecimalValue kR2High{1, 7};

enum class PairQueryFault {
    none,
    voutNotPositive,
    voutNotAboveVref, // no R2 can lower the output below vref
    vrefNotPositive,
    iadjNegative,
    toleranceOutOfRange, // outside 0..20 %
    r1NotPositive,
    r1RangeNotPositive,
    emptyR1Range,    // low above high, or no series value between them
    countOutOfRange, // outside 1..kMaxPairCount
};

PairQueryFault CheckPairQuery(const PairQuery& query);

struct PairResult {
    DecimalValue r1;
    DecimalValue r2;
    double vout = 0;     // achieved with the nominal values
    double errorV = 0;   // vout - the wanted voltage
    double errorPct = 0; // errorV in percent of the wanted voltage
    double iR1 = 0;      // the current through R1: vref / R1
    double voutMin = 0;  // both resistors at their tolerance limits,
    double voutMax = 0;  // each in the unfavourable direction
};

// The query.count best pairs, closest first; equal errors put the smaller R1
// first, then the smaller R2. Throws std::invalid_argument for a query that
// CheckPairQuery refuses.
std::vector<PairResult> FindPairs(const PairQuery& query);

} // namespace ostrevo

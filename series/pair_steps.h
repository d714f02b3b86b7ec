#pragma once

// What the pair searches share, one resistor or a leg at a time: the inputs
// as whole steps, the values a resistor may take, and a negative
// regulator's query as the positive one it mirrors. For series/ alone.
#include "exact/big_integer.h"
#include "series/pair_search.h"

#include <cstdint>
#include <vector>

namespace ostrevo::pair_steps {

// GCC's and Clang's 128-bit integers; __extension__ keeps -Wpedantic quiet.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// A value within its limits as a whole number of steps (at most 10^15).
std::int64_t InSteps(DecimalValue value, const QuantityLimits& limits);

// The inputs in steps: nV, pA, mOhm and 0.001 %.
struct Steps {
    std::int64_t vout = 0;
    std::int64_t vref = 0;
    std::int64_t iadj = 0;
    std::int64_t tolerance = 0;
};

Steps StepsOf(const PairQuery& q);

// nV * mOhm is 10^-12 V*Ohm, pA * mOhm * mOhm is 10^-18 V*Ohm: the voltage
// terms are scaled up by 10^6 to meet the current term.
inline constexpr Wide VoltageTermScale = 1'000'000;
inline constexpr std::uint64_t VoltageTermScale64 = 1'000'000;
// 10^-15 V, the unit of scaledError / R1, in volts.
inline constexpr std::uint64_t FemtoPerUnit = 1'000'000'000'000'000;
// 100 % in steps of 0.001 %.
inline constexpr std::int64_t WholeInToleranceSteps = 100'000;

UnsignedWide Magnitude(Wide value);

// A signed fraction rounded once; the denominator is positive.
double SignedQuotient(Wide numerator, UnsignedWide denominator);
double SignedQuotient(const Int256& numerator, const Int256& denominator);

// The values a resistor may take from low to high, both included: the
// query's stock, or else its series'.
std::vector<DecimalValue> ValuesBetween(const PairQuery& q, DecimalValue low, DecimalValue high);

bool IsNegative(const PairQuery& q);

// A negative regulator's query as the positive one it mirrors: every voltage
// by its magnitude, the range's ends swapped.
PairQuery Magnitudes(PairQuery q);

// The positive part's figures as the negative one's: the voltages negated,
// the lowest output the most negative. The currents stay magnitudes, and the
// per cent error keeps the sign of the error in volts.
std::vector<PairResult> Mirrored(std::vector<PairResult> rows);

} // namespace ostrevo::pair_steps

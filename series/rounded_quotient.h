#pragma once

#include "exact/big_integer.h"

namespace ostrevo {

// numerator / denominator rounded once to the nearest double, ties to even:
// the double a reader of the exact fraction would write. The denominator is
// positive, the numerator of either sign; the quotient's magnitude is zero or
// well within the normal doubles (the figures of a resistor pair stay
// between about 1e-30 and 1e40).
double RoundedQuotient(const Int256& numerator, const Int256& denominator);
// The same for 128-bit fractions, the most frequent, without widening them.
double RoundedQuotient(UInt128 numerator, UInt128 denominator);

// The same by exact comparisons alone, a step at a time: the method
// RoundedQuotient falls back on near a halfway point, and the reference it
// is tested against. Several times slower.
double RoundedQuotientByComparison(const Int256& numerator, const Int256& denominator);

} // namespace ostrevo

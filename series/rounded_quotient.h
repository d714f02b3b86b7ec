#pragma once

#include "series/uint256.h"

namespace ostrevo {

// numerator / denominator rounded once to the nearest double, ties to even:
// the double a reader of the exact fraction would write. The denominator is
// positive; the quotient lies well within the normal doubles (the figures of
// a resistor pair stay between about 1e-30 and 1e40).
double RoundedQuotient(const UInt256& numerator, const UInt256& denominator);

} // namespace ostrevo

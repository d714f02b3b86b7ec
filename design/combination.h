#pragma once

#include "design/exact_rational.h"
#include "series/decimal_value.h"
#include "series/pair_search.h"
#include "series/preferred_series.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostrevo::design {

// How up to three resistors of a series make one value. The parts are kept
// in the order a schematic note gives them, the part that sets the value
// first: the largest of a series string, the smallest of a parallel group.
enum class CombinationKind {
    Single,             // a
    Series,             // a + b (+ c), a >= b >= c
    Parallel,           // a ∥ b (∥ c), a <= b <= c
    SeriesWithParallel, // a + (b ∥ c), b <= c
    ParallelWithSeries, // a ∥ (b + c), b >= c
};

struct Combination {
    CombinationKind kind = CombinationKind::Single;
    std::vector<DecimalValue> parts;

    // The value the parts make, exactly.
    Rational exact() const;
};

// A divider's leg as a combination of one or two resistors.
Combination CombinationOf(const Leg& leg);

// The parts a combination for value may take: the series' values from a
// thousandth to a thousand times value, within 0.1 Ohm .. 1 GOhm.
std::vector<DecimalValue> CombinationParts(ESeries series, DecimalValue value);

// Whether a ranks before b for value: the smaller |error| first, decided
// exactly; at an equal error fewer parts; then by kind in the order of
// CombinationKind; then the parts in their order, compared one by one, the
// larger first.
bool RanksBefore(const Combination& a, const Combination& b, const Rational& value);

// The best single value or combination of up to maxParts (1..3) of
// CombinationParts for a positive value; none when there are no parts.
std::optional<Combination> NearestCombination(ESeries series, DecimalValue value, int maxParts);

// The same over parts of one's own, a parts bin's values (ascending,
// distinct, whole mOhm up to 1 GOhm, as design/parts_bin.h reads them),
// every one of them a candidate whatever its distance from value.
std::optional<Combination> NearestCombination(std::span<const DecimalValue> parts,
                                              DecimalValue value, int maxParts);

// The exact value in ohms as a reduced fraction, "470000000/57", or a whole
// number alone, "3330". The parts are whole milliohms.
std::string ExactText(const Combination& combination);

} // namespace ostrevo::design

#pragma once

#include "series/pair_search.h"

#include <vector>

namespace ostrevo {

// The search behind FindPairs and FindPairsByTryingAll when a leg may hold
// two resistors (PairQuery::parts above 2) or values are preferred (whose
// ranking it alone knows), for a positive query that
// CheckPairQuery passes (a negative one's magnitudes). The R1 legs are the
// single resistors of the range (or the fixed R1), and where R1 may be
// doubled, two of the resistors from 0.1 Ohm to 1 GOhm whose value lies in
// the range; the R2 legs one or two of the resistors from 1 Ohm to 10 MOhm.
// With parts 3 one leg of a divider is doubled at most, with 4 both.
// tryingAll offers every pair of legs instead of the few around the wanted
// output, for checking the search.
std::vector<PairResult> FindLegPairs(const PairQuery& positive, bool tryingAll);

} // namespace ostrevo

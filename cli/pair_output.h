#pragma once

#include "cli/pair_arguments.h"
#include "series/pair_search.h"
#include "series/preferred_series.h"

#include <iosfwd>
#include <vector>

namespace ostrevo::cli {

// The rows of `pair` as an aligned table under a header naming the series,
// Vref, Iadj and tolerance, as csv, or as a json array of objects. csv and
// json carry plain numbers in ohms, volts and amperes with '.'.
void WritePairs(std::ostream& out, const PairRequest& request, const std::vector<PairResult>& rows);

// `nearest`: the values below and above with their deviation, and the nearer.
void WriteNeighbours(std::ostream& out, const NearestRequest& request,
                     const SeriesNeighbours& neighbours);

} // namespace ostrevo::cli

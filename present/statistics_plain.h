#pragma once

#include "design/board_statistics.h"

#include <array>
#include <string>
#include <string_view>

namespace ostrevo::design {

// The board statistics for programs: SI units (V, fractions of 1 for the
// yield and the shares), '.', the same in every language. csv is a heading
// line and one line of figures, the shares in the order of VarianceTerm;
// json an object with the shares as an array, largest first. A figure
// without a value (Cpk when σ is 0, no wanted voltage) is empty in csv and
// null in json.
std::string StatisticsCsv(const BoardQuery& query, const BoardStatistics& s);
std::string StatisticsJson(const BoardQuery& query, const BoardStatistics& s);

// A part's key in csv and json: "r1", "vref", "pin_current", ...
std::string_view TermKey(VarianceTerm term);

} // namespace ostrevo::design

#pragma once

#include "cli/pair_arguments.h"
#include "design/board_statistics.h"
#include "design/operating_point.h"
#include "design/pair_design.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace ostrevo::cli {

// The rows of `pair` as an aligned table under a header naming the series,
// Vref, Iadj and tolerance, in the request's language, as csv, or as a json
// array of objects. csv and json are the same in every language: plain
// numbers in ohms, volts and amperes with '.'.
// With points (one a row), the worst Pd and Tj of each row's operating
// point join the table (a column), csv and json (pd_worst, tj_worst).
// With statistics (one a row), so do each row's yield and Cpk (yield,
// yield_low, yield_high, cpk).
void WritePairs(std::ostream& out, const PairRequest& request, const design::PairDesign& design,
                const std::vector<design::OperatingPoint>* points = nullptr,
                const std::vector<design::BoardStatistics>* statistics = nullptr);

// Columns two blanks apart, widths counted in characters: the first
// leftColumns aligned left (labels), the rest right (numbers).
void WriteAligned(std::ostream& out, const std::vector<std::vector<std::string>>& lines,
                  std::size_t leftColumns = 0);

// `nearest`: the values below and above with their deviation, and the nearer.
void WriteNeighbours(std::ostream& out, const NearestRequest& request,
                     const design::NearestDesign& nearest);

} // namespace ostrevo::cli

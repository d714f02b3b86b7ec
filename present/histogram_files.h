#pragma once

// The boards' distribution written to a file: a table for a spreadsheet, or
// a picture for a report. Both come from the one plot every face draws.
#include "present/statistics_plot.h"

#include <string>

namespace ostrevo::design {

// One line per bar, "low,high,count" in volts (shortest decimals that read
// back), under a header line; the same in every language.
std::string HistogramCsv(const StatisticsPlot& plot);

// A standalone SVG picture: the bars, the window shaded, the worst case and
// the ±3σ band marked and labelled, the ticks, the figures. Every element
// carries a class ("bar", "window", "worst", "sigma", "tick", "figure") so
// that a page may restyle it.
std::string HistogramSvg(const StatisticsPlot& plot);

} // namespace ostrevo::design

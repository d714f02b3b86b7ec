#pragma once

// The picture of a pair's boards that every face draws alike: the outputs'
// distribution as bars over a voltage axis, the ranges marked over it, the
// axis' ticks, and each part's share of the variance as a bar. The numbers
// and words are decided here; a face only scales them to its pixels.
#include "calc/texts.h"
#include "design/board_statistics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrevo::design {

// How many bars the distribution is drawn with: fine enough to show its
// shape, coarse enough that a bar stays a few pixels wide in a small panel.
inline constexpr std::size_t PlotBins = 64;

// The ranges marked over the bars, in the order they are drawn: the window
// underneath, the worst case around it, the ±3σ band innermost.
enum class PlotMark { Window, WorstCase, ThreeSigma };

// The picture's colours, 0xRRGGBB, so that every face draws the same: the
// bars a slate grey, the window a green washed under them, the worst case
// red and the ±3σ band blue across them.
inline constexpr std::uint32_t PlotBarColour = 0x606C7A;

constexpr std::uint32_t PlotMarkColour(PlotMark mark) {
    switch (mark) {
    case PlotMark::Window:
        return 0x2E7D32;
    case PlotMark::WorstCase:
        return 0xC62828;
    case PlotMark::ThreeSigma:
        break;
    }
    return 0x1565C0;
}

// The window's wash: its colour laid over the ground at this opacity, of 255.
inline constexpr int PlotWindowWashAlpha = 40;

// A colour of the plot as a style sheet writes it: "#606c7a".
std::string CssColour(std::uint32_t rgb);

struct PlotRange {
    PlotMark mark = PlotMark::Window;
    double low = 0; // V, signed as the outputs
    double high = 0;
    std::string label; // "Spec 4.75 .. 5.25 V"
};

struct PlotTick {
    double value = 0;  // V
    std::string label; // "4.8", all in the axis' unit
};

struct PlotShare {
    std::string label; // "Vref"
    double share = 0;  // 0 .. 1
    std::string text;  // "90.7 %"
};

struct StatisticsPlot {
    // The span the voltage axis shows: the window and the worst case with a
    // margin, so that no mark touches the frame.
    double axisLow = 0;
    double axisHigh = 0;
    std::string axisTitle; // "Vout, V": the unit every tick label is in
    std::vector<PlotTick> ticks;
    // Equal bars from binLow, binWidth wide; tallest is the largest count
    // (the bars' heights are count / tallest of the plot's height).
    double binLow = 0;
    double binWidth = 0;
    std::vector<std::uint64_t> counts;
    std::uint64_t tallest = 0;
    std::vector<PlotRange> ranges;
    // The figures beside the picture: "Yield 99.19 % (99.17 .. 99.21)",
    // "ppm out 8,100", "Cpk 0.661".
    std::vector<std::string> figures;
    // Largest first, as the statistics list them.
    std::vector<PlotShare> shares;
};

// The plot of statistics computed with histogramBins set; the window is the
// query's.
StatisticsPlot MakeStatisticsPlot(const BoardQuery& query, const BoardStatistics& statistics,
                                  TLanguage language, char separator);

// Ticks at 1, 2 or 5 times a power of ten, about five to eight across
// low .. high, each labelled in the unit prefix of the larger end (one
// prefix for the whole axis), with as many decimals as the step needs.
// Sets the plot's ticks and axis title.
void PlaceTicks(StatisticsPlot& plot, TLanguage language, char separator);

} // namespace ostrevo::design

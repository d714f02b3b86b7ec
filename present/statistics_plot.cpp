#include "present/statistics_plot.h"

#include "present/quantity_format.h"
#include "present/statistics_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace ostrevo::design {

namespace {

// The band root-sum-squares gives, as the figures state it.
std::pair<double, double> ThreeSigmaBand(const BoardStatistics& s) {
    return {s.rssCentre - 3 * s.rssSigma, s.rssCentre + 3 * s.rssSigma};
}

} // namespace

void PlaceTicks(StatisticsPlot& plot, TLanguage language, char separator) {
    plot.ticks.clear();
    const double low = plot.axisLow;
    const double high = plot.axisHigh;
    const int prefix = EngineeringPower(std::max(std::fabs(low), std::fabs(high)));
    plot.axisTitle = "Vout, " + PrefixedUnit(prefix, Unit::Volt, language);
    if (!(high > low) || !std::isfinite(high - low)) {
        return;
    }
    // The power of ten at or below a sixth of the span, then the first of
    // 1, 2, 5 and 10 times it that leaves at most eight ticks.
    const double sixth = (high - low) / 6;
    int power = 0;
    while (PowerOfTen(power) > sixth && power > -15) {
        --power;
    }
    while (PowerOfTen(power + 1) <= sixth && power < 12) {
        ++power;
    }
    constexpr std::array<long long, 4> Multiples = {1, 2, 5, 10};
    long long multiple = Multiples.back();
    long long first = 0;
    long long last = -1;
    for (const long long m : Multiples) {
        const double step = static_cast<double>(m) * PowerOfTen(power);
        first = static_cast<long long>(std::ceil(low / step));
        last = static_cast<long long>(std::floor(high / step));
        multiple = m;
        if (last - first + 1 <= 8) {
            break;
        }
    }
    // An axis a rounding wide far from zero gets no ticks rather than
    // numbers past what a tick's digits hold.
    if (std::max(std::fabs(low), std::fabs(high)) /
            (static_cast<double>(multiple) * PowerOfTen(power)) >
        1e15) {
        return;
    }
    for (long long k = first; k <= last; ++k) {
        const DecimalValue tick{k * multiple, power};
        plot.ticks.push_back(
            {ToDouble(tick), FormatFixedDigits({tick.significand, power - prefix}, separator)});
    }
}

std::string CssColour(std::uint32_t rgb) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string css = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        css += Digits[(rgb >> shift) & 0xFu];
    }
    return css;
}

StatisticsPlot MakeStatisticsPlot(const BoardQuery& query, const BoardStatistics& s,
                                  TLanguage language, char separator) {
    StatisticsPlot plot;
    const auto [bandLow, bandHigh] = ThreeSigmaBand(s);
    const double low = std::min({query.windowLow, s.worstLow, bandLow});
    const double high = std::max({query.windowHigh, s.worstHigh, bandHigh});
    // A twentieth of the span each side keeps every mark off the frame; a
    // board with no spread at all still gets an axis around its output.
    const double margin = high > low ? (high - low) / 20 : std::max(std::fabs(high) / 1000, 1e-9);
    plot.axisLow = low - margin;
    plot.axisHigh = high + margin;
    PlaceTicks(plot, language, separator);

    plot.binLow = s.histogramLow;
    plot.binWidth = s.histogramWidth;
    plot.counts = s.histogram;
    for (const std::uint64_t count : plot.counts) {
        plot.tallest = std::max(plot.tallest, count);
    }

    const auto label = [&](TTextKey key, double a, double b) {
        return std::string(Text(key, language)) + " " + VoltSpan(a, b, language, separator);
    };
    plot.ranges.push_back({PlotMark::Window, query.windowLow, query.windowHigh,
                           label(tkPlotWindowMark, query.windowLow, query.windowHigh)});
    plot.ranges.push_back({PlotMark::WorstCase, s.worstLow, s.worstHigh,
                           label(tkYieldWorstRow, s.worstLow, s.worstHigh)});
    plot.ranges.push_back({PlotMark::ThreeSigma, bandLow, bandHigh,
                           "±3σ " + VoltSpan(bandLow, bandHigh, language, separator)});

    plot.figures.push_back(std::string(Text(tkYieldRow, language)) + ": " +
                           YieldText(s, separator));
    plot.figures.push_back(std::string(Text(tkYieldPpmRow, language)) + ": " +
                           PpmText(s, separator));
    plot.figures.push_back("Cpk: " + CpkCell(s, separator));

    for (const TermShare& share : s.shares) {
        plot.shares.push_back(
            {TermName(share.term, language), share.share, ShareText(share, separator)});
    }
    return plot;
}

} // namespace ostrevo::design

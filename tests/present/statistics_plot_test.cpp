// The one picture of a pair's boards: its axis, its bars, its marks and its
// files, for the reference pair every statistics test uses.
#include "design/regulator_model.h"
#include "present/histogram_files.h"
#include "present/statistics_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace ostrevo::design;
using ostrevo::lgEnglish;
using ostrevo::lgRussian;

std::vector<std::string> Labels(const StatisticsPlot& plot) {
    std::vector<std::string> labels;
    for (const PlotTick& tick : plot.ticks) {
        labels.push_back(tick.label);
    }
    return labels;
}

TEST(PlotTicks, StepOneTwoOrFiveInTheUnitOfTheLargerEnd) {
    struct Case {
        double low;
        double high;
        char separator;
        std::vector<std::string> labels;
        std::string title;
    };
    const std::vector<Case> cases = {
        // A sixth of 0.74 V is 0.12: steps of 0.1 V, seven ticks.
        {4.64, 5.38, '.', {"4.7", "4.8", "4.9", "5.0", "5.1", "5.2", "5.3"}, "Vout, V"},
        // Fifteen steps of 0.1 mV would crowd the axis: 0.2 mV, in mV.
        {0.0031, 0.0046, '.', {"3.2", "3.4", "3.6", "3.8", "4.0", "4.2", "4.4", "4.6"}, "Vout, mV"},
        // A negative regulator's axis, with the user's decimal comma.
        {-5.38, -4.64, ',', {"-5,3", "-5,2", "-5,1", "-5,0", "-4,9", "-4,8", "-4,7"}, "Vout, V"},
        // Across a decade's boundary the prefix is the larger end's.
        {0.95, 1.05, '.', {"0.96", "0.98", "1.00", "1.02", "1.04"}, "Vout, V"},
        // Whole volts: no decimals, and steps of 5 where 2 would be too many.
        {0, 48, '.', {"0", "10", "20", "30", "40"}, "Vout, V"},
        // No span: no ticks, but still a title.
        {5, 5, '.', {}, "Vout, V"},
    };
    for (const Case& c : cases) {
        StatisticsPlot plot;
        plot.axisLow = c.low;
        plot.axisHigh = c.high;
        PlaceTicks(plot, lgEnglish, c.separator);
        EXPECT_EQ(Labels(plot), c.labels) << c.low << " .. " << c.high;
        EXPECT_EQ(plot.axisTitle, c.title) << c.low << " .. " << c.high;
        for (const PlotTick& tick : plot.ticks) {
            EXPECT_GE(tick.value, c.low);
            EXPECT_LE(tick.value, c.high);
        }
    }
    StatisticsPlot millivolts;
    millivolts.axisLow = 0.0031;
    millivolts.axisHigh = 0.0046;
    PlaceTicks(millivolts, lgRussian, ',');
    EXPECT_EQ(millivolts.axisTitle, "Vout, мВ");
    EXPECT_EQ(millivolts.ticks.front().label, "3,2");
}

BoardQuery Reference(std::uint64_t samples) {
    BoardQuery q;
    ApplyRegulator(*FindRegulator("adj-1v25", {}), GivenFields{}, DefaultDividerRatio, q.regulator);
    q.r1 = {240, 0};
    q.r2 = {715, 0};
    q.windowLow = 4.75;
    q.windowHigh = 5.25;
    q.options.samples = samples;
    q.histogramBins = PlotBins;
    return q;
}

TEST(StatisticsPlot, BarsCountEveryOutputAcrossTheWorstCase) {
    for (const bool twoEnds : {false, true}) {
        BoardQuery q = Reference(20'000);
        if (twoEnds) {
            q.options.temperatureLow = -40;
            q.options.temperatureHigh = 85;
            q.options.tcrPpm = 100;
        }
        const BoardStatistics s = ComputeBoardStatistics(q);
        const StatisticsPlot plot = MakeStatisticsPlot(q, s, lgEnglish, '.');
        ASSERT_EQ(plot.counts.size(), PlotBins);
        // Each board is drawn once per temperature end, as mean and σ count it.
        const std::uint64_t outputs = q.options.samples * (twoEnds ? 2 : 1);
        EXPECT_EQ(std::accumulate(plot.counts.begin(), plot.counts.end(), std::uint64_t{0}),
                  outputs);
        EXPECT_EQ(plot.tallest, *std::max_element(plot.counts.begin(), plot.counts.end()));
        EXPECT_DOUBLE_EQ(plot.binLow, s.worstLow);
        EXPECT_NEAR(plot.binLow + plot.binWidth * PlotBins, s.worstHigh, 1e-12);
        // The distribution reaches near both ends of the worst case only
        // rarely: its middle bars are the tallest.
        EXPECT_GT(plot.counts[PlotBins / 2], plot.counts.front());
        EXPECT_GT(plot.counts[PlotBins / 2], plot.counts.back());

        ASSERT_EQ(plot.ranges.size(), 3U);
        EXPECT_EQ(plot.ranges[0].mark, PlotMark::Window);
        EXPECT_EQ(plot.ranges[1].mark, PlotMark::WorstCase);
        EXPECT_EQ(plot.ranges[2].mark, PlotMark::ThreeSigma);
        for (const PlotRange& range : plot.ranges) {
            EXPECT_LT(plot.axisLow, range.low) << range.label;
            EXPECT_GT(plot.axisHigh, range.high) << range.label;
        }
        EXPECT_GE(plot.ticks.size(), 4U);
    }
}

TEST(StatisticsPlot, WordsInTheLanguageAndItsSeparator) {
    const BoardQuery q = Reference(20'000);
    const BoardStatistics s = ComputeBoardStatistics(q);
    const StatisticsPlot en = MakeStatisticsPlot(q, s, lgEnglish, '.');
    EXPECT_EQ(en.ranges[0].label, "Window 4.7500 .. 5.2500 V");
    EXPECT_EQ(en.ranges[1].label, "Worst case 4.7042 .. 5.3234 V");
    EXPECT_EQ(en.ranges[2].label.rfind("±3σ 4.6", 0), 0U) << en.ranges[2].label;
    ASSERT_EQ(en.figures.size(), 3U);
    EXPECT_EQ(en.figures[0].rfind("Yield: 99.", 0), 0U) << en.figures[0];
    EXPECT_EQ(en.figures[1].rfind("Out of the window: ", 0), 0U) << en.figures[1];
    EXPECT_EQ(en.figures[2].rfind("Cpk: 0.6", 0), 0U) << en.figures[2];
    ASSERT_EQ(en.shares.size(), 6U);
    EXPECT_EQ(en.shares.front().label, "Vref");
    EXPECT_GT(en.shares.front().share, 0.85);

    const StatisticsPlot ru = MakeStatisticsPlot(q, s, lgRussian, ',');
    EXPECT_EQ(ru.ranges[0].label, "Окно 4,7500 .. 5,2500 В");
    EXPECT_EQ(ru.ranges[1].label, "Худший случай 4,7042 .. 5,3234 В");
    EXPECT_EQ(ru.figures[0].rfind("Годных: 99,", 0), 0U) << ru.figures[0];
    EXPECT_EQ(ru.ticks.front().label.find('.'), std::string::npos);
    // The same picture: only the words differ.
    EXPECT_EQ(ru.counts, en.counts);
    EXPECT_EQ(ru.ticks.size(), en.ticks.size());
}

TEST(HistogramFiles, CsvHoldsEveryBarAndSvgEveryMark) {
    const BoardQuery q = Reference(20'000);
    const BoardStatistics s = ComputeBoardStatistics(q);
    const StatisticsPlot plot = MakeStatisticsPlot(q, s, lgEnglish, '.');

    const std::string csv = HistogramCsv(plot);
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "low_V,high_V,count");
    std::uint64_t total = 0;
    std::size_t bars = 0;
    double previousHigh = plot.binLow;
    while (std::getline(lines, line)) {
        double low = 0;
        double high = 0;
        unsigned long long count = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%llu", &low, &high, &count), 3) << line;
        EXPECT_DOUBLE_EQ(low, previousHigh); // the bars abut
        EXPECT_LT(low, high);
        previousHigh = high;
        total += count;
        ++bars;
    }
    EXPECT_EQ(bars, PlotBins);
    EXPECT_EQ(total, q.options.samples);

    const std::string svg = HistogramSvg(plot);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0U);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    const auto occurrences = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = svg.find(what); at != std::string::npos;
             at = svg.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    const auto nonEmpty = static_cast<std::size_t>(
        std::count_if(plot.counts.begin(), plot.counts.end(), [](auto c) { return c > 0; }));
    EXPECT_EQ(occurrences("class=\"bar\""), nonEmpty);
    // The window shaded behind the bars and in the legend; the worst case's
    // two lines and the legend's; the band with its two ends and the legend's.
    EXPECT_EQ(occurrences("class=\"window\""), 2U);
    EXPECT_EQ(occurrences("<line class=\"worst\""), 3U);
    EXPECT_EQ(occurrences("<line class=\"sigma\""), 4U);
    EXPECT_EQ(occurrences("<text class=\"tick\""), plot.ticks.size());
    for (const PlotRange& range : plot.ranges) {
        EXPECT_NE(svg.find(range.label), std::string::npos) << range.label;
    }
    // Drawn in the plot model's colours, as the windows and the page draw it.
    EXPECT_EQ(CssColour(0x0A0BFC), "#0a0bfc");
    for (const std::string& style :
         {".bar{fill:" + CssColour(PlotBarColour) + "}",
          ".window{fill:" + CssColour(PlotMarkColour(PlotMark::Window)) + ";fill-opacity:0.157}",
          ".worst{stroke:" + CssColour(PlotMarkColour(PlotMark::WorstCase)) + ";",
          ".sigma{stroke:" + CssColour(PlotMarkColour(PlotMark::ThreeSigma)) + ";"}) {
        EXPECT_NE(svg.find(style), std::string::npos) << style;
    }

    // Words reach the picture as text, never as markup.
    StatisticsPlot odd = plot;
    odd.figures = {"a<b & \"c\">"};
    const std::string escaped = HistogramSvg(odd);
    EXPECT_NE(escaped.find("a&lt;b &amp; &quot;c&quot;&gt;"), std::string::npos);
    EXPECT_EQ(escaped.find("a<b"), std::string::npos);
}

} // namespace

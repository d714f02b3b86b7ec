/*
 * Renders a prepared statistics plot either as CSV rows or as a standalone SVG picture. The
 * picture is built by appending elements to one growing string: the opening tag and styles come
 * first, then the figures and legend, the bars with their marks, the axis, and the closing tag.
 * SVG paints in document order, so the order of the calls decides what covers what. Voltages pass
 * through one mapping to horizontal positions, which keeps bars, marks and ticks aligned.
 */
#include "present/histogram_files.h"

#include "present/quantity_format.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace ostrevo::design {

namespace {

// The picture's frame, in its own units (the viewBox): the figures and the
// legend above, the bars in the middle, the axis below.
constexpr double Width = 720;
constexpr double Height = 400;
constexpr double PlotLeft = 24;
constexpr double PlotRight = Width - 24;
// Text rows start at baseline 20 and step by 18, so four rows (20, 38, 56, 74) fit above the plot
// area. Y grows downwards, so PlotBottom, 340, is the larger number.
constexpr double PlotTop = 84;
constexpr double PlotBottom = Height - 60;

// Coordinates take a point whatever the user's language, because SVG accepts no decimal comma.
std::string Number(double value) {
    return FormatDecimals(value, 1, '.');
}

// Works character by character, so the ampersand of an entity just written is not escaped again.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// Collects the document's text. It holds the plot by reference, so the plot must outlive it.
// open() has to come before any drawing and finish() last and once, since finish() moves the text
// out.
class Svg {
public:
    explicit Svg(const StatisticsPlot& plot)
        : plot_(plot) {}

    // Maps volts linearly onto the plot's width and pins values beyond the axis to its edges. On
    // an axis from 3.2 to 3.4, 3.25 lies a quarter of the way along: 24 + 0.25 * 672 = 192. An
    // axis without extent puts everything in the centre, at 360, instead of dividing by zero.
    double x(double volts) const {
        const double span = plot_.axisHigh - plot_.axisLow;
        const double at = span > 0 ? (volts - plot_.axisLow) / span : 0.5;
        return PlotLeft + std::clamp(at, 0.0, 1.0) * (PlotRight - PlotLeft);
    }

    // The class name goes into the attribute unescaped, here and in line() and label(), so pass
    // plain names; those that open() styles must match its selectors.
    void rect(std::string_view cls, double left, double top, double width, double height) {
        text_ += "<rect class=\"" + std::string(cls) + "\" x=\"" + Number(left) + "\" y=\"" +
                 Number(top) + "\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
                 "\"/>\n";
    }

    void line(std::string_view cls, double x1, double y1, double x2, double y2) {
        text_ += "<line class=\"" + std::string(cls) + "\" x1=\"" + Number(x1) + "\" y1=\"" +
                 Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) + "\"/>\n";
    }

    // With the anchor "middle", left is the centre of the text rather than its left edge. Only the
    // words are escaped.
    void label(std::string_view cls, double left, double baseline, std::string_view words,
               std::string_view anchor = "start") {
        text_ += "<text class=\"" + std::string(cls) + "\" x=\"" + Number(left) + "\" y=\"" +
                 Number(baseline) + "\" text-anchor=\"" + std::string(anchor) + "\">" +
                 Escaped(words) + "</text>\n";
    }

    std::string finish() { return std::move(text_) + "</svg>\n"; }

    void open() {
        text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(Width) + " " +
                 Number(Height) + "\" width=\"" + Number(Width) + "\" height=\"" + Number(Height) +
                 "\" font-family=\"sans-serif\" font-size=\"13\">\n";
        // The plot model's colours and the windows' dashes: the worst case
        // dashed, the ±3σ band dash-dotted, so that the key reads without colour.
        text_ += "<style>.background{fill:#fff}.window{fill:" +
                 CssColour(PlotMarkColour(PlotMark::Window)) +
                 ";fill-opacity:" + FormatDecimals(PlotWindowWashAlpha / 255.0, 3, '.') +
                 "}.bar{fill:" + CssColour(PlotBarColour) +
                 "}.worst{stroke:" + CssColour(PlotMarkColour(PlotMark::WorstCase)) +
                 ";stroke-width:1.5;stroke-dasharray:6 3}.sigma{stroke:" +
                 CssColour(PlotMarkColour(PlotMark::ThreeSigma)) +
                 ";stroke-width:1.5;stroke-dasharray:6 3 1.5 3}"
                 ".axis,.tick{stroke:#555}text{fill:#1a1a1a}</style>\n";
        rect("background", 0, 0, Width, Height);
    }

private:
    const StatisticsPlot& plot_;
    std::string text_;
};

} // namespace

// Both edges are computed from the bin's index rather than by adding up widths, so rounding does
// not accumulate and one row's high equals the next row's low. Empty bins keep their row; without
// bins only the header remains.
std::string HistogramCsv(const StatisticsPlot& plot) {
    std::string text = "low_V,high_V,count\n";
    for (std::size_t i = 0; i < plot.counts.size(); ++i) {
        const double low = plot.binLow + plot.binWidth * static_cast<double>(i);
        const double high = plot.binLow + plot.binWidth * static_cast<double>(i + 1);
        text += FormatPlain(low) + "," + FormatPlain(high) + "," + std::to_string(plot.counts[i]) +
                "\n";
    }
    return text;
}

std::string HistogramSvg(const StatisticsPlot& plot) {
    Svg svg(plot);
    svg.open();
    // The figures top left, the legend of the marks top right.
    double baseline = 20;
    for (const std::string& figure : plot.figures) {
        svg.label("figure", PlotLeft, baseline, figure);
        baseline += 18;
    }
    baseline = 20;
    // Each range gets a row with a 14-unit sample in the same class as its mark in the plot, so
    // the two cannot differ in colour or dash.
    for (const PlotRange& range : plot.ranges) {
        const double left = Width / 2 + 8;
        switch (range.mark) {
        case PlotMark::Window:
            svg.rect("window", left, baseline - 10, 14, 12);
            break;
        case PlotMark::WorstCase:
            svg.line("worst", left, baseline - 4, left + 14, baseline - 4);
            break;
        case PlotMark::ThreeSigma:
            svg.line("sigma", left, baseline - 4, left + 14, baseline - 4);
            break;
        }
        svg.label("legend", left + 20, baseline, range.label);
        baseline += 18;
    }

    const double height = PlotBottom - PlotTop;
    // The windows go in before the bars, which would otherwise lie under the wash.
    for (const PlotRange& range : plot.ranges) {
        if (range.mark == PlotMark::Window) {
            svg.rect("window", svg.x(range.low), PlotTop, svg.x(range.high) - svg.x(range.low),
                     height);
        }
    }
    for (std::size_t i = 0; i < plot.counts.size(); ++i) {
        // Empty bins draw nothing, and the test of tallest keeps the division below from dividing
        // by zero.
        if (plot.counts[i] == 0 || plot.tallest == 0) {
            continue;
        }
        const double left = svg.x(plot.binLow + plot.binWidth * static_cast<double>(i));
        const double right = svg.x(plot.binLow + plot.binWidth * static_cast<double>(i + 1));
        // The 16 units of headroom make the tallest bar 240 of the 256 units, ending at y = 100; a
        // bin with half its count is 120 tall. The three-sigma bracket, from 85 to 95, thus stays
        // clear above the bars.
        const double tall =
            (height - 16) * static_cast<double>(plot.counts[i]) / static_cast<double>(plot.tallest);
        // The minimum width keeps a bar visible when its bin is very narrow or both its edges are
        // pinned to the same end of the axis.
        svg.rect("bar", left, PlotBottom - tall, std::max(right - left, 0.5), tall);
    }
    // These marks follow the bars so that their lines stay visible across them.
    for (const PlotRange& range : plot.ranges) {
        if (range.mark == PlotMark::WorstCase) {
            svg.line("worst", svg.x(range.low), PlotTop, svg.x(range.low), PlotBottom);
            svg.line("worst", svg.x(range.high), PlotTop, svg.x(range.high), PlotBottom);
        } else if (range.mark == PlotMark::ThreeSigma) {
            const double y = PlotTop + 6;
            svg.line("sigma", svg.x(range.low), y, svg.x(range.high), y);
            svg.line("sigma", svg.x(range.low), y - 5, svg.x(range.low), y + 5);
            svg.line("sigma", svg.x(range.high), y - 5, svg.x(range.high), y + 5);
        }
    }

    svg.line("axis", PlotLeft, PlotBottom, PlotRight, PlotBottom);
    // Below the axis at 340, ticks end at 345, their labels sit at 360 and the title at 386,
    // inside the height of 400.
    for (const PlotTick& tick : plot.ticks) {
        svg.line("tick", svg.x(tick.value), PlotBottom, svg.x(tick.value), PlotBottom + 5);
        svg.label("tick", svg.x(tick.value), PlotBottom + 20, tick.label, "middle");
    }
    svg.label("axis-title", (PlotLeft + PlotRight) / 2, Height - 14, plot.axisTitle, "middle");
    return svg.finish();
}

} // namespace ostrevo::design

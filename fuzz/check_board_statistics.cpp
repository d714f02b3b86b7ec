/*
 * Builds a board query from fuzz bytes, computes its statistics and throws InvariantBroken when
 * the results contradict one another. The regulator and the resistors are set directly, while the
 * spreads and the window go through StatisticsReader as texts, so the reader is exercised on the
 * way. Two checks then drop the queries the engine refuses, and such an input ends without an
 * error. What is left must be finite, in range and in order.
 */
#include "fuzz/checks.h"
#include "fuzz/fuzz_bytes.h"

#include "design/board_statistics.h"
#include "design/regulator_model.h"
#include "design/statistics_reader.h"

#include <cmath>
#include <string>
#include <tuple>

namespace ostrevo::fuzz {

namespace {

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw InvariantBroken(what);
    }
}

// Rejects NaN as well as the infinities. Run ahead of the comparisons, it reports a NaN by the
// figure's name instead of as a broken order.
void Finite(double value, const char* name) {
    Require(std::isfinite(value), std::string(name) + " is not finite");
}

// A field's text as a user could type it, read by the one reader; a text
// it refuses leaves the field at its default, as the command line would
// have stopped.
void ReadText(design::StatisticsReader& reader, design::StatisticsField field,
              const std::string& text) {
    (void)reader.read(field, text);
}

// Writes the value in exponent form, so significand 125 with exponent -2 becomes "125e-2", which
// is 1.25.
std::string Decimal(FuzzBytes& bytes, unsigned digits, int minExp, int maxExp) {
    const DecimalValue v = bytes.decimal(digits, minExp, maxExp);
    std::string text = std::to_string(v.significand);
    return text + "e" + std::to_string(v.exponent);
}

} // namespace

void CheckBoardStatistics(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    design::BoardQuery query;
    const auto presets = design::PresetRegulators();
    // The one extra remainder stands for a custom regulator: with 4 presets, 0 to 3 pick a preset
    // and 4 takes the other branch. It also keeps the divisor above zero if there are no presets.
    const std::size_t model = bytes.next() % (presets.size() + 1);
    if (model < presets.size()) {
        design::ApplyRegulator(presets[model], {}, design::DefaultDividerRatio, query.regulator);
    } else {
        PairQuery& q = query.regulator;
        q.topology = bytes.next() % 2 == 0 ? Topology::AcrossR1 : Topology::AcrossR2;
        q.vref = bytes.positive(4, -4, 1);
        const DecimalValue low = bytes.decimal(4, -4, 1);
        const DecimalValue high = bytes.decimal(4, -4, 1);
        // The two bounds are drawn independently and put in order here. The reference itself is
        // drawn apart from them and may lie outside the range.
        q.vrefRange = Compare(low, high) <= 0 ? DecimalRange{low, high} : DecimalRange{high, low};
        q.iadj = bytes.decimal(3, -9, -3);
        q.iadjRange = DecimalRange{{}, bytes.decimal(3, -9, -3)};
    }
    // Tenths of a percent from 0 to 20: a remainder of 55 is 5.5 %. It is set after both branches,
    // so a preset gets a drawn tolerance too.
    query.regulator.tolerancePercent = {static_cast<std::int64_t>(bytes.next() % 201), -1};
    query.r1 = bytes.positive(3, -1, 6);
    query.r2 = bytes.positive(3, -1, 6);

    design::StatisticsReader reader;
    using F = design::StatisticsField;
    static const char* const Shapes[] = {"uniform", "normal", "normal:", "binned:"};
    std::string shape = Shapes[bytes.next() % 4];
    // The shapes that end in a colon need a figure after it, while the bare "normal" is passed as
    // it stands.
    if (shape.back() == ':') {
        shape += Decimal(bytes, 3, -3, 1);
    }
    ReadText(reader, F::ResistorDistribution, shape);
    ReadText(reader, F::VrefDistribution,
             bytes.next() % 2 == 0 ? "uniform" : "normal:" + Decimal(bytes, 3, -3, 1));
    // Only the lower bound can get a minus sign. The bounds are not put in order, so a text such
    // as "5e1..2e0" reaches the reader too.
    const std::string low = (bytes.next() % 2 == 0 ? "-" : "") + Decimal(bytes, 3, -1, 2);
    ReadText(reader, F::Temperature, low + ".." + Decimal(bytes, 3, -1, 2));
    ReadText(reader, F::Tcr, Decimal(bytes, 3, -1, 3));
    ReadText(reader, F::VrefTc, Decimal(bytes, 3, -1, 3));
    ReadText(reader, F::Drift, Decimal(bytes, 3, -3, 1));
    // The added 1 keeps the count above zero; draws of 10 and 3 give 1 + 80 + 3 = 84 samples.
    ReadText(reader, F::Samples, std::to_string(1 + bytes.next() * 8 + bytes.next() % 8));
    ReadText(reader, F::Seed, std::to_string(bytes.next() * 256 + bytes.next()));
    ReadText(reader, F::Window, Decimal(bytes, 3, -3, 1) + "%");
    query.options = reader.options();
    // Must come before the nominal output is computed, so that a regulator the board cannot take
    // is dropped first.
    if (design::BoardRegulatorRefusal(query)) {
        return;
    }
    // The window is centred on the pair's own nominal output, as no wanted voltage is drawn here.
    const double nominal = design::NominalOutput(query.regulator, query.r1, query.r2);
    const design::OutputWindow window = reader.window().value_or(design::DefaultWindow);
    std::tie(query.windowLow, query.windowHigh) = window.around(nominal);
    if (design::CheckBoardQuery(query) != design::BoardQueryFault::None) {
        return;
    }
    const design::BoardStatistics s = design::ComputeBoardStatistics(query);
    // The first entry spells out std::pair, and the braced entries after it take their type from
    // that.
    for (const auto& [value, name] : {std::pair{s.nominal, "nominal"},
                                      {s.worstLow, "worst low"},
                                      {s.worstHigh, "worst high"},
                                      {s.rssCentre, "rss centre"},
                                      {s.rssSigma, "rss sigma"},
                                      {s.mean, "mean"},
                                      {s.sigma, "sigma"},
                                      {s.yield, "yield"},
                                      {s.ppmOut, "ppm"}}) {
        Finite(value, name);
    }
    // The yield is a fraction, not a percentage, and so are the ends of its interval.
    Require(s.yield >= 0 && s.yield <= 1, "yield outside [0, 1]");
    Require(s.yieldLow <= s.yield && s.yield <= s.yieldHigh, "yield outside its interval");
    Require(s.yieldLow >= 0 && s.yieldHigh <= 1, "interval outside [0, 1]");
    Require(s.worstLow <= s.nominal && s.nominal <= s.worstHigh, "nominal outside the worst case");
    Require(s.worstLow <= s.mean && s.mean <= s.worstHigh, "mean outside the worst case");
    Require(s.sigma >= 0, "negative sigma");
    // Has to stay ahead of the next check, which dereferences both quantiles.
    Require(s.quantileLow && s.quantileHigh, "no quantiles");
    Require(s.worstLow <= *s.quantileLow && *s.quantileLow <= *s.quantileHigh &&
                *s.quantileHigh <= s.worstHigh,
            "quantiles outside the worst case");
    // A missing cpk is accepted; only one that is present must be finite.
    if (s.cpk) {
        Finite(*s.cpk, "cpk");
    }
    double shares = 0;
    for (const design::TermShare& share : s.shares) {
        Finite(share.share, "share");
        Require(share.share >= 0, "negative share");
        shares += share.share;
    }
    // The shares split the rss variation, so they sum to 1, with 1e-9 left for rounding. With a
    // sigma of zero there is nothing to split and the sum must be exactly 0, which means that each
    // share is 0, as none is negative.
    Require(s.rssSigma == 0 ? shares == 0 : std::fabs(shares - 1) < 1e-9, "shares do not add up");
}

} // namespace ostrevo::fuzz

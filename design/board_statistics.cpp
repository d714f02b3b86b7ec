#include "design/board_statistics.h"

#include "design/portable_math.h"
#include "design/portable_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ostrevo::design {

namespace {

// z of a two-sided 95 % interval.
constexpr double Z95 = 1.959963984540054;

double Abs(double x) {
    return x < 0 ? -x : x;
}

// A normal distribution cut to a..b (in σ from its mean), drawn by its
// quantile function: one uniform per draw, the same bits everywhere.
struct CutNormal {
    double mean = 0;
    double sigma = 0;
    double a = 0;
    double b = 0;
    double pa = 0; // Φ(a)
    double pb = 1; // Φ(b)

    CutNormal(double mean_, double sigma_, double a_, double b_)
        : mean(mean_)
        , sigma(sigma_)
        , a(a_)
        , b(b_)
        , pa(NormalCdf(a_))
        , pb(NormalCdf(b_)) {}

    double draw(PortableRandom& random) const {
        if (sigma == 0) {
            return mean;
        }
        const double z = NormalQuantile(pa + random.open01() * (pb - pa));
        return mean + sigma * std::clamp(z, a, b);
    }

    // The cut distribution's mean and variance.
    double cutMean() const {
        if (sigma == 0) {
            return mean;
        }
        return mean + sigma * (NormalDensity(a) - NormalDensity(b)) / (pb - pa);
    }
    double cutVariance() const {
        const double mass = pb - pa;
        const double da = NormalDensity(a);
        const double db = NormalDensity(b);
        const double shift = (da - db) / mass;
        return sigma * sigma * (1 + (a * da - b * db) / mass - shift * shift);
    }
};

// A resistor's relative deviation from its marked value.
class ResistorSpread {
public:
    ResistorSpread(const ResistorDistribution& d, double tolerance)
        : d_(d)
        , t_(tolerance)
        , hole_(d.binnedPercent / 100)
        , normal_(0, d.k > 0 ? tolerance / d.k : 0, -d.k, d.k) {}

    double draw(PortableRandom& random) const {
        const double u = 2 * random.open01() - 1; // (−1, 1)
        switch (d_.shape) {
        case ResistorShape::Uniform:
            break;
        case ResistorShape::Normal:
            return normal_.sigma == 0 ? 0 : normal_.mean + normal_.sigma * NormalZ(u);
        case ResistorShape::Binned: {
            const double magnitude = hole_ + Abs(u) * (t_ - hole_);
            return u < 0 ? -magnitude : magnitude;
        }
        }
        return t_ * u;
    }

    double variance() const {
        switch (d_.shape) {
        case ResistorShape::Uniform:
            break;
        case ResistorShape::Normal:
            return normal_.sigma == 0 ? 0 : normal_.cutVariance();
        case ResistorShape::Binned:
            return (t_ * t_ + t_ * hole_ + hole_ * hole_) / 3;
        }
        return t_ * t_ / 3;
    }

private:
    // The cut normal's z from a uniform on (−1, 1), mapped onto Φ(−k)..Φ(k).
    double NormalZ(double u) const {
        const double p = normal_.pa + (u + 1) / 2 * (normal_.pb - normal_.pa);
        return std::clamp(NormalQuantile(p), normal_.a, normal_.b);
    }

    ResistorDistribution d_;
    double t_;
    double hole_;
    CutNormal normal_;
};

// Everything in magnitudes: a negative regulator is the positive one with
// its voltages negated, its pin current adding to the output's magnitude.
struct Board {
    double across = 0; // the resistor the reference sits across (R1, or R2 on a feedback pin)
    double other = 0;
    double vref = 0; // |Vref|
    double pin = 0;  // the pin current, flowing through `other`
};

// The output's magnitude. Each operation is rounded once and monotone in
// its operands, so a board never computes outside its corners.
double Magnitude(const Board& b) {
    return b.vref * (1 + b.other / b.across) + b.pin * b.other;
}

// One resistor's factor at a temperature: tolerance, drift, tempco.
double Factor(double deviation, double drift, double tempco, double dT) {
    return (1 + deviation) * (1 + drift) * (1 + tempco * dT);
}

// A leg's resistors: the value it makes, and how it moves with each.
struct LegShape {
    LegKind kind = LegKind::Single;
    double a = 0;
    double b = 0;

    double value() const {
        return kind == LegKind::Single ? a : kind == LegKind::Series ? a + b : a * b / (a + b);
    }
    // The leg with each resistor times its factor.
    double at(double fa, double fb) const {
        const double x = a * fa;
        const double y = b * fb;
        return kind == LegKind::Single ? x : kind == LegKind::Series ? x + y : x * y / (x + y);
    }
    // The leg's relative variance over one resistor's: the sum of the
    // squares of each resistor's share in the leg's relative change, which
    // a series pair (a, b) and a parallel one (b, a) share.
    double varianceShare() const {
        return kind == LegKind::Single ? 1 : (a * a + b * b) / ((a + b) * (a + b));
    }
};

LegShape ShapeOf(DecimalValue single, const Leg& leg) {
    if (leg.kind == LegKind::Single) {
        return {LegKind::Single, ToDouble(single), 0};
    }
    return {leg.kind, ToDouble(leg.first), ToDouble(leg.second)};
}

struct Model {
    bool acrossR1 = true;
    double sign = 1;
    double r1 = 0; // each leg's value
    double r2 = 0;
    LegShape leg1;
    LegShape leg2;
    double vrefTyp = 0; // magnitudes
    double vrefLow = 0;
    double vrefHigh = 0;
    double pinTyp = 0;
    double pinLow = 0;
    double pinHigh = 0;
    double tolerance = 0;
};

Model ModelOf(const BoardQuery& query) {
    const PairQuery& q = query.regulator;
    Model m;
    m.acrossR1 = q.topology == Topology::AcrossR1;
    const double vref = ToDouble(q.vref);
    m.sign = vref < 0 ? -1 : 1;
    m.leg1 = ShapeOf(query.r1, query.r1Leg);
    m.leg2 = ShapeOf(query.r2, query.r2Leg);
    m.r1 = m.leg1.value();
    m.r2 = m.leg2.value();
    const DecimalRange vrefSpread = WorstCaseVref(q);
    const DecimalRange pinSpread = WorstCaseIadj(q);
    m.vrefTyp = Abs(vref);
    const double low = Abs(ToDouble(vrefSpread.low));
    const double high = Abs(ToDouble(vrefSpread.high));
    m.vrefLow = std::min(low, high);
    m.vrefHigh = std::max(low, high);
    m.pinTyp = ToDouble(q.iadj);
    m.pinLow = ToDouble(pinSpread.low);
    m.pinHigh = ToDouble(pinSpread.high);
    m.tolerance = ToDouble(q.tolerancePercent) / 100;
    return m;
}

Board Place(const Model& m, double r1, double r2, double vref, double pin) {
    return m.acrossR1 ? Board{r1, r2, vref, pin} : Board{r2, r1, vref, pin};
}

// The temperature ends, as offsets from 25 °C: one when the range is a point.
std::vector<double> Ends(const StatisticsOptions& o) {
    std::vector<double> ends{o.temperatureLow - 25};
    if (o.temperatureHigh != o.temperatureLow) {
        ends.push_back(o.temperatureHigh - 25);
    }
    return ends;
}

void WorstCase(const BoardQuery& query, const Model& m, const std::vector<double>& ends,
               BoardStatistics& s) {
    const StatisticsOptions& o = query.options;
    const double t = m.tolerance;
    const double drift = o.driftPercent / 100;
    const double tcr = o.tcrPpm * 1e-6;
    const double vtc = o.vrefTcPpm * 1e-6;
    double lowest = 0;
    double highest = 0;
    bool first = true;
    for (const double dT : ends) {
        const double spread = Abs(dT);
        const double up = Factor(t, drift, tcr, spread);
        const double down = Factor(-t, -drift, -tcr, spread);
        const double vrefUp = m.vrefHigh * (1 + vtc * spread);
        const double vrefDown = m.vrefLow * (1 - vtc * spread);
        // The magnitude rises with the other resistor, the reference and the
        // pin current, and falls with the resistor across the reference.
        const Board top = m.acrossR1 ? Board{m.r1 * down, m.r2 * up, vrefUp, m.pinHigh}
                                     : Board{m.r2 * down, m.r1 * up, vrefUp, m.pinHigh};
        const Board bottom = m.acrossR1 ? Board{m.r1 * up, m.r2 * down, vrefDown, m.pinLow}
                                        : Board{m.r2 * up, m.r1 * down, vrefDown, m.pinLow};
        const double hi = Magnitude(top);
        const double lo = Magnitude(bottom);
        lowest = first ? lo : std::min(lowest, lo);
        highest = first ? hi : std::max(highest, hi);
        first = false;
    }
    s.worstLow = m.sign > 0 ? lowest : -highest;
    s.worstHigh = m.sign > 0 ? highest : -lowest;
}

// First-order sensitivities and each part's variance under its own spread.
void RootSumSquares(const BoardQuery& query, const Model& m, const ResistorSpread& resistors,
                    const CutNormal* vrefNormal, const std::vector<double>& ends,
                    BoardStatistics& s) {
    const StatisticsOptions& o = query.options;
    const Board nominal = Place(m, m.r1, m.r2, m.vrefTyp, m.pinTyp);
    const double ratio = nominal.other / nominal.across;
    // ∂|V| per relative change of each resistor, per volt of |Vref|, per ampere.
    const double byAcross = -nominal.vref * ratio;
    const double byOther = nominal.vref * ratio + nominal.pin * nominal.other;
    const double byR1 = m.acrossR1 ? byAcross : byOther;
    const double byR2 = m.acrossR1 ? byOther : byAcross;
    const double byVref = 1 + ratio;
    const double byPin = nominal.other;

    double vrefMean = (m.vrefLow + m.vrefHigh) / 2;
    double vrefVariance = (m.vrefHigh - m.vrefLow) * (m.vrefHigh - m.vrefLow) / 12;
    if (vrefNormal) {
        vrefMean = vrefNormal->cutMean();
        vrefVariance = vrefNormal->sigma == 0 ? 0 : vrefNormal->cutVariance();
    }
    const double pinMean = (m.pinLow + m.pinHigh) / 2;
    const double pinVariance = (m.pinHigh - m.pinLow) * (m.pinHigh - m.pinLow) / 12;
    double spread = 0;
    for (const double dT : ends) {
        spread = std::max(spread, Abs(dT));
    }
    const double tcr = o.tcrPpm * 1e-6 * spread;
    const double vtc = o.vrefTcPpm * 1e-6 * spread;
    const double drift = o.driftPercent / 100;
    // A doubled leg spreads less than one resistor: each of its resistors
    // moves on its own.
    const double shareR1 = m.leg1.varianceShare();
    const double shareR2 = m.leg2.varianceShare();
    const double resistorSum = byR1 * byR1 * shareR1 + byR2 * byR2 * shareR2;
    const std::array<double, VarianceTermCount> variances = {
        byR1 * byR1 * shareR1 * resistors.variance(),
        byR2 * byR2 * shareR2 * resistors.variance(),
        byVref * byVref * vrefVariance,
        byPin * byPin * pinVariance,
        resistorSum * tcr * tcr / 3 + byVref * byVref * m.vrefTyp * m.vrefTyp * vtc * vtc / 3,
        resistorSum * drift * drift / 3,
    };
    double total = 0;
    for (const double v : variances) {
        total += v;
    }
    s.rssSigma = std::sqrt(total);
    const double centre =
        Magnitude(nominal) + byVref * (vrefMean - m.vrefTyp) + byPin * (pinMean - m.pinTyp);
    s.rssCentre = m.sign * centre;
    s.shares.clear();
    for (int i = 0; i < VarianceTermCount; ++i) {
        const double v = variances[static_cast<std::size_t>(i)];
        s.shares.push_back({static_cast<VarianceTerm>(i), v, total > 0 ? v / total : 0});
    }
    // Largest first, equal shares in the terms' order. Six terms: an
    // insertion sort, as stable as std::stable_sort without its buffered
    // merge, which would be 4 KB of the page's module.
    for (std::size_t i = 1; i < s.shares.size(); ++i) {
        for (std::size_t j = i; j > 0 && s.shares[j - 1].variance < s.shares[j].variance; --j) {
            std::swap(s.shares[j - 1], s.shares[j]);
        }
    }
}

// The order statistic at p of the values (nearest rank of p·(n − 1)),
// found without sorting them all.
double Quantile(std::vector<double>& values, std::uint64_t perHundredThousand) {
    const std::uint64_t n = values.size();
    const std::uint64_t rank = ((n - 1) * perHundredThousand + 50'000) / 100'000;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(rank);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The deviations of a doubled leg's second resistor; none for a single.
struct SecondPart {
    double deviation = 0;
    double drift = 0;
    double tempco = 0;

    double factor(double dT) const { return Factor(deviation, drift, tempco, dT); }

    static SecondPart Draw(const LegShape& leg, const ResistorSpread& resistors,
                           PortableRandom& random, double drift, double tcr) {
        SecondPart part;
        if (leg.kind == LegKind::Single) {
            return part;
        }
        part.deviation = resistors.draw(random);
        part.drift = drift > 0 ? drift * (2 * random.open01() - 1) : 0;
        part.tempco = tcr > 0 ? tcr * (2 * random.open01() - 1) : 0;
        return part;
    }
};

} // namespace

double NominalOutput(const PairQuery& regulator, DecimalValue r1, DecimalValue r2) {
    BoardQuery query;
    query.regulator = regulator;
    query.r1 = r1;
    query.r2 = r2;
    const Model m = ModelOf(query);
    return m.sign * Magnitude(Place(m, m.r1, m.r2, m.vrefTyp, m.pinTyp));
}

BoardQueryFault CheckBoardQuery(const BoardQuery& query) {
    if (query.r2.significand <= 0) {
        return BoardQueryFault::R2NotPositive;
    }
    PairQuery q = query.regulator;
    q.r1 = query.r1;
    // Only the regulator's fields are asked about: a wanted voltage the
    // check takes, no minimum current, one pair.
    q.vout = {q.vref.significand * 11, q.vref.exponent - 1};
    q.minCurrent.reset();
    q.count = 1;
    if (CheckPairQuery(q) != PairQueryFault::None) {
        return BoardQueryFault::QueryRefused;
    }
    const ResistorDistribution& r = query.options.resistors;
    if (r.shape == ResistorShape::Binned &&
        !(r.binnedPercent < ToDouble(query.regulator.tolerancePercent))) {
        return BoardQueryFault::BinnedWiderThanBand;
    }
    if (!(query.windowLow < query.windowHigh)) {
        return BoardQueryFault::WindowEmpty;
    }
    if (query.wanted && (*query.wanted < query.windowLow || *query.wanted > query.windowHigh)) {
        return BoardQueryFault::WindowMissesWanted;
    }
    return BoardQueryFault::None;
}

BoardStatistics ComputeBoardStatistics(const BoardQuery& query) {
    const StatisticsOptions& o = query.options;
    const Model m = ModelOf(query);
    const std::vector<double> ends = Ends(o);
    BoardStatistics s;
    s.seed = o.seed;
    s.samples = o.samples;
    s.nominal = m.sign * Magnitude(Place(m, m.r1, m.r2, m.vrefTyp, m.pinTyp));
    if (query.wanted) {
        s.nominalError = s.nominal - *query.wanted;
    }
    WorstCase(query, m, ends, s);

    const ResistorSpread resistors(o.resistors, m.tolerance);
    std::optional<CutNormal> vrefNormal;
    if (o.vref.normal) {
        const double nearer = std::min(m.vrefTyp - m.vrefLow, m.vrefHigh - m.vrefTyp);
        const double sigma = nearer / o.vref.k;
        vrefNormal.emplace(m.vrefTyp, sigma, sigma > 0 ? (m.vrefLow - m.vrefTyp) / sigma : 0,
                           sigma > 0 ? (m.vrefHigh - m.vrefTyp) / sigma : 0);
    }
    RootSumSquares(query, m, resistors, vrefNormal ? &*vrefNormal : nullptr, ends, s);

    // The boards. Draws that cannot matter are not made, so a query's
    // stream of numbers depends on the query alone.
    PortableRandom random(o.seed);
    const double drift = o.driftPercent / 100;
    const bool warm = ends.size() > 1 || ends.front() != 0;
    const double tcr = warm ? o.tcrPpm * 1e-6 : 0;
    const double vtc = warm ? o.vrefTcPpm * 1e-6 : 0;
    const double pinWidth = m.pinHigh - m.pinLow;
    const double vrefWidth = m.vrefHigh - m.vrefLow;
    // Outputs relative to the nominal keep the sums' rounding small.
    std::vector<double> outputs;
    if (query.quantiles) {
        outputs.reserve(static_cast<std::size_t>(o.samples) * ends.size());
    }
    // Every output lies within the worst case; an output a rounding past its
    // end is counted in the end's bin.
    const std::size_t bins = query.histogramBins;
    s.histogram.assign(bins, 0);
    s.histogramLow = s.worstLow;
    s.histogramWidth = bins > 0 ? (s.worstHigh - s.worstLow) / static_cast<double>(bins) : 0;
    const auto binOf = [&](double v) -> std::size_t {
        if (!(s.histogramWidth > 0) || !(v > s.histogramLow)) {
            return 0;
        }
        const double at = (v - s.histogramLow) / s.histogramWidth;
        return at < static_cast<double>(bins) ? static_cast<std::size_t>(at) : bins - 1;
    };
    double sum = 0;
    double sumSquares = 0;
    double smallest = 0;
    double largest = 0;
    std::uint64_t inWindow = 0;
    const double nominalMagnitude = Abs(s.nominal);
    for (std::uint64_t i = 0; i < o.samples; ++i) {
        const double e1 = resistors.draw(random);
        const double e2 = resistors.draw(random);
        const double vref =
            vrefNormal ? vrefNormal->draw(random) : m.vrefLow + vrefWidth * random.open01();
        const double pin = pinWidth > 0 ? m.pinLow + pinWidth * random.open01() : m.pinLow;
        const double d1 = drift > 0 ? drift * (2 * random.open01() - 1) : 0;
        const double d2 = drift > 0 ? drift * (2 * random.open01() - 1) : 0;
        const double c1 = tcr > 0 ? tcr * (2 * random.open01() - 1) : 0;
        const double c2 = tcr > 0 ? tcr * (2 * random.open01() - 1) : 0;
        const double cv = vtc > 0 ? vtc * (2 * random.open01() - 1) : 0;
        // A doubled leg's second resistor, drawn after the rest, so that a
        // pair of single resistors draws what it always has.
        const SecondPart s1 = SecondPart::Draw(m.leg1, resistors, random, drift, tcr);
        const SecondPart s2 = SecondPart::Draw(m.leg2, resistors, random, drift, tcr);
        bool good = true;
        for (const double dT : ends) {
            const Board b =
                Place(m, m.leg1.at(Factor(e1, d1, c1, dT), s1.factor(dT)),
                      m.leg2.at(Factor(e2, d2, c2, dT), s2.factor(dT)), vref * (1 + cv * dT), pin);
            const double v = m.sign * Magnitude(b);
            good = good && v >= query.windowLow && v <= query.windowHigh;
            const double deviation = m.sign * (Abs(v) - nominalMagnitude);
            sum += deviation;
            sumSquares += deviation * deviation;
            if (i == 0 && dT == ends.front()) {
                smallest = largest = v;
            } else {
                smallest = std::min(smallest, v);
                largest = std::max(largest, v);
            }
            if (query.quantiles) {
                outputs.push_back(v);
            }
            if (bins > 0) {
                ++s.histogram[binOf(v)];
            }
        }
        inWindow += good ? 1 : 0;
    }
    const double count = static_cast<double>(o.samples * ends.size());
    const double meanDeviation = sum / count;
    // The mean lies between the smallest and the largest output; rounding
    // must not carry it past either.
    s.mean = std::clamp(s.nominal + meanDeviation, smallest, largest);
    const double variance = sumSquares / count - meanDeviation * meanDeviation;
    s.sigma = variance > 0 ? std::sqrt(variance * count / (count > 1 ? count - 1 : 1)) : 0;
    if (query.quantiles) {
        s.quantileLow = Quantile(outputs, 135);
        s.quantileHigh = Quantile(outputs, 99'865);
    }

    const double n = static_cast<double>(o.samples);
    const double k = static_cast<double>(inWindow);
    s.boardsInWindow = inWindow;
    s.yield = k / n;
    s.ppmOut = (n - k) / n * 1e6;
    const double z2 = Z95 * Z95;
    const double centre = (k + z2 / 2) / (n + z2);
    const double half = Z95 / (n + z2) * std::sqrt(k * (n - k) / n + z2 / 4);
    // Wilson's interval holds the share it is built on; at 0 or n boards its
    // end lands there only up to rounding, which must not leave it outside.
    s.yieldLow = std::clamp(centre - half, 0.0, s.yield);
    s.yieldHigh = std::clamp(centre + half, s.yield, 1.0);
    if (s.sigma > 0) {
        s.cpk = std::min(query.windowHigh - s.mean, s.mean - query.windowLow) / (3 * s.sigma);
    }
    return s;
}

} // namespace ostrevo::design

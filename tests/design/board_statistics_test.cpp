#include "design/board_statistics.h"
#include "design/portable_math.h"
#include "design/portable_random.h"
#include "design/regulator_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

namespace {

using ostrevo::DecimalValue;
using ostrevo::PairQuery;
using ostrevo::Topology;
using namespace ostrevo::design;

// The regulator part of a query as `--regulator NAME` gives it.
PairQuery Regulator(const char* name) {
    PairQuery q;
    ApplyRegulator(*FindRegulator(name, {}), GivenFields{}, DefaultDividerRatio, q);
    return q;
}

BoardQuery Reference(StatisticsOptions options = {}) {
    BoardQuery q;
    q.regulator = Regulator("adj-1v25");
    q.r1 = {240, 0};
    q.r2 = {715, 0};
    q.windowLow = 4.75;
    q.windowHigh = 5.25;
    q.options = options;
    return q;
}

double ShareOf(const BoardStatistics& s, VarianceTerm term) {
    for (const TermShare& share : s.shares) {
        if (share.term == term) {
            return share.share;
        }
    }
    return -1;
}

// ∫ from −∞ to x of the distribution function of a uniform on a0 .. a0 + w.
double IntegratedUniformCdf(double x, double a0, double w) {
    if (x <= a0) {
        return 0;
    }
    if (x <= a0 + w) {
        return (x - a0) * (x - a0) / (2 * w);
    }
    return w / 2 + (x - a0 - w);
}

// The independent computation of a yield over flat Vref and pin current:
// given the two resistors, the output is the sum of two uniforms, whose
// distribution function is exact; the resistors are integrated by the
// midpoint rule, each weighted by `density` of its relative deviation.
double IntegratedYield(const BoardQuery& q, const std::function<double(double)>& density) {
    const double t = ToDouble(q.regulator.tolerancePercent) / 100;
    const double r1 = ToDouble(q.r1);
    const double r2 = ToDouble(q.r2);
    const double vLow = 1.2;
    const double vWidth = 0.1;
    const double iWidth = 100e-6;
    constexpr int Steps = 1500;
    std::vector<double> e(Steps);
    std::vector<double> w(Steps);
    double wSum = 0;
    for (int i = 0; i < Steps; ++i) {
        e[static_cast<std::size_t>(i)] = -t + (i + 0.5) * 2 * t / Steps;
        w[static_cast<std::size_t>(i)] = density(e[static_cast<std::size_t>(i)]);
        wSum += w[static_cast<std::size_t>(i)];
    }
    double total = 0;
    for (int i = 0; i < Steps; ++i) {
        const double ra = r1 * (1 + e[static_cast<std::size_t>(i)]);
        for (int j = 0; j < Steps; ++j) {
            const double rb = r2 * (1 + e[static_cast<std::size_t>(j)]);
            const double y = 1 + rb / ra;
            const double a0 = vLow * y;
            const double wa = vWidth * y;
            const double wb = iWidth * rb;
            const auto cdf = [&](double v) {
                return (IntegratedUniformCdf(v, a0, wa) - IntegratedUniformCdf(v - wb, a0, wa)) /
                       wb;
            };
            total += w[static_cast<std::size_t>(i)] * w[static_cast<std::size_t>(j)] *
                     (cdf(q.windowHigh) - cdf(q.windowLow));
        }
    }
    return total / (wSum * wSum);
}

double Flat(double) {
    return 1;
}

TEST(PortableMath, AgreesWithTheCLibraryToAFewUlp) {
    for (double x = 1e-300; x < 1e300; x *= 7.77) {
        EXPECT_NEAR(PortableLog(x), std::log(x), 4e-16 * std::max(1.0, std::fabs(std::log(x))))
            << x;
    }
    for (double x = -700; x < 700; x += 0.731) {
        EXPECT_NEAR(PortableExp(x) / std::exp(x), 1, 1e-15) << x;
    }
    EXPECT_EQ(PortableExp(0), 1);
    EXPECT_EQ(PortableLog(1), 0);
}

TEST(PortableMath, NormalDistributionAndItsQuantile) {
    for (double x = -8; x <= 8; x += 0.0625) {
        const double expected = 0.5 * std::erfc(-x / std::sqrt(2.0));
        EXPECT_NEAR(NormalCdf(x), expected, 1e-14) << x;
        // Acklam's approximation: 1.15e-9 relative in p, which is what z
        // carries here; above 5 a p near 1 no longer holds its tail's digits.
        if (x <= 5) {
            EXPECT_NEAR(NormalQuantile(expected), x, 2e-8 * std::max(1.0, std::fabs(x))) << x;
        }
    }
    EXPECT_DOUBLE_EQ(NormalCdf(-3), 0.0013498980316300946);
}

TEST(PortableRandom, SameSeedSameStreamAndFlatOnTheOpenInterval) {
    PortableRandom a(42);
    PortableRandom b(42);
    PortableRandom c(43);
    bool differs = false;
    double sum = 0;
    double sumSquares = 0;
    constexpr int N = 200'000;
    for (int i = 0; i < N; ++i) {
        const double u = a.open01();
        EXPECT_EQ(u, b.open01());
        differs = differs || u != c.open01();
        ASSERT_GT(u, 0);
        ASSERT_LT(u, 1);
        sum += u;
        sumSquares += u * u;
    }
    EXPECT_TRUE(differs);
    // Mean 1/2 and variance 1/12, each within five standard errors.
    EXPECT_NEAR(sum / N, 0.5, 5 * std::sqrt(1.0 / 12 / N));
    EXPECT_NEAR(sumSquares / N - (sum / N) * (sum / N), 1.0 / 12, 5 * 0.0745 / std::sqrt(N));
}

// The adj-1v25 pair of 240 Ω and 715 Ω in a ±5 % window, every part flat,
// against hand derivations and an independent integration:
//   worst case 1.2 × (1 + 715·0.99 / (240·1.01)) = 4.7042 V and
//   1.3 × (1 + 715·1.01 / (240·0.99)) + 100 µA × 715·1.01 Ω = 5.3234 V;
//   σ² by parts: Vref (3.979 × 0.1/√12)², each resistor (3.724 × 0.01/√3)²,
//   the pin current (715 × 100 µ/√12)²: 0.1149², 0.0215², 0.0215², 0.0206².
TEST(BoardStatistics, ReferencePairEveryPartFlat) {
    const BoardQuery q = Reference();
    ASSERT_EQ(CheckBoardQuery(q), BoardQueryFault::None);
    const BoardStatistics s = ComputeBoardStatistics(q);

    const double ratio = 715.0 / 240;
    EXPECT_NEAR(s.nominal, 1.25 * (1 + ratio) + 50e-6 * 715, 1e-15);
    EXPECT_NEAR(s.worstLow, 1.2 * (1 + 715 * 0.99 / (240 * 1.01)), 1e-12);
    EXPECT_NEAR(s.worstHigh, 1.3 * (1 + 715 * 1.01 / (240 * 0.99)) + 100e-6 * 715 * 1.01, 1e-12);
    EXPECT_NEAR(s.worstLow, 4.704, 5e-4);
    EXPECT_NEAR(s.worstHigh, 5.323, 5e-4);

    const double vrefTerm = std::pow((1 + ratio) * 0.1 / std::sqrt(12.0), 2);
    const double resistorTerm = std::pow(1.25 * ratio * 0.01 / std::sqrt(3.0), 2);
    const double r2Term = std::pow((1.25 * ratio + 50e-6 * 715) * 0.01 / std::sqrt(3.0), 2);
    const double pinTerm = std::pow(715 * 100e-6 / std::sqrt(12.0), 2);
    const double total = vrefTerm + resistorTerm + r2Term + pinTerm;
    EXPECT_NEAR(s.rssSigma, std::sqrt(total), 1e-12);
    ASSERT_EQ(s.shares.size(), 6u);
    EXPECT_EQ(s.shares.front().term, VarianceTerm::Vref);
    EXPECT_NEAR(ShareOf(s, VarianceTerm::Vref), vrefTerm / total, 1e-12);
    EXPECT_NEAR(ShareOf(s, VarianceTerm::Vref), 0.907, 0.001);
    for (const VarianceTerm term : {VarianceTerm::R1, VarianceTerm::R2, VarianceTerm::PinCurrent}) {
        EXPECT_NEAR(ShareOf(s, term), 0.03, 0.004);
    }
    EXPECT_EQ(ShareOf(s, VarianceTerm::Temperature), 0);
    EXPECT_EQ(ShareOf(s, VarianceTerm::Drift), 0);

    // Mean and σ in closed form: E[1/R1] = ln((1+t)/(1−t)) / (2t·R1),
    // E[1/R1²] = 1 / (R1²(1 − t²)), E[R2²] = R2²(1 + t²/3).
    const double t = 0.01;
    const double inv = std::log((1 + t) / (1 - t)) / (2 * t * 240);
    const double inv2 = 1 / (240.0 * 240 * (1 - t * t));
    const double rb2 = 715.0 * 715 * (1 + t * t / 3);
    const double ex = 1.25;
    const double ex2 = 1.25 * 1.25 + 0.01 / 12;
    const double ei = 50e-6;
    const double ei2 = 50e-6 * 50e-6 + 1e-8 / 12;
    const double ey = 1 + 715 * inv;
    const double ey2 = 1 + 2 * 715 * inv + rb2 * inv2;
    const double eyrb = 715 + rb2 * inv;
    const double mean = ex * ey + ei * 715;
    const double second = ex2 * ey2 + 2 * ex * ei * eyrb + ei2 * rb2;
    const double sigma = std::sqrt(second - mean * mean);
    const double n = static_cast<double>(s.samples);
    EXPECT_NEAR(s.mean, mean, 4 * sigma / std::sqrt(n));
    EXPECT_NEAR(s.sigma, sigma, 4 * sigma / std::sqrt(2 * n));
    EXPECT_NEAR(s.mean, 5.010, 0.0005);
    EXPECT_NEAR(s.sigma, 0.121, 0.0005);

    const double yield = IntegratedYield(q, Flat);
    EXPECT_NEAR(yield, 0.9920, 0.0001);
    EXPECT_GE(yield, s.yieldLow);
    EXPECT_LE(yield, s.yieldHigh);
    EXPECT_LE(s.yieldHigh - s.yieldLow, 0.002);
    EXPECT_NEAR(s.ppmOut, (1 - s.yield) * 1e6, 1e-6);
    EXPECT_NEAR(*s.cpk, std::min(5.25 - s.mean, s.mean - 4.75) / (3 * s.sigma), 1e-12);
    // Flat parts have lighter tails than a normal: the ±3σ quantiles lie
    // inside mean ± 3σ, and inside the worst case.
    EXPECT_GT(*s.quantileLow, s.mean - 3 * s.sigma);
    EXPECT_LT(*s.quantileHigh, s.mean + 3 * s.sigma);
    EXPECT_GT(*s.quantileLow, s.worstLow);
    EXPECT_LT(*s.quantileHigh, s.worstHigh);
}

// Resistors normal with σ = t/3, cut at ±t: each resistor's variance falls
// to (t/3)²·(1 − 6φ(3)/(2Φ(3) − 1)) from t²/3, a third as much, so their
// shares fall and the yield rises.
TEST(BoardStatistics, NormalResistorsNarrowTheirShareAndRaiseTheYield) {
    StatisticsOptions normal;
    normal.resistors.shape = ResistorShape::Normal;
    const BoardStatistics flat = ComputeBoardStatistics(Reference());
    const BoardQuery q = Reference(normal);
    const BoardStatistics s = ComputeBoardStatistics(q);

    const double phi3 = std::exp(-4.5) / std::sqrt(2 * std::numbers::pi);
    const double mass = std::erf(3 / std::sqrt(2.0));
    const double cutVariance = 0.01 * 0.01 / 9 * (1 - 6 * phi3 / mass);
    const double ratioOfShares = cutVariance / (0.01 * 0.01 / 3);
    EXPECT_NEAR(ratioOfShares, 0.324, 0.001);
    const double r1Flat = ShareOf(flat, VarianceTerm::R1) * flat.rssSigma * flat.rssSigma;
    const double r1Normal = ShareOf(s, VarianceTerm::R1) * s.rssSigma * s.rssSigma;
    EXPECT_NEAR(r1Normal / r1Flat, ratioOfShares, 1e-9);
    EXPECT_LT(ShareOf(s, VarianceTerm::R1), ShareOf(flat, VarianceTerm::R1));
    EXPECT_LT(ShareOf(s, VarianceTerm::R2), ShareOf(flat, VarianceTerm::R2));
    EXPECT_GT(s.yield, flat.yield);
    // The worst case stays at the band's ends.
    EXPECT_EQ(s.worstLow, flat.worstLow);
    EXPECT_EQ(s.worstHigh, flat.worstHigh);

    const double yield = IntegratedYield(q, [](double e) {
        const double z = e / (0.01 / 3);
        return std::exp(-z * z / 2);
    });
    EXPECT_GE(yield, s.yieldLow);
    EXPECT_LE(yield, s.yieldHigh);
    EXPECT_GT(yield, IntegratedYield(Reference(), Flat));
}

// An independent run of the temperature model, with the standard library's
// generator and distributions (which only this test may use), to compare
// with the engine's within both intervals.
double IndependentYieldOverTemperature(const BoardQuery& q, int n) {
    std::mt19937_64 engine(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const double t = 0.01;
    const double tcr = q.options.tcrPpm * 1e-6;
    int good = 0;
    for (int i = 0; i < n; ++i) {
        const double e1 = t * unit(engine);
        const double e2 = t * unit(engine);
        const double vref = 1.25 + 0.05 * unit(engine);
        const double pin = 50e-6 + 50e-6 * unit(engine);
        const double c1 = tcr * unit(engine);
        const double c2 = tcr * unit(engine);
        bool in = true;
        for (const double dT : {q.options.temperatureLow - 25, q.options.temperatureHigh - 25}) {
            const double r1 = 240 * (1 + e1) * (1 + c1 * dT);
            const double r2 = 715 * (1 + e2) * (1 + c2 * dT);
            const double v = vref * (1 + r2 / r1) + pin * r2;
            in = in && v >= q.windowLow && v <= q.windowHigh;
        }
        good += in ? 1 : 0;
    }
    return static_cast<double>(good) / n;
}

// −40 .. 85 °C and 100 ppm/°C: the resistors reach ±(1 % + 65 × 100 ppm)
// at −40 °C, so the worst case widens to
// 1.2 × (1 + 715·0.99·0.9935 / (240·1.01·1.0065)) and its mirror.
TEST(BoardStatistics, TemperatureWidensTheWorstCaseAndLowersTheYield) {
    StatisticsOptions warm;
    warm.temperatureLow = -40;
    warm.temperatureHigh = 85;
    warm.tcrPpm = 100;
    const BoardQuery q = Reference(warm);
    const BoardStatistics s = ComputeBoardStatistics(q);
    const BoardStatistics cold = ComputeBoardStatistics(Reference());
    EXPECT_NEAR(s.worstLow, 1.2 * (1 + 715 * 0.99 * 0.9935 / (240 * 1.01 * 1.0065)), 1e-12);
    EXPECT_NEAR(s.worstHigh,
                1.3 * (1 + 715 * 1.01 * 1.0065 / (240 * 0.99 * 0.9935)) +
                    100e-6 * 715 * 1.01 * 1.0065,
                1e-12);
    EXPECT_LT(s.worstLow, cold.worstLow);
    EXPECT_GT(s.worstHigh, cold.worstHigh);
    EXPECT_LT(s.yield, cold.yield);
    EXPECT_GT(ShareOf(s, VarianceTerm::Temperature), 0);

    constexpr int N = 1'000'000;
    const double independent = IndependentYieldOverTemperature(q, N);
    // Both estimates' 95 % half widths, added: a generous but honest bound.
    const double half =
        (s.yieldHigh - s.yieldLow) / 2 + 1.96 * std::sqrt(independent * (1 - independent) / N);
    EXPECT_NEAR(s.yield, independent, half);
}

// The interval is honest: over seeds, the integrated yield lies within
// about 95 % of the intervals, and default runs of different seeds agree
// within their intervals.
TEST(BoardStatistics, IntervalsOfManySeedsHoldTheTrueYield) {
    const double truth = IntegratedYield(Reference(), Flat);
    int covered = 0;
    constexpr int Seeds = 40;
    for (int seed = 1; seed <= Seeds; ++seed) {
        StatisticsOptions o;
        o.samples = 50'000;
        o.seed = static_cast<std::uint64_t>(seed);
        BoardQuery q = Reference(o);
        q.quantiles = false;
        const BoardStatistics s = ComputeBoardStatistics(q);
        covered += s.yieldLow <= truth && truth <= s.yieldHigh ? 1 : 0;
    }
    // 95 % of 40 is 38; fewer than 34 happens by chance with p < 0.3 %.
    EXPECT_GE(covered, 34);
    std::vector<BoardStatistics> runs;
    for (const std::uint64_t seed : {1u, 2u, 3u, 1000u}) {
        StatisticsOptions o;
        o.seed = seed;
        runs.push_back(ComputeBoardStatistics(Reference(o)));
    }
    for (const BoardStatistics& a : runs) {
        EXPECT_LE(a.yieldHigh - a.yieldLow, 0.002);
        for (const BoardStatistics& b : runs) {
            EXPECT_LE(std::fabs(a.yield - b.yield),
                      (a.yieldHigh - a.yieldLow + b.yieldHigh - b.yieldLow) / 2)
                << a.seed << " " << b.seed;
            EXPECT_LE(std::fabs(a.mean - b.mean),
                      4 * a.sigma / std::sqrt(static_cast<double>(a.samples) / 2));
        }
    }
}

TEST(BoardStatistics, SameSeedSameFiguresAndTheSamplesCount) {
    StatisticsOptions o;
    o.samples = 20'000;
    o.seed = 7;
    const BoardStatistics a = ComputeBoardStatistics(Reference(o));
    const BoardStatistics b = ComputeBoardStatistics(Reference(o));
    EXPECT_EQ(a.mean, b.mean);
    EXPECT_EQ(a.sigma, b.sigma);
    EXPECT_EQ(a.boardsInWindow, b.boardsInWindow);
    EXPECT_EQ(a.quantileLow, b.quantileLow);
    EXPECT_EQ(a.samples, 20'000u);
    o.seed = 8;
    EXPECT_NE(ComputeBoardStatistics(Reference(o)).mean, a.mean);
}

// The bits one query gives, with every draw the engine has (normal parts
// through the portable quantile, both temperature ends, tempcos, drift): as
// this build computed them, and as every platform and compiler must repeat
// them (clang at -O0 and at -O2 on FMA hardware give them too; contracted
// multiply-adds would not). The Windows and page builds run this test.
TEST(BoardStatistics, TheSameBitsEverywhere) {
    StatisticsOptions o;
    o.samples = 100'000;
    o.seed = 2026;
    o.resistors.shape = ResistorShape::Normal;
    o.vref.normal = true;
    o.temperatureLow = -40;
    o.temperatureHigh = 85;
    o.tcrPpm = 100;
    o.vrefTcPpm = 50;
    o.driftPercent = 0.5;
    const BoardStatistics s = ComputeBoardStatistics(Reference(o));
    EXPECT_EQ(s.boardsInWindow, 99'901u);
    EXPECT_EQ(s.mean, 0x1.40a362b35ef14p+2);
    EXPECT_EQ(s.sigma, 0x1.356ed49f2eedep-4);
    EXPECT_EQ(*s.quantileLow, 0x1.32bfba80b5f65p+2);
    EXPECT_EQ(*s.quantileHigh, 0x1.4ec81fca7369ep+2);
}

// A negative regulator is the positive one mirrored, and a feedback pin the
// three-terminal part with the resistors' places swapped: the same boards
// drawn give the same figures, negated or unchanged.
TEST(BoardStatistics, MirroredAndSwappedTopologiesGiveTheSameBoards) {
    BoardQuery positive = Reference();
    positive.regulator = PairQuery{};
    positive.regulator.vref = {125, -2};
    positive.regulator.vrefRange = ostrevo::DecimalRange{{1213, -3}, {1287, -3}};
    positive.regulator.iadj = {65, -6};
    positive.regulator.iadjRange = ostrevo::DecimalRange{{0, 0}, {100, -6}};
    positive.r1 = {120, 0};
    positive.r2 = {1020, 0};
    positive.windowLow = 11.5;
    positive.windowHigh = 12.5;
    BoardQuery negative = positive;
    negative.regulator = Regulator("neg-1v25");
    negative.windowLow = -12.5;
    negative.windowHigh = -11.5;
    const BoardStatistics p = ComputeBoardStatistics(positive);
    const BoardStatistics n = ComputeBoardStatistics(negative);
    EXPECT_EQ(n.nominal, -p.nominal);
    EXPECT_EQ(n.worstLow, -p.worstHigh);
    EXPECT_EQ(n.worstHigh, -p.worstLow);
    EXPECT_EQ(n.boardsInWindow, p.boardsInWindow);
    EXPECT_NEAR(n.mean, -p.mean, 1e-12);
    EXPECT_EQ(n.sigma, p.sigma);
    EXPECT_EQ(*n.quantileLow, -*p.quantileHigh);

    BoardQuery feedback = positive;
    feedback.regulator.topology = Topology::AcrossR2;
    std::swap(feedback.r1, feedback.r2);
    const BoardStatistics f = ComputeBoardStatistics(feedback);
    EXPECT_EQ(f.nominal, p.nominal);
    EXPECT_EQ(f.worstLow, p.worstLow);
    EXPECT_EQ(ShareOf(f, VarianceTerm::R1), ShareOf(p, VarianceTerm::R2));
    // The draws are R1's first, so the boards differ, not their statistics.
    EXPECT_NEAR(f.yield, p.yield, f.yieldHigh - f.yieldLow);
}

// Binned parts: the variance of a flat spread over p .. t in magnitude,
// (t² + tp + p²)/3; drift adds (∂V/∂R)² d²/3 per resistor.
TEST(BoardStatistics, BinnedPartsAndDrift) {
    StatisticsOptions binned;
    binned.resistors.shape = ResistorShape::Binned;
    binned.resistors.binnedPercent = 0.5;
    binned.driftPercent = 0.5;
    BoardQuery q = Reference(binned);
    const BoardStatistics s = ComputeBoardStatistics(q);
    const double ratio = 715.0 / 240;
    const double byR1 = 1.25 * ratio;
    EXPECT_NEAR(ShareOf(s, VarianceTerm::R1) * s.rssSigma * s.rssSigma,
                byR1 * byR1 * (1e-4 + 0.5e-4 + 0.25e-4) / 3, 1e-15);
    const double byR2 = byR1 + 50e-6 * 715;
    EXPECT_NEAR(ShareOf(s, VarianceTerm::Drift) * s.rssSigma * s.rssSigma,
                (byR1 * byR1 + byR2 * byR2) * 0.25e-4 / 3, 1e-15);
    EXPECT_LT(s.worstLow, 1.2 * (1 + 715 * 0.99 * 0.995 / (240 * 1.01 * 1.005)) + 1e-12);
    EXPECT_GE(s.mean, s.worstLow);
    EXPECT_LE(s.mean, s.worstHigh);
}

TEST(BoardStatistics, FaultsOfTheQuery) {
    BoardQuery q = Reference();
    q.options.resistors.shape = ResistorShape::Binned;
    q.options.resistors.binnedPercent = 1;
    EXPECT_EQ(CheckBoardQuery(q), BoardQueryFault::BinnedWiderThanBand);
    q = Reference();
    q.windowLow = q.windowHigh;
    EXPECT_EQ(CheckBoardQuery(q), BoardQueryFault::WindowEmpty);
    q = Reference();
    q.wanted = 5.3;
    EXPECT_EQ(CheckBoardQuery(q), BoardQueryFault::WindowMissesWanted);
    q.wanted = 5;
    EXPECT_EQ(CheckBoardQuery(q), BoardQueryFault::None);
    q.regulator.vrefRange = ostrevo::DecimalRange{{13, -1}, {12, -1}};
    EXPECT_EQ(CheckBoardQuery(q), BoardQueryFault::QueryRefused);
    q = Reference();
    q.r2 = {};
    EXPECT_EQ(CheckBoardQuery(q), BoardQueryFault::R2NotPositive);
}

// No spread at all: every board is the nominal one, σ is 0 and Cpk has no value.
TEST(BoardStatistics, WithoutSpreadEveryBoardIsNominal) {
    BoardQuery q;
    q.regulator.tolerancePercent = {};
    q.r1 = {240, 0};
    q.r2 = {720, 0};
    q.windowLow = 4.9;
    q.windowHigh = 5.1;
    q.options.samples = 1000;
    const BoardStatistics s = ComputeBoardStatistics(q);
    EXPECT_EQ(s.nominal, 5);
    EXPECT_EQ(s.mean, 5);
    EXPECT_EQ(s.sigma, 0);
    EXPECT_EQ(s.yield, 1);
    EXPECT_FALSE(s.cpk.has_value());
    EXPECT_EQ(s.rssSigma, 0);
    for (const TermShare& share : s.shares) {
        EXPECT_EQ(share.share, 0);
    }
}

} // namespace

namespace {

double VarianceOf(const ostrevo::design::BoardStatistics& s, ostrevo::design::VarianceTerm term) {
    for (const ostrevo::design::TermShare& share : s.shares) {
        if (share.term == term) {
            return share.variance;
        }
    }
    return -1;
}

} // namespace

// Each resistor of a doubled leg is its own part: two equal halves of R2
// halve its variance (a parallel pair weighs its parts the other way round,
// to the same sum), the worst case keeps every resistor at one end, and the
// boards spread less than with one resistor of the same value.
TEST(BoardStatistics, EachResistorOfALegIsDrawnOnItsOwn) {
    using ostrevo::Leg;
    using ostrevo::LegKind;
    using namespace ostrevo::design;
    BoardQuery single;
    single.regulator.vref = {125, -2};
    single.r1 = {100, 0};
    single.r2 = {300, 0};
    single.windowLow = 4.97;
    single.windowHigh = 5.03;
    single.options.samples = 200'000;
    BoardQuery halves = single;
    halves.r2 = {150, 0};
    halves.r2Leg = Leg{LegKind::Series, {150, 0}, {150, 0}};
    BoardQuery parallel = single;
    parallel.r2 = {600, 0};
    parallel.r2Leg = Leg{LegKind::Parallel, {600, 0}, {600, 0}};
    const BoardStatistics one = ComputeBoardStatistics(single);
    const BoardStatistics two = ComputeBoardStatistics(halves);
    const BoardStatistics both = ComputeBoardStatistics(parallel);
    EXPECT_DOUBLE_EQ(two.nominal, one.nominal);
    EXPECT_DOUBLE_EQ(two.worstLow, one.worstLow);
    EXPECT_DOUBLE_EQ(two.worstHigh, one.worstHigh);
    EXPECT_DOUBLE_EQ(VarianceOf(two, VarianceTerm::R2), VarianceOf(one, VarianceTerm::R2) / 2);
    EXPECT_DOUBLE_EQ(VarianceOf(both, VarianceTerm::R2), VarianceOf(one, VarianceTerm::R2) / 2);
    EXPECT_DOUBLE_EQ(VarianceOf(two, VarianceTerm::R1), VarianceOf(one, VarianceTerm::R1));
    // R1's and R2's variances, equal by their sensitivities, go from 1:1 to 1:0.5.
    EXPECT_NEAR(two.sigma / one.sigma, std::sqrt(0.5 * 1 + 0.5 * 0.5) / std::sqrt(0.5 + 0.5), 0.01);
    EXPECT_GT(two.yield, one.yield + 0.03);
    EXPECT_NEAR(both.yield, two.yield, 0.01);
}

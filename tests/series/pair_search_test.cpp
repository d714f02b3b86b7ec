#include "series/pair_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using ostrevo::DecimalRange;
using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::FindPairs;
using ostrevo::PairQuery;
using ostrevo::PairQueryFault;
using ostrevo::PairResult;
using ostrevo::ToDouble;

double Ohms(DecimalValue v) {
    return ToDouble(v);
}

PairQuery Query(DecimalValue vout, ESeries series) {
    PairQuery q;
    q.vout = vout;
    q.series = series;
    return q;
}

std::vector<std::pair<double, double>> Pairs(const std::vector<PairResult>& rows) {
    std::vector<std::pair<double, double>> pairs;
    for (const PairResult& row : rows) {
        pairs.emplace_back(Ohms(row.r1), Ohms(row.r2));
    }
    return pairs;
}

TEST(PairSearch, ExactE24PairsComeFirstBySmallerR1) {
    const std::vector<PairResult> rows = FindPairs(Query({5, 0}, ESeries::E24));
    ASSERT_EQ(rows.size(), 5U);
    const std::pair<double, double> exact[] = {{100, 300}, {110, 330}, {120, 360}, {130, 390}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Ohms(rows[i].r1), exact[i].first) << i;
        EXPECT_EQ(Ohms(rows[i].r2), exact[i].second) << i;
        EXPECT_EQ(rows[i].vout, 5.0) << i;
        EXPECT_EQ(rows[i].errorV, 0.0) << i;
        EXPECT_EQ(rows[i].errorPct, 0.0) << i;
    }
    EXPECT_NE(rows[4].errorV, 0.0);
    EXPECT_EQ(rows[0].iR1, 0.0125);
    // 1 %: R2 up and R1 down gives 1.25 * (1 + 3 * 1.01 / 0.99).
    EXPECT_DOUBLE_EQ(rows[0].voutMax, 1.25 * (1 + 3 * 1.01 / 0.99));
    EXPECT_DOUBLE_EQ(rows[0].voutMin, 1.25 * (1 + 3 * 0.99 / 1.01));
}

// 0.8 * (1 + 1050/100) is 9.2 exactly, though neither 0.8 nor 9.2 is a
// double: the error must be zero, not the rounding noise of doubles.
TEST(PairSearch, ExactHitHasZeroError) {
    PairQuery q = Query({92, -1}, ESeries::E192);
    q.vref = {8, -1};
    q.count = 3;
    const std::vector<PairResult> rows = FindPairs(q);
    ASSERT_EQ(rows.size(), 3U);
    for (const PairResult& row : rows) {
        EXPECT_EQ(row.errorV, 0.0);
        EXPECT_EQ(row.errorPct, 0.0);
        EXPECT_EQ(row.vout, 9.2);
        EXPECT_EQ(Ohms(row.r2) / Ohms(row.r1), 10.5);
    }
}

TEST(PairSearch, FixedR1WithAdjustmentCurrent) {
    PairQuery q = Query({5, 0}, ESeries::E96);
    q.r1 = DecimalValue{24, 1}; // 240 is not an E96 value; a fixed R1 need not be
    q.iadj = {50, -6};
    const std::vector<PairResult> rows = FindPairs(q);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Ohms(rows[0].r1), 240.0);
    EXPECT_EQ(Ohms(rows[0].r2), 715.0);
    EXPECT_NEAR(rows[0].vout, 5.0097, 0.00005);
    EXPECT_NEAR(rows[0].errorPct, 0.19, 0.005);
    EXPECT_DOUBLE_EQ(rows[0].vout, 1.25 * (1 + 715.0 / 240) + 50e-6 * 715);
    // Every row keeps the fixed R1 and the search stays in order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Ohms(rows[i].r1), 240.0);
        if (i > 0) {
            EXPECT_LE(std::fabs(rows[i - 1].errorV), std::fabs(rows[i].errorV));
        }
    }
}

// Each figure is the exact fraction of the decimals rounded once, however
// far the wanted voltage is out of reach: the achieved voltage is not the
// wanted one plus the error, which would cancel to a few digits. The
// expected doubles are the exact fractions rounded by an independent
// rational calculation.
TEST(PairSearch, FiguresAreTheExactValuesRoundedOnce) {
    struct Case {
        const char* name;
        PairQuery query;
        PairResult expected;
    };
    PairQuery unreachable = Query({1, 5}, ESeries::E24); // 100 kV from 1 GOhm
    unreachable.r1 = DecimalValue{1, 9};
    PairQuery tiny = Query({1, 6}, ESeries::E6); // Vref 9 nV, 100 Ohm and 10 MOhm
    tiny.vref = {9, -9};
    tiny.tolerancePercent = {0, 0};
    PairQuery typical = Query({5, 0}, ESeries::E96);
    typical.r1 = DecimalValue{240, 0};
    typical.iadj = {50, -6};
    const Case cases[] = {
        {"unreachable",
         unreachable,
         {{1, 9},
          {1, 7},
          1.2625,
          -99998.7375,
          -99.9987375,
          1.25e-9,
          0x1.4322fa6c7bb0fp+0,
          0x1.4343bfdee6a8ap+0,
          {},
          {},
          0,
          0,
          {}}},
        {"nanovolt reference",
         tiny,
         {{1, 2},
          {1, 7},
          0.000900009,
          -999999.999099991,
          -99.9999999099991,
          9e-11,
          0.000900009,
          0.000900009,
          {},
          {},
          0,
          0,
          {}}},
        // 240 and 715 Ohm, 50 uA: the error is 233/24000 V.
        {"typical",
         typical,
         {{24, 1},
          {715, 0},
          5.009708333333333,
          0.009708333333333333,
          0.19416666666666665,
          0.005208333333333333,
          4.935609084158416,
          5.085297314814815,
          {},
          {},
          0,
          0,
          {}}},
    };
    for (const Case& c : cases) {
        PairQuery q = c.query;
        q.count = 1;
        const std::vector<PairResult> rows = FindPairs(q);
        ASSERT_EQ(rows.size(), 1U) << c.name;
        const PairResult& row = rows[0];
        const PairResult& e = c.expected;
        EXPECT_EQ(ostrevo::Compare(row.r1, e.r1), 0) << c.name;
        EXPECT_EQ(ostrevo::Compare(row.r2, e.r2), 0) << c.name;
        EXPECT_EQ(row.vout, e.vout) << c.name;
        EXPECT_EQ(row.errorV, e.errorV) << c.name;
        EXPECT_EQ(row.errorPct, e.errorPct) << c.name;
        EXPECT_EQ(row.iR1, e.iR1) << c.name;
        EXPECT_EQ(row.voutMin, e.voutMin) << c.name;
        EXPECT_EQ(row.voutMax, e.voutMax) << c.name;
    }
}

TEST(PairSearch, ToleranceZeroCollapsesTheRange) {
    PairQuery q = Query({33, -1}, ESeries::E12);
    q.tolerancePercent = {0, 0};
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_EQ(row.voutMin, row.vout);
        EXPECT_EQ(row.voutMax, row.vout);
    }
    q.tolerancePercent = {5, 0};
    q.iadj = {100, -6};
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_LT(row.voutMin, row.vout);
        EXPECT_GT(row.voutMax, row.vout);
    }
}

// Equal errors: smaller R1 first, then smaller R2, whatever the sign of the
// error, and the --count cut keeps the pair the rule puts first. The doubles
// of these errors differ in the last bits, which once decided the order.
TEST(PairSearch, EqualErrorsFollowTheDocumentedOrder) {
    struct Case {
        const char* name;
        DecimalValue vout;
        ESeries series;
        std::size_t count;
        std::size_t from; // the rows checked, from this one to the end
        std::vector<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        // -208.333 mV, -208.333 mV, +208.333 mV: opposite signs.
        {"opposite sign", {375, -2}, ESeries::E12, 6, 3, {{120, 220}, {180, 330}, {180, 390}}},
        // The cut at 5 falls inside the tie: 180/330 stays, 180/390 goes.
        {"cut inside the tie", {375, -2}, ESeries::E12, 5, 3, {{120, 220}, {180, 330}}},
        // -227.273 mV twice, then +340.909 mV twice: equal signs.
        {"equal sign",
         {10, 0},
         ESeries::E24,
         9,
         3,
         {{110, 750}, {220, 1500}, {100, 680}, {180, 1300}, {220, 1600}, {330, 2400}}},
        // -416.667 mV (150/1k) ties +416.667 mV (150/1.1k) at the 10th row.
        {"cut at the 10th row", {10, 0}, ESeries::E24, 10, 9, {{150, 1000}}},
        {"cut at the 11th row", {10, 0}, ESeries::E24, 11, 9, {{150, 1000}, {150, 1100}}},
    };
    for (const Case& c : cases) {
        PairQuery q = Query(c.vout, c.series);
        q.count = c.count;
        const std::vector<PairResult> rows = FindPairs(q);
        ASSERT_EQ(rows.size(), c.count) << c.name;
        const auto pairs = Pairs(rows);
        EXPECT_EQ(std::vector(pairs.begin() + static_cast<std::ptrdiff_t>(c.from), pairs.end()),
                  c.expected)
            << c.name;
    }
}

// Equal errors: smaller R1 first, then smaller R2. Exact ties need the same
// ratio at several R1s; 2.5 V (R2 = R1) has it at every R1 of the series.
TEST(PairSearch, TiesBreakTowardSmallerR1ThenR2) {
    PairQuery q = Query({25, -1}, ESeries::E6);
    q.r1Low = {1, 0};
    q.r1High = {1, 3};
    q.count = 10;
    const std::vector<PairResult> rows = FindPairs(q);
    ASSERT_EQ(rows.size(), 10U);
    // R2 = R1 exactly for every E6 R1 from 1 to 1000: 19 exact pairs.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].errorV, 0.0);
        EXPECT_EQ(Ohms(rows[i].r1), Ohms(rows[i].r2));
        if (i > 0) {
            EXPECT_LT(Ohms(rows[i - 1].r1), Ohms(rows[i].r1));
        }
    }
    EXPECT_EQ(Ohms(rows[0].r1), 1.0);
    EXPECT_EQ(Ohms(rows[9].r1), 33.0); // 1 1.5 2.2 3.3 4.7 6.8 10 15 22 33
}

// The search looks only near the wanted voltage for each R1; checking it
// against every pair shows that it misses nothing and orders as promised.
TEST(PairSearch, AgreesWithTryingEveryPair) {
    struct Setup {
        DecimalValue vout;
        ESeries series;
        DecimalValue iadj;
        std::size_t count;
    };
    const Setup setups[] = {
        {{5, 0}, ESeries::E24, {}, 5},        {{33, -1}, ESeries::E96, {50, -6}, 12},
        {{12, 0}, ESeries::E12, {}, 30},      {{13, -1}, ESeries::E48, {}, 7},
        {{24, 0}, ESeries::E192, {1, -4}, 3}, {{9, 0}, ESeries::E6, {}, 40},
        {{375, -2}, ESeries::E12, {}, 6},     {{10, 0}, ESeries::E24, {}, 25},
    };
    for (const Setup& s : setups) {
        PairQuery q = Query(s.vout, s.series);
        q.iadj = s.iadj;
        q.count = s.count;
        const std::vector<PairResult> rows = FindPairs(q);
        const std::vector<PairResult> all = ostrevo::FindPairsByTryingAll(q);
        ASSERT_EQ(rows.size(), s.count) << ToDouble(s.vout);
        EXPECT_EQ(Pairs(rows), Pairs(all)) << ToDouble(s.vout);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].errorV, all[i].errorV) << ToDouble(s.vout) << " row " << i;
            if (i > 0) {
                EXPECT_LE(std::fabs(rows[i - 1].errorV), std::fabs(rows[i].errorV));
            }
        }
    }
}

TEST(PairSearch, FewerPairsThanAskedForReturnsThemAll) {
    PairQuery q = Query({5, 0}, ESeries::E6);
    q.r1 = DecimalValue{1, 2};
    q.count = 1000;
    // One R1 and the 6 * 7 + 1 R2 values of E6.
    EXPECT_EQ(FindPairs(q).size(), 43U);
}

// R1 = 240, R2 = 715 (E96), 1 %, Vref 1.2..1.3 V, Iadj 50..100 uA with the
// typical Iadj left at 0, which widens the Iadj range to 0..100 uA. By hand:
//   max = 1.3 * (1 + 715 * 1.01 / (240 * 0.99)) + 100e-6 * 715 * 1.01
//       = 1.3 * (1 + 722.15 / 237.6) + 0.072215 = 5.3233724...
//   min = 1.2 * (1 + 715 * 0.99 / (240 * 1.01)) + 0 * 715 * 0.99
//       = 1.2 * (1 + 707.85 / 242.4) = 4.7042079...
TEST(PairSearch, WorstCaseCoversTheRegulatorSpread) {
    PairQuery q = Query({5, 0}, ESeries::E96);
    q.r1 = DecimalValue{24, 1};
    q.count = 1;
    const PairResult resistorsOnly = FindPairs(q).at(0);
    q.vrefRange = ostrevo::DecimalRange{{12, -1}, {13, -1}};
    q.iadjRange = ostrevo::DecimalRange{{50, -6}, {100, -6}};
    const PairResult spread = FindPairs(q).at(0);
    ASSERT_EQ(Ohms(spread.r2), 715.0);
    // The ranking stays on the typical values.
    EXPECT_EQ(spread.vout, resistorsOnly.vout);
    EXPECT_NEAR(spread.voutMax, 1.3 * (1 + 722.15 / 237.6) + 0.072215, 1e-12);
    EXPECT_NEAR(spread.voutMax, 5.3233724, 1e-7);
    EXPECT_NEAR(spread.voutMin, 1.2 * (1 + 707.85 / 242.4), 1e-12);
    EXPECT_NEAR(spread.voutMin, 4.7042079, 1e-7);

    // With the typical Iadj inside the range, the low corner takes 50 uA.
    q.iadj = {75, -6};
    const PairResult typicalInside = FindPairs(q).at(0);
    EXPECT_NEAR(typicalInside.voutMin, 1.2 * (1 + 707.85 / 242.4) + 50e-6 * 707.85, 1e-12);
    EXPECT_NEAR(typicalInside.voutMax, spread.voutMax, 1e-12);
    EXPECT_LT(spread.voutMin, resistorsOnly.voutMin);
    EXPECT_GT(spread.voutMax, resistorsOnly.voutMax);
}

// A typical value outside its range widens the worst case to include it, so
// the worst case always holds the typical output.
TEST(PairSearch, WorstCaseIncludesTheTypicalValues) {
    PairQuery q = Query({5, 0}, ESeries::E24);
    q.iadjRange = ostrevo::DecimalRange{{50, -6}, {100, -6}}; // typical iadj stays 0
    const auto iadj = ostrevo::WorstCaseIadj(q);
    EXPECT_EQ(ToDouble(iadj.low), 0.0);
    EXPECT_EQ(ToDouble(iadj.high), 100e-6);
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_LE(row.voutMin, row.vout);
        EXPECT_GE(row.voutMax, row.vout);
    }
}

std::vector<double> KeptR1(const PairQuery& query) {
    PairQuery q = query;
    q.count = ostrevo::MaxPairCount;
    std::vector<double> r1s;
    for (const PairResult& row : FindPairs(q)) {
        r1s.push_back(Ohms(row.r1));
    }
    std::sort(r1s.begin(), r1s.end());
    r1s.erase(std::unique(r1s.begin(), r1s.end()), r1s.end());
    return r1s;
}

// 5 mA at the worst corner (1.25 V, R1 + 1 %): R1 <= 1.25 / (0.005 * 1.01)
// = 247.52 Ohm. E24 keeps 100..240 and drops 270 (4.58 mA); E192 has values
// on both sides of the boundary, 246 and 249.
TEST(PairSearch, MinimumCurrentKeepsR1UpToTheBoundary) {
    PairQuery q = Query({5, 0}, ESeries::E24);
    q.minCurrent = DecimalValue{5, -3};
    EXPECT_EQ(KeptR1(q), (std::vector<double>{100, 110, 120, 130, 150, 160, 180, 200, 220, 240}));
    // 247.5247... Ohm, cut to four digits.
    const std::optional<DecimalValue> largest = ostrevo::LargestR1ForMinCurrent(q);
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(ostrevo::Compare(*largest, {2475, -1}), 0);

    q.series = ESeries::E192;
    q.r1Low = {243, 0};
    q.r1High = {255, 0};
    EXPECT_EQ(KeptR1(q), (std::vector<double>{243, 246}));

    // Exactly on the boundary: 1.25 V / 200 Ohm is 6.25 mA, kept; one pA
    // more and it is not.
    q.series = ESeries::E24;
    q.tolerancePercent = {0, 0};
    q.r1 = DecimalValue{2, 2};
    q.minCurrent = DecimalValue{625, -5};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::None);
    q.minCurrent = DecimalValue{6250000001, -12};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::MinCurrentUnmet);
    // The lowest Vref of the range counts.
    q.minCurrent = DecimalValue{625, -5};
    q.vrefRange = ostrevo::DecimalRange{{1249999999, -9}, {13, -1}};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::MinCurrentUnmet);
}

// The bound a refusal names must be one the user can give back as a fixed
// R1 and that then passes: whole mOhm, at most 1 GOhm, cut (never rounded
// up) to four significant digits where those are coarser.
TEST(PairSearch, LargestR1ForMinCurrentIsATypableValueThatPasses) {
    struct Case {
        const char* name;
        DecimalValue vref;
        DecimalValue minCurrent;
        DecimalValue tolerance;
        std::optional<DecimalValue> largest;
    };
    const Case cases[] = {
        {"247.52 Ohm cut to four digits", {125, -2}, {5, -3}, {1, 0}, DecimalValue{2475, -1}},
        {"199.99999996 Ohm cut, not rounded up",
         {125, -2},
         {6250000001, -12},
         {0, 0},
         DecimalValue{1999, -1}},
        {"990 nOhm: no R1 at all", {1, -3}, {1, 3}, {1, 0}, std::nullopt},
        {"exactly 1 mOhm", {1, -3}, {1, 0}, {0, 0}, DecimalValue{1, -3}},
        {"1.43 mOhm to the 1 mOhm step", {1, -3}, {7, -1}, {0, 0}, DecimalValue{1, -3}},
        {"9.999999 mOhm to the step, not to four digits",
         {9999999, -9},
         {1, 0},
         {0, 0},
         DecimalValue{9, -3}},
        {"500 mOhm", {5, -1}, {1, 0}, {0, 0}, DecimalValue{5, -1}},
        {"1234.5678 Ohm", {12345678, -7}, {1, -3}, {0, 0}, DecimalValue{1234, 0}},
        {"1.25 TOhm held to the 1 GOhm limit", {125, -2}, {1, -12}, {0, 0}, DecimalValue{1, 9}},
    };
    for (const Case& c : cases) {
        PairQuery q = Query({1, 6}, ESeries::E24);
        q.vref = c.vref;
        q.minCurrent = c.minCurrent;
        q.tolerancePercent = c.tolerance;
        const std::optional<DecimalValue> largest = ostrevo::LargestR1ForMinCurrent(q);
        ASSERT_EQ(largest.has_value(), c.largest.has_value()) << c.name;
        if (!largest) {
            continue;
        }
        EXPECT_EQ(ostrevo::Compare(*largest, *c.largest), 0)
            << c.name << ": " << largest->significand << "e" << largest->exponent;
        // Given back as a fixed R1, it passes.
        q.r1 = *largest;
        EXPECT_NE(ostrevo::CheckPairQuery(q), PairQueryFault::MinCurrentUnmet) << c.name;
    }
}

struct FaultCase {
    const char* name;
    PairQuery query;
    PairQueryFault fault;
};

PairQuery With(void (*change)(PairQuery&)) {
    PairQuery q = Query({5, 0}, ESeries::E24);
    change(q);
    return q;
}

TEST(PairSearch, RefusesQueriesItCannotAnswer) {
    using F = PairQueryFault;
    const FaultCase cases[] = {
        {"defaults", With([](PairQuery&) {}), F::None},
        {"vout zero", With([](PairQuery& q) {
             q.vout = {0, 0};
         }),
         F::VoutNotPositive},
        {"vout negative", With([](PairQuery& q) {
             q.vout = {-5, 0};
         }),
         F::VoutNotPositive},
        {"vout at the limit", With([](PairQuery& q) {
             q.vout = {1, 6};
         }),
         F::None},
        {"vout above the limit", With([](PairQuery& q) {
             q.vout = {1000001, 0};
         }),
         F::VoutBeyondLimits},
        {"vout 10^306", With([](PairQuery& q) {
             q.vout = {1, 306};
         }),
         F::VoutBeyondLimits},
        {"vout finer than 1 nV", With([](PairQuery& q) {
             q.vout = {50000000001, -10};
         }),
         F::VoutBeyondLimits},
        {"vout = vref", With([](PairQuery& q) {
             q.vout = {125, -2};
         }),
         F::VoutNotAboveVref},
        {"vout below vref", With([](PairQuery& q) {
             q.vout = {12, -1};
         }),
         F::VoutNotAboveVref},
        {"vref zero", With([](PairQuery& q) {
             q.vref = {0, 0};
         }),
         F::VrefNotPositive},
        {"vref above the limit", With([](PairQuery& q) {
             q.vref = {2, 6};
         }),
         F::VrefBeyondLimits},
        {"iadj negative", With([](PairQuery& q) {
             q.iadj = {-1, -6};
         }),
         F::IadjNegative},
        {"iadj 1 kA", With([](PairQuery& q) {
             q.iadj = {1, 3};
         }),
         F::None},
        {"iadj above 1 kA", With([](PairQuery& q) {
             q.iadj = {1001, 0};
         }),
         F::IadjBeyondLimits},
        {"iadj finer than 1 pA", With([](PairQuery& q) {
             q.iadj = {1, -13};
         }),
         F::IadjBeyondLimits},
        {"tolerance 20", With([](PairQuery& q) {
             q.tolerancePercent = {20, 0};
         }),
         F::None},
        {"tolerance 0", With([](PairQuery& q) {
             q.tolerancePercent = {0, 0};
         }),
         F::None},
        {"tolerance 20.5", With([](PairQuery& q) {
             q.tolerancePercent = {205, -1};
         }),
         F::ToleranceOutOfRange},
        {"tolerance 0.0001", With([](PairQuery& q) {
             q.tolerancePercent = {1, -4};
         }),
         F::ToleranceOutOfRange},
        {"tolerance negative", With([](PairQuery& q) {
             q.tolerancePercent = {-1, 0};
         }),
         F::ToleranceOutOfRange},
        {"vref range reversed", With([](PairQuery& q) {
             q.vrefRange = ostrevo::DecimalRange{{13, -1}, {12, -1}};
         }),
         F::VrefRangeReversed},
        {"vref range from zero", With([](PairQuery& q) {
             q.vrefRange = ostrevo::DecimalRange{{0, 0}, {12, -1}};
         }),
         F::VrefRangeNotPositive},
        {"vref range above the limit", With([](PairQuery& q) {
             q.vrefRange = ostrevo::DecimalRange{{1, 0}, {1, 7}};
         }),
         F::VrefRangeBeyondLimits},
        {"iadj range from zero", With([](PairQuery& q) {
             q.iadjRange = ostrevo::DecimalRange{{0, 0}, {1, -4}};
         }),
         F::None},
        {"iadj range reversed", With([](PairQuery& q) {
             q.iadjRange = ostrevo::DecimalRange{{1, -4}, {5, -5}};
         }),
         F::IadjRangeReversed},
        {"iadj range negative", With([](PairQuery& q) {
             q.iadjRange = ostrevo::DecimalRange{{-1, -4}, {5, -5}};
         }),
         F::IadjRangeNegative},
        {"min current zero", With([](PairQuery& q) {
             q.minCurrent = DecimalValue{0, 0};
         }),
         F::MinCurrentNotPositive},
        {"min current above 1 kA", With([](PairQuery& q) {
             q.minCurrent = DecimalValue{2, 3};
         }),
         F::MinCurrentBeyondLimits},
        {"min current no R1 left", With([](PairQuery& q) {
             q.minCurrent = DecimalValue{1, -1};
         }),
         F::MinCurrentUnmet},
        {"count zero", With([](PairQuery& q) { q.count = 0; }), F::CountOutOfRange},
        {"count 1001", With([](PairQuery& q) { q.count = 1001; }), F::CountOutOfRange},
        {"r1 zero", With([](PairQuery& q) {
             q.r1 = DecimalValue{0, 0};
         }),
         F::R1NotPositive},
        {"r1 negative", With([](PairQuery& q) {
             q.r1 = DecimalValue{-24, 1};
         }),
         F::R1NotPositive},
        {"r1 1 GOhm", With([](PairQuery& q) {
             q.r1 = DecimalValue{1, 9};
         }),
         F::None},
        {"r1 above 1 GOhm", With([](PairQuery& q) {
             q.r1 = DecimalValue{11, 8};
         }),
         F::R1BeyondLimits},
        {"r1 finer than 1 mOhm", With([](PairQuery& q) {
             q.r1 = DecimalValue{2405, -4};
         }),
         F::R1BeyondLimits},
        {"range from zero", With([](PairQuery& q) {
             q.r1Low = {0, 0};
         }),
         F::R1RangeNotPositive},
        {"range from 10 mOhm", With([](PairQuery& q) {
             q.r1Low = {1, -2};
         }),
         F::R1RangeBeyondLimits},
        {"range up to 10 GOhm", With([](PairQuery& q) {
             q.r1High = {1, 10};
         }),
         F::R1RangeBeyondLimits},
        {"range over everything", With([](PairQuery& q) {
             q.r1Low = {1, -1};
             q.r1High = {1, 9};
         }),
         F::None},
        {"range reversed", With([](PairQuery& q) { std::swap(q.r1Low, q.r1High); }),
         F::EmptyR1Range},
        {"no series value", With([](PairQuery& q) {
             q.r1Low = {101, 0};
             q.r1High = {109, 0};
         }),
         F::EmptyR1Range},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(ostrevo::CheckPairQuery(c.query), c.fault) << c.name;
        if (c.fault != PairQueryFault::None) {
            EXPECT_THROW(FindPairs(c.query), std::invalid_argument) << c.name;
        }
    }
}

// Every input at its limit at once: the exact arithmetic has room for it, and
// the search still agrees with trying every pair.
TEST(PairSearch, ExtremeInputsStayExact) {
    PairQuery q = Query({999999999999999, -9}, ESeries::E192);
    q.vref = {1, -9};
    q.iadj = {1, 3};
    q.r1Low = {1, -1};
    q.r1High = {1, 9};
    q.count = 20;
    const std::vector<PairResult> rows = FindPairs(q);
    EXPECT_EQ(Pairs(rows), Pairs(ostrevo::FindPairsByTryingAll(q)));
    for (const PairResult& row : rows) {
        EXPECT_TRUE(std::isfinite(row.errorV));
        EXPECT_TRUE(std::isfinite(row.voutMax));
    }
    q.vout = {1, 6};
    q.vref = {999999999999999, -9};
    q.iadj = {0, 0};
    EXPECT_EQ(Pairs(FindPairs(q)), Pairs(ostrevo::FindPairsByTryingAll(q)));
}

} // namespace

namespace {

ostrevo::DecimalValue Negated(ostrevo::DecimalValue v) {
    return {-v.significand, v.exponent};
}

} // namespace

// Across R2 and for negative regulators the fast search is the exhaustive
// one row for row, ties included (the exact dividers below tie often), and
// a negative regulator's rows are the positive one's with the voltages
// negated: the most negative output is the lowest.
TEST(PairSearch, EveryTopologyAndSignAgreesWithTryingEveryPair) {
    using ostrevo::Topology;
    struct Setup {
        Topology topology;
        DecimalValue vout;
        DecimalValue vref;
        ESeries series;
        DecimalValue iadj;
        std::optional<DecimalValue> minCurrent;
        DecimalValue r1Low;
        DecimalValue r1High;
        std::size_t count;
    };
    const Setup setups[] = {
        {Topology::AcrossR2, {33, -1}, {8, -1}, ESeries::E24, {1, -8}, {}, {1, 4}, {1, 5}, 12},
        {Topology::AcrossR2, {5, 0}, {6, -1}, ESeries::E96, {}, {}, {1, 3}, {1, 5}, 30},
        {Topology::AcrossR2,
         {12, 0},
         {2495, -3},
         ESeries::E12,
         {2, -6},
         {{4, -4}},
         {1, 3},
         {1, 5},
         8},
        {Topology::AcrossR1, {12, 0}, {125, -2}, ESeries::E96, {65, -6}, {}, {1, 2}, {36, 1}, 7},
        {Topology::AcrossR1, {5, 0}, {125, -2}, ESeries::E24, {}, {{5, -3}}, {1, 2}, {36, 1}, 25},
        {Topology::AcrossR2, {18, -1}, {6, -1}, ESeries::E6, {}, {{1, -5}}, {1, 2}, {1, 6}, 40},
    };
    for (const Setup& s : setups) {
        PairQuery q = Query(s.vout, s.series);
        q.topology = s.topology;
        q.vref = s.vref;
        q.vrefRange = DecimalRange{{s.vref.significand * 99, s.vref.exponent - 2},
                                   {s.vref.significand * 101, s.vref.exponent - 2}};
        q.iadj = s.iadj;
        q.minCurrent = s.minCurrent;
        q.r1Low = s.r1Low;
        q.r1High = s.r1High;
        q.count = s.count;
        const std::vector<PairResult> rows = FindPairs(q);
        EXPECT_EQ(Pairs(rows), Pairs(ostrevo::FindPairsByTryingAll(q))) << ToDouble(s.vout);
        ASSERT_EQ(rows.size(), s.count) << ToDouble(s.vout);

        PairQuery negative = q;
        negative.vout = Negated(q.vout);
        negative.vref = Negated(q.vref);
        negative.vrefRange = DecimalRange{Negated(q.vrefRange->high), Negated(q.vrefRange->low)};
        const std::vector<PairResult> mirrored = FindPairs(negative);
        EXPECT_EQ(Pairs(mirrored), Pairs(ostrevo::FindPairsByTryingAll(negative)));
        ASSERT_EQ(Pairs(mirrored), Pairs(rows)) << ToDouble(s.vout);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(mirrored[i].vout, -rows[i].vout);
            EXPECT_EQ(mirrored[i].errorV, -rows[i].errorV);
            EXPECT_EQ(mirrored[i].voutMin, -rows[i].voutMax);
            EXPECT_EQ(mirrored[i].voutMax, -rows[i].voutMin);
            EXPECT_EQ(mirrored[i].iR1, rows[i].iR1);
            EXPECT_LE(rows[i].voutMin, rows[i].vout);
            EXPECT_LE(rows[i].vout, rows[i].voutMax);
        }
    }
}

// Across R2 the output is Vref * (1 + R1/R2) + Ifb * R1, the current in R1
// Vref / R2 + Ifb, and the minimum current holds R2, the resistor across
// the reference.
TEST(PairSearch, AcrossR2UsesTheFeedbackFormula) {
    PairQuery q = Query({33, -1}, ESeries::E24);
    q.topology = ostrevo::Topology::AcrossR2;
    q.vref = {8, -1};
    q.iadj = {1, -8};
    q.r1Low = {1, 4};
    q.r1High = {1, 5};
    q.count = 1;
    const std::vector<PairResult> rows = FindPairs(q);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(Ohms(rows[0].r1), 75e3);
    EXPECT_EQ(Ohms(rows[0].r2), 24e3);
    // 0.8 * 4.125 + 10 nA * 75 kOhm = 3.30075 V exactly.
    EXPECT_EQ(rows[0].vout, 3.30075);
    EXPECT_EQ(rows[0].errorV, 0.00075);
    EXPECT_EQ(rows[0].iR1, 0.8 / 24e3 + 1e-8);

    // 10 mA at 0.8 V and R2 + 1 % keeps R2 up to 79.2 Ohm: none of 1 Ohm .. 10 MOhm above.
    // With R1 of 10 kOhm and more those give some 100 V, not 3.3 V: refused.
    q.minCurrent = DecimalValue{1, -2};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), ostrevo::PairQueryFault::MinCurrentMissesVout);
    // An R1 of the hundreds of ohms reaches 3.3 V within them.
    q.r1Low = {1, 2};
    q.r1High = {36, 1};
    q.count = 1000;
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_LE(Ohms(row.r2), 79.2);
    }
    // More than 0.8 V over 1 Ohm + 1 % can carry: nothing is left.
    q.minCurrent = DecimalValue{8, -1};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), ostrevo::PairQueryFault::MinCurrentUnmet);
}

TEST(PairSearch, ANegativeRegulatorNeedsNegativeVoltages) {
    using ostrevo::PairQueryFault;
    PairQuery q = Query({-12, 0}, ESeries::E96);
    q.vref = {-125, -2};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::None);
    q.vout = {12, 0};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::VoutNotNegative);
    q.vout = {-1, 0};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::VoutNotAboveVref);
    q.vout = {-12, 0};
    q.vrefRange = DecimalRange{{-13, -1}, {12, -1}};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::VrefRangeNotNegative);
    q.vrefRange = DecimalRange{{-12, -1}, {-13, -1}};
    EXPECT_EQ(ostrevo::CheckPairQuery(q), PairQueryFault::VrefRangeReversed);
}

namespace {

// Across R2, the R2 that carries minCurrent at the worst corner is at most
// Rmax = lowest vref / (minCurrent * (1 + tolerance)); R1 reaches the wanted
// output when the exact R2 of that output, vref * R1 / (vout - vref - iadj * R1),
// is no larger. In long doubles, from the decimals.
long double ExactR2(const PairQuery& q, long double r1) {
    const long double vref = std::fabs(static_cast<long double>(ToDouble(q.vref)));
    const long double vout = std::fabs(static_cast<long double>(ToDouble(q.vout)));
    const long double room = vout - vref - static_cast<long double>(ToDouble(q.iadj)) * r1;
    return room <= 0 ? INFINITY : vref * r1 / room;
}

long double LargestCarryingR2(const PairQuery& q) {
    const auto vrefs = ostrevo::WorstCaseVref(q);
    const long double lowest = std::min(std::fabs(static_cast<long double>(ToDouble(vrefs.low))),
                                        std::fabs(static_cast<long double>(ToDouble(vrefs.high))));
    return lowest / (static_cast<long double>(ToDouble(*q.minCurrent)) *
                     (1 + static_cast<long double>(ToDouble(q.tolerancePercent)) / 100));
}

PairQuery FeedbackQuery(DecimalValue vout, DecimalValue vref, DecimalValue iadj,
                        DecimalValue minCurrent) {
    PairQuery q = Query(vout, ESeries::E24);
    q.topology = ostrevo::Topology::AcrossR2;
    q.vref = vref;
    q.iadj = iadj;
    q.minCurrent = minCurrent;
    return q;
}

} // namespace

// The largest R1 a refusal names reaches the output itself, and one step
// of its last digit more does not; the two sides agree with the long-double
// reckoning of the exact R2 against the largest R2 that carries the current.
TEST(PairSearch, LargestR1ReachingVoutIsTheBoundary) {
    struct Case {
        const char* name;
        PairQuery q;
        DecimalValue largest;
    };
    const Case cases[] = {
        // 0.8 V / 10.1 uA = 79.21 kOhm; 79.21k * 2.5 / (0.8 + 0.79 mV) = 247.27 kOhm.
        {"feedback pin, 3.3 V", FeedbackQuery({33, -1}, {8, -1}, {1, -8}, {1, -5}), {2472, 2}},
        // 2.495 V / 404 uA = 6.176 kOhm; 6.176k * 5 mV / (2.495 + 12.35 mV) = 12.31 Ohm.
        {"shunt reference just above its Vref",
         FeedbackQuery({25, -1}, {2495, -3}, {2, -6}, {4, -4}),
         {1231, -2}},
        // 1.25 V / 1.01 mA = 1.238 kOhm, times 3.75 V / 1.25 V = 3.713 kOhm.
        {"negative", FeedbackQuery({-5, 0}, {-125, -2}, {0, 0}, {1, -3}), {3712, 0}},
    };
    for (const Case& c : cases) {
        const std::optional<DecimalValue> largest = ostrevo::LargestR1ReachingVout(c.q);
        ASSERT_TRUE(largest.has_value()) << c.name;
        EXPECT_EQ(ostrevo::Compare(*largest, c.largest), 0)
            << c.name << ": " << largest->significand << "e" << largest->exponent;
        EXPECT_TRUE(ostrevo::ReachesVoutWithMinCurrent(c.q, *largest)) << c.name;
        const DecimalValue above{largest->significand + 1, largest->exponent};
        EXPECT_FALSE(ostrevo::ReachesVoutWithMinCurrent(c.q, above)) << c.name;
        EXPECT_LE(ExactR2(c.q, Ohms(*largest)), LargestCarryingR2(c.q)) << c.name;
        EXPECT_GT(ExactR2(c.q, Ohms(above)), LargestCarryingR2(c.q)) << c.name;
        // Fixed there, the query passes; one step above, it is refused.
        PairQuery fixed = c.q;
        fixed.r1 = *largest;
        EXPECT_EQ(ostrevo::CheckPairQuery(fixed), PairQueryFault::None) << c.name;
        fixed.r1 = above;
        EXPECT_EQ(ostrevo::CheckPairQuery(fixed), PairQueryFault::MinCurrentMissesVout) << c.name;
    }
    // 1 kA keeps R2 under 0.79 mOhm, and R1 under a quarter of it: no R1 at all.
    EXPECT_FALSE(ostrevo::LargestR1ReachingVout(FeedbackQuery({1, 0}, {8, -1}, {1, -3}, {1, 3}))
                     .has_value());
    // With the reference across R1 the rule holds R1, and R2 is free.
    PairQuery upper = Query({5, 0}, ESeries::E24);
    upper.minCurrent = DecimalValue{1, -3};
    upper.r1 = DecimalValue{1, 3};
    EXPECT_TRUE(ostrevo::ReachesVoutWithMinCurrent(upper, {1, 3}));
}

// Whatever the query, a pair search across R2 under a minimum current is
// either refused or its best pair is off by no more than the series' step
// allows: the largest ratio of neighbours in E24 is 1.5 / 1.3, so the part
// of the output above Vref is off by at most that share of it.
TEST(PairSearch, AcrossR2TheBestPairIsOffByTheSeriesAloneOrRefused) {
    const DecimalValue vrefs[] = {{8, -1}, {6, -1}, {2495, -3}, {125, -2}};
    const DecimalValue currents[] = {{1, -6}, {1, -5}, {1, -4}, {1, -3}, {1, -2}};
    const DecimalValue r1s[] = {{1, 2}, {1, 3}, {47, 2}, {1, 4}, {1, 5}, {1, 6}};
    int refused = 0;
    int answered = 0;
    for (const DecimalValue vref : vrefs) {
        for (std::int64_t millivolts = 1000; millivolts <= 24000; millivolts += 2300) {
            const DecimalValue vout{millivolts, -3};
            if (ostrevo::Compare(vout, vref) <= 0) {
                continue;
            }
            for (const DecimalValue current : currents) {
                for (const DecimalValue r1 : r1s) {
                    PairQuery q = FeedbackQuery(vout, vref, {1, -7}, current);
                    q.vrefRange = DecimalRange{{vref.significand * 98, vref.exponent - 2},
                                               {vref.significand * 102, vref.exponent - 2}};
                    q.r1 = r1;
                    q.count = 1;
                    const long double r2 = ExactR2(q, Ohms(r1));
                    const PairQueryFault fault = ostrevo::CheckPairQuery(q);
                    if (fault == PairQueryFault::MinCurrentMissesVout) {
                        ++refused;
                        EXPECT_GT(r2, LargestCarryingR2(q) * (1 - 1e-12L));
                        continue;
                    }
                    ASSERT_EQ(fault, PairQueryFault::None);
                    EXPECT_LE(r2, LargestCarryingR2(q) * (1 + 1e-12L));
                    if (r2 < 1.5 || r2 > 9.1e6) {
                        continue; // beyond the R2 the series has, not the rule's doing
                    }
                    ++answered;
                    const std::vector<PairResult> rows = FindPairs(q);
                    ASSERT_EQ(rows.size(), 1U);
                    const double share = (Ohms(vout) - Ohms(vref)) * (1.5 / 1.3 - 1);
                    EXPECT_LE(std::fabs(rows[0].errorV), share)
                        << Ohms(vout) << " V, Vref " << Ohms(vref) << ", " << Ohms(current)
                        << " A, R1 " << Ohms(r1) << ": " << Ohms(rows[0].r2);
                }
            }
        }
    }
    // Both sides are exercised.
    EXPECT_GT(refused, 50);
    EXPECT_GT(answered, 50);
}

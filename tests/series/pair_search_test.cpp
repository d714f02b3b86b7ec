#include "series/pair_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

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

PairQuery Query(double vout, ESeries series) {
    PairQuery q;
    q.vout = vout;
    q.series = series;
    return q;
}

TEST(PairSearch, ExactE24PairsComeFirstBySmallerR1) {
    const std::vector<PairResult> rows = FindPairs(Query(5, ESeries::E24));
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

TEST(PairSearch, FixedR1WithAdjustmentCurrent) {
    PairQuery q = Query(5, ESeries::E96);
    q.r1 = DecimalValue{24, 1}; // 240 is not an E96 value; a fixed R1 need not be
    q.iadj = 50e-6;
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

TEST(PairSearch, ToleranceZeroCollapsesTheRange) {
    PairQuery q = Query(3.3, ESeries::E12);
    q.tolerancePercent = 0;
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_EQ(row.voutMin, row.vout);
        EXPECT_EQ(row.voutMax, row.vout);
    }
    q.tolerancePercent = 5;
    q.iadj = 100e-6;
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_LT(row.voutMin, row.vout);
        EXPECT_GT(row.voutMax, row.vout);
    }
}

// Equal errors: smaller R1 first, then smaller R2. Exact ties need the same
// ratio at several R1s; 2.5 V (R2 = R1) has it at every R1 of the series.
TEST(PairSearch, TiesBreakTowardSmallerR1ThenR2) {
    PairQuery q = Query(2.5, ESeries::E6);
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
        double vout;
        ESeries series;
        double iadj;
        std::size_t count;
    };
    const Setup setups[] = {{5, ESeries::E24, 0, 5},        {3.3, ESeries::E96, 50e-6, 12},
                            {12, ESeries::E12, 0, 30},      {1.3, ESeries::E48, 0, 7},
                            {24, ESeries::E192, 100e-6, 3}, {9, ESeries::E6, 0, 40}};
    for (const Setup& s : setups) {
        PairQuery q = Query(s.vout, s.series);
        q.iadj = s.iadj;
        q.count = s.count;
        const auto r1s = ostrevo::SeriesValuesBetween(s.series, q.r1Low, q.r1High);
        const auto r2s = ostrevo::SeriesValuesBetween(s.series, ostrevo::kR2Low, ostrevo::kR2High);
        std::vector<std::tuple<double, double, double>> all; // |error|, R1, R2
        for (const DecimalValue& r1 : r1s) {
            for (const DecimalValue& r2 : r2s) {
                const double vout = q.vref * (1 + ostrevo::Ratio(r2, r1)) + q.iadj * Ohms(r2);
                all.emplace_back(std::fabs(vout - q.vout), Ohms(r1), Ohms(r2));
            }
        }
        std::sort(all.begin(), all.end());
        const std::vector<PairResult> rows = FindPairs(q);
        ASSERT_EQ(rows.size(), s.count) << s.vout;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(std::fabs(rows[i].errorV), std::get<0>(all[i])) << s.vout << " row " << i;
            EXPECT_EQ(Ohms(rows[i].r1), std::get<1>(all[i])) << s.vout << " row " << i;
            EXPECT_EQ(Ohms(rows[i].r2), std::get<2>(all[i])) << s.vout << " row " << i;
        }
    }
}

TEST(PairSearch, FewerPairsThanAskedForReturnsThemAll) {
    PairQuery q = Query(5, ESeries::E6);
    q.r1 = DecimalValue{1, 2};
    q.count = 1000;
    // One R1 and the 6 * 7 + 1 R2 values of E6.
    EXPECT_EQ(FindPairs(q).size(), 43U);
}

struct FaultCase {
    const char* name;
    PairQuery query;
    PairQueryFault fault;
};

PairQuery With(void (*change)(PairQuery&)) {
    PairQuery q = Query(5, ESeries::E24);
    change(q);
    return q;
}

TEST(PairSearch, RefusesQueriesItCannotAnswer) {
    const FaultCase cases[] = {
        {"defaults", With([](PairQuery&) {}), PairQueryFault::none},
        {"vout zero", With([](PairQuery& q) { q.vout = 0; }), PairQueryFault::voutNotPositive},
        {"vout negative", With([](PairQuery& q) { q.vout = -5; }), PairQueryFault::voutNotPositive},
        {"vout = vref", With([](PairQuery& q) { q.vout = 1.25; }),
         PairQueryFault::voutNotAboveVref},
        {"vout below vref", With([](PairQuery& q) { q.vout = 1.2; }),
         PairQueryFault::voutNotAboveVref},
        {"vref zero", With([](PairQuery& q) { q.vref = 0; }), PairQueryFault::vrefNotPositive},
        {"vref NaN", With([](PairQuery& q) { q.vref = std::nan(""); }),
         PairQueryFault::vrefNotPositive},
        {"iadj negative", With([](PairQuery& q) { q.iadj = -1e-6; }), PairQueryFault::iadjNegative},
        {"tolerance 20", With([](PairQuery& q) { q.tolerancePercent = 20; }), PairQueryFault::none},
        {"tolerance 0", With([](PairQuery& q) { q.tolerancePercent = 0; }), PairQueryFault::none},
        {"tolerance 20.5", With([](PairQuery& q) { q.tolerancePercent = 20.5; }),
         PairQueryFault::toleranceOutOfRange},
        {"tolerance negative", With([](PairQuery& q) { q.tolerancePercent = -1; }),
         PairQueryFault::toleranceOutOfRange},
        {"count zero", With([](PairQuery& q) { q.count = 0; }), PairQueryFault::countOutOfRange},
        {"count 1001", With([](PairQuery& q) { q.count = 1001; }), PairQueryFault::countOutOfRange},
        {"r1 zero", With([](PairQuery& q) {
             q.r1 = DecimalValue{0, 0};
         }),
         PairQueryFault::r1NotPositive},
        {"r1 negative", With([](PairQuery& q) {
             q.r1 = DecimalValue{-24, 1};
         }),
         PairQueryFault::r1NotPositive},
        {"range from zero", With([](PairQuery& q) {
             q.r1Low = {0, 0};
         }),
         PairQueryFault::r1RangeNotPositive},
        {"range reversed", With([](PairQuery& q) { std::swap(q.r1Low, q.r1High); }),
         PairQueryFault::emptyR1Range},
        {"no series value", With([](PairQuery& q) {
             q.r1Low = {101, 0};
             q.r1High = {109, 0};
         }),
         PairQueryFault::emptyR1Range},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(ostrevo::CheckPairQuery(c.query), c.fault) << c.name;
        if (c.fault != PairQueryFault::none) {
            EXPECT_THROW(FindPairs(c.query), std::invalid_argument) << c.name;
        }
    }
}

} // namespace

/*
 * Tests for the preferred-number series: their tables of significands, lookup by name, listing the
 * values in a range, and finding the neighbours of an arbitrary value. Table checks compare raw
 * integers, while the range and neighbour checks work on decimal values written as {significand,
 * exponent}, so {47, 2} is 4700. Such values mostly go through Compare, because one number has
 * several spellings: {1, 1} and {10, 0} are both ten. The neighbour cases are rows of data fed to
 * a single parameterised test body.
 */
#include "series/preferred_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::FindSeriesNeighbours;
using ostrevo::SeriesByName;
using ostrevo::SeriesSignificands;
using ostrevo::SeriesValuesBetween;

// The significand must have the digits its table uses: 47 in the two-digit E6 table, but 920 in
// the three-digit E192 table.
bool Contains(ESeries series, int significand) {
    const auto s = SeriesSignificands(series);
    return std::find(s.begin(), s.end(), significand) != s.end();
}

TEST(PreferredSeries, TablesHaveTheirLengthAndAscend) {
    const std::pair<ESeries, std::size_t> lengths[] = {
        {ESeries::E1, 1},   {ESeries::E3, 3},   {ESeries::E6, 6},   {ESeries::E12, 12},
        {ESeries::E24, 24}, {ESeries::E48, 48}, {ESeries::E96, 96}, {ESeries::E192, 192},
    };
    for (const auto& [series, length] : lengths) {
        const auto s = SeriesSignificands(series);
        EXPECT_EQ(s.size(), length);
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
        // is_sorted accepts equal neighbours, so this search for an adjacent equal pair is what
        // makes the order strictly ascending.
        EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
    }
}

// Each series is every other value of the next finer one.
TEST(PreferredSeries, CoarseSeriesAreEveryOtherFineValue) {
    // E1 to E3 is absent because the length triples, and E24 to E48 because the values part: 47 is
    // in E24, while E48 goes from 464 to 487.
    const std::pair<ESeries, ESeries> pairs[] = {{ESeries::E3, ESeries::E6},
                                                 {ESeries::E6, ESeries::E12},
                                                 {ESeries::E12, ESeries::E24},
                                                 {ESeries::E48, ESeries::E96},
                                                 {ESeries::E96, ESeries::E192}};
    for (const auto& [coarse, fine] : pairs) {
        const auto c = SeriesSignificands(coarse);
        const auto f = SeriesSignificands(fine);
        for (std::size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i], f[2 * i]) << i;
        }
    }
}

// Where the published tables leave the rounded formula.
TEST(PreferredSeries, PublishedValuesNotTheFormula) {
    for (const int v : {27, 30, 33, 36, 39, 43, 47, 82}) {
        EXPECT_TRUE(Contains(ESeries::E24, v)) << v;
    }
    // These are the rounded powers that the values above replace, position by position: 10^(10/24)
    // is about 2.61, giving 26 where the table has 27.
    for (const int v : {26, 29, 32, 35, 38, 42, 46, 83}) {
        EXPECT_FALSE(Contains(ESeries::E24, v)) << v;
    }
    EXPECT_TRUE(Contains(ESeries::E192, 920));
    EXPECT_FALSE(Contains(ESeries::E192, 919));
    for (const int v : {33, 47}) {
        EXPECT_TRUE(Contains(ESeries::E6, v));
    }
    EXPECT_TRUE(Contains(ESeries::E12, 82));
}

TEST(PreferredSeries, ByName) {
    EXPECT_EQ(SeriesByName("E24"), ESeries::E24);
    EXPECT_EQ(SeriesByName("e192"), ESeries::E192);
    EXPECT_EQ(SeriesByName("E6"), ESeries::E6);
    EXPECT_EQ(SeriesByName("E3"), ESeries::E3);
    EXPECT_EQ(SeriesByName("e1"), ESeries::E1);
    // The whole name must match, so prefixes, leading zeros, trailing characters and a missing E
    // all give no value.
    for (const char* name : {"", "E", "E2", "E01", "E24 ", "24", "E0192", "X24", "E1920"}) {
        EXPECT_FALSE(SeriesByName(name).has_value()) << name;
    }
}

TEST(PreferredSeries, ValuesBetweenIncludeBothEnds) {
    const auto r1 = SeriesValuesBetween(ESeries::E24, {1, 2}, {36, 1});
    // ASSERT stops the test here on a wrong count, before front() and back() could touch an empty
    // result.
    ASSERT_EQ(r1.size(), 14U); // 100 110 120 130 150 160 180 200 220 240 270 300 330 360
    EXPECT_EQ(ostrevo::Compare(r1.front(), {100, 0}), 0);
    EXPECT_EQ(ostrevo::Compare(r1.back(), {360, 0}), 0);
    // Seven decades of E192 and the 10 MOhm that closes them.
    const auto r2 = SeriesValuesBetween(ESeries::E192, {1, 0}, {1, 7});
    EXPECT_EQ(r2.size(), 7U * 192 + 1);
    EXPECT_TRUE(std::is_sorted(r2.begin(), r2.end(), [](DecimalValue a, DecimalValue b) {
        return ostrevo::Compare(a, b) < 0;
    }));
    // The range falls in the gap between 100 and 150; the next one has its bounds reversed, which
    // also yields an empty result.
    EXPECT_TRUE(SeriesValuesBetween(ESeries::E6, {101, 0}, {149, 0}).empty());
    EXPECT_TRUE(SeriesValuesBetween(ESeries::E6, {200, 0}, {100, 0}).empty());
    const auto e3 = SeriesValuesBetween(ESeries::E3, {1, 0}, {1, 2});
    ASSERT_EQ(e3.size(), 7U); // 1 2.2 4.7 10 22 47 100
    EXPECT_EQ(ostrevo::Compare(e3[5], {47, 0}), 0);
    EXPECT_EQ(SeriesValuesBetween(ESeries::E1, {2, 0}, {1, 3}).size(), 3U); // 10 100 1k
    const auto tiny = SeriesValuesBetween(ESeries::E12, {1, -12}, {15, -13});
    ASSERT_EQ(tiny.size(), 3U); // 1.0p 1.2p 1.5p
    // The fields are checked directly here, since Compare would also accept 120e-14 for 1.2p.
    EXPECT_EQ(tiny[1].significand, 12);
    EXPECT_EQ(tiny[1].exponent, -13);
}

struct NeighbourCase {
    ESeries series;
    DecimalValue value;
    DecimalValue below;
    DecimalValue above;
    // False on a tie and when the value is itself in the series, where below and above both equal
    // it.
    bool aboveIsNearer;
};

class SeriesNeighbours : public testing::TestWithParam<NeighbourCase> {};

TEST_P(SeriesNeighbours, BelowAboveAndNearer) {
    const NeighbourCase& c = GetParam();
    const auto n = FindSeriesNeighbours(c.series, c.value);
    EXPECT_EQ(ostrevo::Compare(n.below, c.below), 0)
        << n.below.significand << "e" << n.below.exponent;
    EXPECT_EQ(ostrevo::Compare(n.above, c.above), 0)
        << n.above.significand << "e" << n.above.exponent;
    EXPECT_EQ(n.aboveIsNearer, c.aboveIsNearer);
}

// Distance is linear, not by ratio: between 10 and 100 the midpoint is 55, so 55 ties and stays
// with the lower value while 56 goes up. The eighteen-digit rows leave less than a factor of ten
// below the signed 64-bit limit, so they exercise scaling near overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, SeriesNeighbours,
    testing::Values(NeighbourCase{ESeries::E96, {47, 2}, {464, 1}, {475, 1}, true}, // 4k7
                    NeighbourCase{ESeries::E24, {47, 2}, {47, 2}, {47, 2}, false},  // standard
                    NeighbourCase{ESeries::E24, {96, -1}, {91, -1}, {1, 1}, true},  // past 9.1: 10
                    NeighbourCase{ESeries::E24, {990, 0}, {910, 0}, {1, 3}, true},  // 990 -> 1000
                    NeighbourCase{ESeries::E6, {125, -1}, {10, 0}, {15, 0}, false}, // tie -> lower
                    NeighbourCase{ESeries::E192, {9195, -1}, {909, 0}, {920, 0}, true}, // 919.5
                    NeighbourCase{ESeries::E12, {1, 0}, {1, 0}, {1, 0}, false},
                    NeighbourCase{ESeries::E24, {123456789012345678, -9}, {12, 7}, {13, 7}, false},
                    NeighbourCase{ESeries::E192, {999999999999999999, 0}, {988, 15}, {1, 18}, true},
                    NeighbourCase{ESeries::E48, {47, -9}, {464, -10}, {487, -10}, false},
                    // E3 past its last value, 4.7, and E1's one value a decade
                    NeighbourCase{ESeries::E3, {8, 3}, {47, 2}, {1, 4}, true},
                    NeighbourCase{ESeries::E3, {3, 0}, {22, -1}, {47, -1}, false},
                    NeighbourCase{ESeries::E1, {55, 0}, {1, 1}, {1, 2}, false},
                    NeighbourCase{ESeries::E1, {56, 0}, {1, 1}, {1, 2}, true}));

} // namespace

/*
 * Tests the divider search when a leg may be one resistor or two in series or parallel. FindPairs
 * is held against the exhaustive FindPairsByTryingAll, row for row, and against corner values
 * recomputed here from the divider formula. Rows are compared as text built from their legs, so a
 * different choice among equal errors shows up as a failure. The other tests fix the ranking of
 * exact hits and the use of a stock list.
 */
#include "series/pair_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using ostrevo::DecimalRange;
using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::FindPairs;
using ostrevo::FindPairsByTryingAll;
using ostrevo::Leg;
using ostrevo::LegKind;
using ostrevo::PairQuery;
using ostrevo::PairResult;
using ostrevo::ToDouble;
using ostrevo::Topology;

// std::to_string writes six decimals, so 100 and 300 Ohm read "100.000000 / 300.000000", the form
// one test below expects literally.
std::string LegText(const Leg& leg) {
    const char* sign = leg.kind == LegKind::Series ? " + " : " | ";
    std::string text = std::to_string(ToDouble(leg.first));
    if (leg.kind != LegKind::Single) {
        text += sign + std::to_string(ToDouble(leg.second));
    }
    return text;
}

// A row as its two legs, to compare searches row for row and tie for tie.
std::vector<std::string> Legs(const std::vector<PairResult>& rows) {
    std::vector<std::string> legs;
    for (const PairResult& row : rows) {
        legs.push_back(LegText(row.r1Leg) + " / " + LegText(row.r2Leg));
    }
    return legs;
}

DecimalValue Negated(DecimalValue v) {
    return {-v.significand, v.exponent};
}

struct LegSetup {
    const char* name;
    Topology topology;
    DecimalValue vout;
    DecimalValue vref;
    ESeries series;
    // Resistors in the whole divider, both legs together: with 3, a single R1 leaves up to two for
    // R2.
    int parts;
    // When set, R1 is fixed and the r1Low and r1High of the setup are not used.
    std::optional<DecimalValue> r1;
    DecimalValue r1Low;
    DecimalValue r1High;
    DecimalValue iadj;
    std::optional<DecimalValue> minCurrent;
    std::size_t count;
};

// The sweep against trying every leg with every leg, decided exactly: the
// exact dividers of the coarse series tie often, in error and in value.
TEST(LegSearch, AgreesWithTryingEveryLegRowForRow) {
    const Topology R1 = Topology::AcrossR1;
    const Topology R2 = Topology::AcrossR2;
    const LegSetup setups[] = {
        {"E24 fixed R1", R1, {5, 0}, {125, -2}, ESeries::E24, 3, {{24, 1}}, {}, {}, {}, {}, 20},
        {"E6 range, three", R1, {5, 0}, {125, -2}, ESeries::E6, 3, {}, {1, 2}, {36, 1}, {}, {}, 40},
        {"E6 range, four", R1, {5, 0}, {125, -2}, ESeries::E6, 4, {}, {1, 2}, {36, 1}, {}, {}, 40},
        {"E3 wide, four", R1, {12, 0}, {125, -2}, ESeries::E3, 4, {}, {1, 0}, {1, 5}, {}, {}, 60},
        {"E12 with Iadj",
         R1,
         {9, 0},
         {125, -2},
         ESeries::E12,
         4,
         {},
         {1, 2},
         {1, 3},
         {50, -6},
         {},
         25},
        {"E12 min current",
         R1,
         {33, -1},
         {125, -2},
         ESeries::E12,
         4,
         {},
         {1, 1},
         {1, 4},
         {},
         {{5, -3}},
         25},
        {"feedback E6", R2, {33, -1}, {8, -1}, ESeries::E6, 4, {}, {1, 3}, {1, 5}, {}, {}, 30},
        {"feedback fixed R1",
         R2,
         {5, 0},
         {6, -1},
         ESeries::E12,
         3,
         {{1, 4}},
         {},
         {},
         {1, -8},
         {},
         30},
        {"shunt min current",
         R2,
         {12, 0},
         {2495, -3},
         ESeries::E6,
         4,
         {},
         {1, 3},
         {1, 5},
         {2, -6},
         {{4, -4}},
         30},
        {"one row", R1, {5, 0}, {125, -2}, ESeries::E3, 3, {{1, 2}}, {}, {}, {}, {}, 1},
    };
    for (const LegSetup& s : setups) {
        PairQuery q;
        q.topology = s.topology;
        q.vout = s.vout;
        q.vref = s.vref;
        q.series = s.series;
        q.parts = s.parts;
        q.r1 = s.r1;
        // With a fixed R1 the query keeps its default range, rather than the zeros left in the
        // setup.
        if (!s.r1) {
            q.r1Low = s.r1Low;
            q.r1High = s.r1High;
        }
        q.iadj = s.iadj;
        q.minCurrent = s.minCurrent;
        // Vref -2 % to +2 %, kept in exact decimals: 125e-2 becomes 12250e-4 to 12750e-4, that is
        // 1.225 to 1.275 V.
        q.vrefRange = DecimalRange{{s.vref.significand * 98, s.vref.exponent - 2},
                                   {s.vref.significand * 102, s.vref.exponent - 2}};
        q.count = s.count;
        const std::vector<PairResult> rows = FindPairs(q);
        const std::vector<PairResult> all = FindPairsByTryingAll(q);
        // A full list means the cut at count is tested too, including where it falls among ties.
        // It also keeps front() below valid.
        ASSERT_EQ(rows.size(), s.count) << s.name;
        EXPECT_EQ(Legs(rows), Legs(all)) << s.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Exact equality is meant: both searches must report the same double for the same
            // legs.
            EXPECT_EQ(rows[i].errorV, all[i].errorV) << s.name << " row " << i;
            EXPECT_EQ(rows[i].voutMin, all[i].voutMin) << s.name << " row " << i;
            if (i > 0) {
                EXPECT_LE(std::fabs(rows[i - 1].errorV), std::fabs(rows[i].errorV)) << s.name;
            }
        }
        // A negative regulator's rows are the positive one's mirrored.
        PairQuery negative = q;
        negative.vout = Negated(q.vout);
        negative.vref = Negated(q.vref);
        // Negating swaps the ends: 1.225 to 1.275 V becomes -1.275 to -1.225 V, and low must stay
        // the lower one.
        negative.vrefRange = DecimalRange{Negated(q.vrefRange->high), Negated(q.vrefRange->low)};
        const std::vector<PairResult> mirrored = FindPairs(negative);
        ASSERT_EQ(Legs(mirrored), Legs(rows)) << s.name;
        EXPECT_EQ(mirrored.front().voutMin, -rows.front().voutMax) << s.name;
    }
}

// Every row of three parts beats the best single pair, 750 Ohm over 240 Ohm
// at +156.25 mV, and the exact single pair of 100 and 300 Ohm stays first
// among the many exact dividers of four parts.
TEST(LegSearch, CombinationsBeatTheBestPairButNeverHideAnExactOne) {
    PairQuery q;
    q.vout = {5, 0};
    q.r1 = DecimalValue{240, 0};
    q.count = 1;
    // The default number of parts gives a plain pair: 1.25 * (1 + 750 / 240) = 5.15625 V.
    const PairResult bestPair = FindPairs(q).at(0);
    EXPECT_EQ(ToDouble(bestPair.r2), 750.0);
    EXPECT_EQ(bestPair.errorV, 0.15625);
    q.parts = 3;
    q.count = 10;
    for (const PairResult& row : FindPairs(q)) {
        EXPECT_LT(std::fabs(row.errorV), bestPair.errorV) << LegText(row.r2Leg);
        // A fixed R1 is one resistor, so the third part can go to R2 alone.
        EXPECT_EQ(row.r1Leg.kind, LegKind::Single);
    }
    // 240 with 470 + 240 ... or 360 + 360: 720 Ohm is 5 V exactly.
    const PairResult first = FindPairs(q).at(0);
    EXPECT_EQ(first.errorV, 0.0);
    EXPECT_EQ(first.r2Ohms, 720.0);

    PairQuery exact;
    exact.vout = {5, 0};
    exact.r1 = DecimalValue{100, 0};
    exact.parts = 4;
    exact.count = 5;
    const std::vector<PairResult> rows = FindPairs(exact);
    // Among equal errors the row with fewer parts comes first, so the plain pair leads although
    // combinations hit 5 V as well.
    EXPECT_EQ(Legs(rows).front(), "100.000000 / 300.000000");
    for (const PairResult& row : rows) {
        EXPECT_EQ(row.errorV, 0.0);
    }
    EXPECT_EQ(rows[1].r2Leg.kind, LegKind::Series); // 150 + 150, the same value, one part more
}

// The worst case of a row puts every resistor of a leg at the same end: no
// corner of the three resistors, Vref and Iadj lies outside it, and the two
// extremes are corners.
TEST(LegSearch, WorstCaseCoversEveryCornerOfEveryResistor) {
    PairQuery q;
    q.vout = {5, 0};
    q.r1 = DecimalValue{240, 0};
    q.iadj = {50, -6};
    q.vrefRange = DecimalRange{{12, -1}, {13, -1}};
    q.iadjRange = DecimalRange{{0, 0}, {100, -6}};
    q.tolerancePercent = {5, 0};
    q.parts = 3;
    q.count = 20;
    // Corners are enough because the output moves one way with each input: up with Vref, Iadj and
    // either resistor of R2, down with R1. For 360 + 360 over 240 Ohm the highest is 1.3 * (1 +
    // 756 / 228) + 100e-6 * 756 = 5.6861 V and the lowest 1.2 * (1 + 684 / 252) = 4.4571 V.
    for (const PairResult& row : FindPairs(q)) {
        const Leg& leg = row.r2Leg;
        const double r1 = ToDouble(row.r1);
        const double a = ToDouble(leg.first);
        const double b = ToDouble(leg.second);
        double lowest = INFINITY;
        double highest = -INFINITY;
        // Five inputs with two ends each make 32 corners. Bit 0 is R1, bits 1 and 2 the resistors
        // of the R2 leg, bit 3 Vref and bit 4 Iadj. For a single resistor bit 2 has no effect and
        // the corners merely repeat.
        for (int corner = 0; corner < 32; ++corner) {
            const auto end = [&](int bit) {
                return (corner >> bit & 1) != 0 ? 1.05 : 0.95;
            };
            const double vref = (corner >> 3 & 1) != 0 ? 1.3 : 1.2;
            const double iadj = (corner >> 4 & 1) != 0 ? 100e-6 : 0;
            const double x = a * end(1);
            const double y = b * end(2);
            // The tolerance goes on each resistor before they are combined, so corners with one
            // high and one low are covered too.
            const double r2 = leg.kind == LegKind::Single   ? x
                              : leg.kind == LegKind::Series ? x + y
                                                            : x * y / (x + y);
            const double vout = vref * (1 + r2 / (r1 * end(0))) + iadj * r2;
            lowest = std::min(lowest, vout);
            highest = std::max(highest, vout);
        }
        // The check works in doubles and rounds at several steps, so it allows 1e-12 V where other
        // tests ask for equality.
        EXPECT_NEAR(row.voutMin, lowest, 1e-12) << LegText(leg);
        EXPECT_NEAR(row.voutMax, highest, 1e-12) << LegText(leg);
    }
}

// A stock of values replaces the series, in every resistor of every leg.
TEST(LegSearch, AStockListIsEveryResistorsChoice) {
    const std::vector<DecimalValue> stock = {{1, 2},  {22, 1}, {24, 1}, {33, 1}, {47, 1},
                                             {68, 1}, {1, 3},  {22, 2}, {47, 2}, {1, 4}};
    PairQuery q;
    q.vout = {5, 0};
    q.stock = stock;
    q.r1Low = {1, 2};
    q.r1High = {1, 4};
    q.count = 30;
    // Compare goes by value, so 1e2 in the stock matches a leg that holds 100e0.
    const auto inStock = [&](DecimalValue v) {
        return std::any_of(stock.begin(), stock.end(),
                           [&](DecimalValue s) { return ostrevo::Compare(s, v) == 0; });
    };
    for (const int parts : {2, 3, 4}) {
        // The same query is reused, with just the number of parts growing. At 2 both legs are
        // single, which makes the plain pair search go through the stock as well.
        q.parts = parts;
        const std::vector<PairResult> rows = FindPairs(q);
        ASSERT_EQ(rows.size(), q.count);
        EXPECT_EQ(Legs(rows), Legs(FindPairsByTryingAll(q))) << parts;
        for (const PairResult& row : rows) {
            for (const Leg& leg : {row.r1Leg, row.r2Leg}) {
                EXPECT_TRUE(inStock(leg.first)) << LegText(leg);
                // The second resistor has a meaning only in a combined leg, so a single one is
                // excused.
                EXPECT_TRUE(leg.kind == LegKind::Single || inStock(leg.second)) << LegText(leg);
                // The other leg needs at least one resistor, which leaves parts - 1 for this one.
                EXPECT_LE(leg.parts(), parts - 1);
            }
        }
    }
}

} // namespace

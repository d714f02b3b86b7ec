/*
 * Checks the pair search end to end: a query goes into DesignPairs, which returns either a
 * PairDesign with its rows or a Refusal, and the tests compare the figures of whichever came back.
 * Query builds the input, while Answer and RefusalFor unwrap the outcome and record a failure if
 * it is the other kind. Rows are held against a search that tries every pair, and the extremes,
 * refusals and current shortfalls against figures worked out by hand. DesignNearest, which looks
 * up the neighbours of a single value, is checked last.
 */
#include "design/pair_design.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace {

using ostrevo::Compare;
using ostrevo::DecimalRange;
using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::PairQuery;
using ostrevo::PairResult;
using ostrevo::design::Corner;
using ostrevo::design::DesignNearest;
using ostrevo::design::DesignPairs;
using ostrevo::design::Field;
using ostrevo::design::NearestDesign;
using ostrevo::design::PairDesign;
using ostrevo::design::PairDesignQuery;
using ostrevo::design::PairRow;
using ostrevo::design::Refusal;
using ostrevo::design::RefusalKind;
using ostrevo::design::Side;

// A DecimalValue is a significand and a power of ten: {125, -2} is 1.25 and {47, 2} is 4700.
bool Same(DecimalValue a, DecimalValue b) {
    return Compare(a, b) == 0;
}

// Fields not set here keep their defaults, and the expected figures below depend on them: Vref
// 1.25 V, Iadj 0, tolerance 1 % and R1 from 100 to 360 ohms.
PairDesignQuery Query(DecimalValue vout, ESeries series, std::size_t count) {
    PairDesignQuery q;
    q.search.vout = vout;
    q.search.series = series;
    q.search.count = count;
    return q;
}

// ADD_FAILURE does not stop the test, so after a refusal the caller goes on with a
// default-constructed design; check the row count with ASSERT before indexing.
PairDesign Answer(const PairDesignQuery& q) {
    auto outcome = DesignPairs(q);
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        ADD_FAILURE() << "refused, kind " << static_cast<int>(refusal->kind);
        return {};
    }
    return std::get<PairDesign>(std::move(outcome));
}

Refusal RefusalFor(const PairDesignQuery& q) {
    auto outcome = DesignPairs(q);
    if (!std::holds_alternative<Refusal>(outcome)) {
        ADD_FAILURE() << "answered";
        return {};
    }
    return std::get<Refusal>(std::move(outcome));
}

// The rows are the search's, figure for figure, in the order of trying
// every pair, ties included.
TEST(PairDesign, RowsAreTheExhaustiveSearchsRowForRow) {
    PairDesignQuery ties = Query({10, 0}, ESeries::E24, 12); // equal errors of both signs
    PairDesignQuery spread = Query({12, 0}, ESeries::E48, 20);
    // The typical 50 uA lies inside the 20 to 120 uA range set below, so that spread needs no
    // widening.
    spread.search.iadj = {50, -6};
    spread.search.vrefRange = DecimalRange{{1225, -3}, {127, -2}};
    spread.search.iadjRange = DecimalRange{{20, -6}, {120, -6}};
    spread.search.minCurrent = DecimalValue{35, -4};
    PairDesignQuery fixed = Query({33, -1}, ESeries::E12, 6);
    // 0.47 ohm lies far outside the default R1 range, so this query also covers a fixed R1 that
    // the range does not hold.
    fixed.search.r1 = DecimalValue{47, -2};
    for (const PairDesignQuery& q : {ties, spread, fixed}) {
        const PairDesign design = Answer(q);
        const std::vector<PairResult> all = ostrevo::FindPairsByTryingAll(q.search);
        // Fatal on purpose: the loop indexes design.rows by positions in the other list.
        ASSERT_EQ(design.rows.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PairRow& row = design.rows[i];
            EXPECT_TRUE(Same(row.r1, all[i].r1) && Same(row.r2, all[i].r2)) << i;
            // The doubles are compared exactly, so both searches must round alike; reordering the
            // arithmetic in one of them can fail this.
            EXPECT_EQ(row.vout, all[i].vout) << i;
            EXPECT_EQ(row.errorV, all[i].errorV) << i;
            EXPECT_EQ(row.errorPercent, all[i].errorPct) << i;
            EXPECT_EQ(row.currentR1, all[i].iR1) << i;
            EXPECT_EQ(row.lowest.vout, all[i].voutMin) << i;
            EXPECT_EQ(row.highest.vout, all[i].voutMax) << i;
        }
    }
}

// The label tells the calls apart, since a failure is reported at a line inside this helper.
void ExpectCorner(const Corner& c, Side r1, Side r2, Side vref, Side iadj, const char* what) {
    EXPECT_EQ(c.r1, r1) << what;
    EXPECT_EQ(c.r2, r2) << what;
    EXPECT_EQ(c.vref, vref) << what;
    EXPECT_EQ(c.iadj, iadj) << what;
}

// Vout falls with R1 and rises with R2, Vref and Iadj: the lowest output
// has R1 at +tolerance and the rest at their low ends, the highest the
// opposite; a quantity without a spread stays typical.
TEST(PairDesign, ExtremesSayWhichCornerGivesThem) {
    using enum Side;
    PairDesignQuery q = Query({5, 0}, ESeries::E96, 1);
    q.search.r1 = DecimalValue{240, 0};
    PairDesign d = Answer(q);
    ASSERT_EQ(d.rows.size(), 1U);
    ExpectCorner(d.rows[0].lowest.corner, High, Low, Typical, Typical, "tolerance only, lowest");
    ExpectCorner(d.rows[0].highest.corner, Low, High, Typical, Typical, "tolerance only, highest");
    EXPECT_LT(d.rows[0].lowest.vout, d.rows[0].vout);
    EXPECT_GT(d.rows[0].highest.vout, d.rows[0].vout);

    q.search.vrefRange = DecimalRange{{12, -1}, {13, -1}};
    q.search.iadjRange = DecimalRange{{50, -6}, {100, -6}};
    d = Answer(q);
    ExpectCorner(d.rows[0].lowest.corner, High, Low, Low, Low, "spread, lowest");
    ExpectCorner(d.rows[0].highest.corner, Low, High, High, High, "spread, highest");
    // The spread is widened to hold the typical Iadj of 0.
    EXPECT_TRUE(Same(d.iadjSpread.low, {0, 0}) && Same(d.iadjSpread.high, {100, -6}));
    EXPECT_TRUE(Same(d.vrefSpread.low, {12, -1}) && Same(d.vrefSpread.high, {13, -1}));
    // R2 is 715 ohms, so the corner has R2 = 722.15 and R1 = 237.6: 1.3 * (1 + 722.15 / 237.6) +
    // 100 uA * 722.15 = 5.2511574 + 0.072215.
    EXPECT_NEAR(d.rows[0].highest.vout, 5.3233724, 1e-7);

    // All three sources of spread must go, or some side of the corner would still be High or Low.
    q.search.tolerancePercent = {0, 0};
    q.search.vrefRange.reset();
    q.search.iadjRange.reset();
    d = Answer(q);
    ExpectCorner(d.rows[0].lowest.corner, Typical, Typical, Typical, Typical, "no spread");
    EXPECT_EQ(d.rows[0].lowest.vout, d.rows[0].vout);
    EXPECT_EQ(d.rows[0].highest.vout, d.rows[0].vout);
}

// The refusals of the query as a whole carry the values their sentence
// names.
TEST(PairDesign, RefusalsOfTheQueryCarryWhatTheyName) {
    // Equality is enough for a refusal: 1.25 V is exactly the default Vref.
    PairDesignQuery q = Query({125, -2}, ESeries::E24, 5);
    Refusal r = RefusalFor(q);
    EXPECT_EQ(r.kind, RefusalKind::VoutNotAboveVref);
    EXPECT_EQ(r.field, Field::Vout);
    EXPECT_TRUE(Same(r.value, {125, -2}) && Same(r.high, {125, -2}));

    q = Query({5, 0}, ESeries::E24, 5);
    // E24 steps from 100 straight to 110, so nothing in the series falls between 101 and 109.
    q.search.r1Low = {101, 0};
    q.search.r1High = {109, 0};
    r = RefusalFor(q);
    EXPECT_EQ(r.kind, RefusalKind::EmptyR1Range);
    EXPECT_EQ(r.field, Field::R1Range);
    EXPECT_TRUE(Same(r.low, {101, 0}) && Same(r.high, {109, 0}));

    // Typed by a program rather than read: beyond the limits of the search.
    q = Query({2, 6}, ESeries::E24, 5);
    r = RefusalFor(q);
    EXPECT_EQ(r.kind, RefusalKind::OutsideLimits);
    // The 2 MV asked for exceeds the upper limit of 1 MV; the lower limit equals the step, 1 nV.
    EXPECT_TRUE(Same(r.low, {1, -9}) && Same(r.high, {1, 6}));
    ASSERT_TRUE(r.step.has_value());
    EXPECT_TRUE(Same(*r.step, {1, -9}));

    q = Query({5, 0}, ESeries::E24, 0);
    r = RefusalFor(q);
    EXPECT_EQ(r.kind, RefusalKind::CountOutside);
    EXPECT_TRUE(Same(r.high, {1000, 0}));
}

TEST(PairDesign, AnUnmetMinimumCurrentSaysWhatWouldDo) {
    PairDesignQuery q = Query({5, 0}, ESeries::E24, 5);
    q.search.minCurrent = DecimalValue{5, -3};
    q.search.r1 = DecimalValue{270, 0};
    Refusal r = RefusalFor(q);
    ASSERT_EQ(r.kind, RefusalKind::MinCurrentUnmet);
    ASSERT_TRUE(r.shortfall.has_value());
    ASSERT_TRUE(r.shortfall->fixedR1.has_value());
    EXPECT_TRUE(Same(*r.shortfall->fixedR1, {270, 0}));
    // The current is judged with R1 at +1 %: 1.25 / 272.7 is about 4.58 mA, short of the 5 mA
    // required.
    EXPECT_NEAR(r.shortfall->fixedR1Current, 1.25 / (270 * 1.01), 1e-15);
    ASSERT_TRUE(r.shortfall->largestR1.has_value());
    // 1.25 / (5 mA * 1.01) is 247.52 ohms, given as 247.5; rounding up instead could miss the
    // minimum current.
    EXPECT_TRUE(Same(*r.shortfall->largestR1, {2475, -1}));

    // 1 mV over 1 kA is under a milliohm: no R1 that can be given would do.
    q.search.r1.reset();
    q.search.vref = {1, -3};
    q.search.minCurrent = DecimalValue{1, 3};
    r = RefusalFor(q);
    ASSERT_TRUE(r.shortfall.has_value());
    EXPECT_FALSE(r.shortfall->fixedR1.has_value());
    EXPECT_FALSE(r.shortfall->largestR1.has_value());
    EXPECT_TRUE(Same(r.shortfall->r1Low, {100, 0}) && Same(r.shortfall->r1High, {360, 0}));
    EXPECT_TRUE(Same(r.shortfall->r1Min, {1, -3}) && Same(r.shortfall->r1Max, {1, 9}));
}

TEST(PairDesign, NearestGivesTheNeighboursAndTheirDeviation) {
    const auto outcome = DesignNearest({{47, 2}, ESeries::E96});
    ASSERT_TRUE(std::holds_alternative<NearestDesign>(outcome));
    const NearestDesign& n = std::get<NearestDesign>(outcome);
    // E96 has no 470, so 4.7k falls between 4.64k and 4.75k: 60 ohms below is -1.2766 %, 50 above
    // is +1.0638 %, and the upper one is nearer.
    EXPECT_TRUE(Same(n.below, {464, 1}) && Same(n.above, {475, 1}));
    EXPECT_TRUE(n.aboveIsNearer);
    EXPECT_NEAR(n.belowPercent, -1.2766, 1e-4);
    EXPECT_NEAR(n.abovePercent, 1.0638, 1e-4);
    // Deviations are relative to the wanted value, so zero would leave them undefined.
    const auto zero = DesignNearest({{0, 0}, ESeries::E24});
    ASSERT_TRUE(std::holds_alternative<Refusal>(zero));
    EXPECT_EQ(std::get<Refusal>(zero).kind, RefusalKind::NotPositive);
}

} // namespace

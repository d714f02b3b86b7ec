#include "series/pair_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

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

bool Same(DecimalValue a, DecimalValue b) {
    return ostrevo::Compare(a, b) == 0;
}

std::string LegText(const Leg& leg) {
    std::string text = std::to_string(ToDouble(leg.first));
    if (leg.kind != LegKind::Single) {
        text +=
            (leg.kind == LegKind::Series ? " + " : " | ") + std::to_string(ToDouble(leg.second));
    }
    return text;
}

std::vector<std::string> Legs(const std::vector<PairResult>& rows) {
    std::vector<std::string> legs;
    for (const PairResult& row : rows) {
        legs.push_back(LegText(row.r1Leg) + " / " + LegText(row.r2Leg));
    }
    return legs;
}

// The values of a row's resistors not in the list, ascending, each once:
// worked out from the legs, apart from the search.
std::vector<double> FreshOf(const PairResult& row, const std::vector<DecimalValue>& prefer) {
    std::vector<double> fresh;
    for (const Leg& leg : {row.r1Leg, row.r2Leg}) {
        for (int i = 0; i < leg.parts(); ++i) {
            const DecimalValue v = i == 0 ? leg.first : leg.second;
            if (std::none_of(prefer.begin(), prefer.end(),
                             [&](DecimalValue p) { return Same(p, v); })) {
                fresh.push_back(ToDouble(v));
            }
        }
    }
    std::sort(fresh.begin(), fresh.end());
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    return fresh;
}

std::vector<double> Doubles(const std::vector<DecimalValue>& values) {
    std::vector<double> doubles;
    for (const DecimalValue v : values) {
        doubles.push_back(ToDouble(v));
    }
    return doubles;
}

// The rows hold the preference's order, seen from outside the search: the
// rows within the bound first, by their number of new values and then by
// |error|; the rest by |error|. Near the bound or at equal errors the
// doubles cannot tell; the row-for-row comparison decides those.
void ExpectPreferenceOrder(const PairQuery& q, const std::vector<PairResult>& rows,
                           const std::string& name) {
    const double bound = ToDouble(q.maxError.value_or(q.tolerancePercent));
    const auto within = [&](const PairResult& r) {
        return std::fabs(r.errorPct) <= bound;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PairResult& row = rows[i];
        EXPECT_EQ(Doubles(row.newValues), FreshOf(row, *q.prefer)) << name << " row " << i;
        if (i == 0) {
            continue;
        }
        const PairResult& before = rows[i - 1];
        if (std::fabs(std::fabs(before.errorPct) - bound) < 1e-9 ||
            std::fabs(std::fabs(row.errorPct) - bound) < 1e-9) {
            continue;
        }
        EXPECT_FALSE(within(row) && !within(before)) << name << " row " << i;
        if (within(row) && within(before)) {
            ASSERT_LE(before.newValues.size(), row.newValues.size()) << name << " row " << i;
            if (before.newValues.size() < row.newValues.size()) {
                continue;
            }
        }
        EXPECT_LE(std::fabs(before.errorV), std::fabs(row.errorV) * (1 + 1e-12))
            << name << " row " << i;
    }
}

struct PreferSetup {
    const char* name;
    Topology topology;
    DecimalValue vout;
    DecimalValue vref;
    ESeries series;
    int parts;
    std::optional<DecimalValue> r1;
    DecimalValue r1Low;
    DecimalValue r1High;
    std::optional<DecimalValue> maxError;
    std::vector<DecimalValue> prefer;
    std::size_t count;
};

const PreferSetup Setups[] = {
    {"feedback, two parts",
     Topology::AcrossR2,
     {33, -1},
     {8, -1},
     ESeries::E24,
     2,
     {},
     {1, 3},
     {1, 5},
     {{1, 0}},
     {{1, 3}, {47, 2}, {1, 4}},
     40},
    {"feedback, three parts",
     Topology::AcrossR2,
     {33, -1},
     {8, -1},
     ESeries::E12,
     3,
     {},
     {1, 3},
     {1, 5},
     {{1, 0}},
     {{1, 3}, {47, 2}, {1, 4}},
     40},
    {"adjustable, four parts",
     Topology::AcrossR1,
     {5, 0},
     {125, -2},
     ESeries::E6,
     4,
     {},
     {1, 2},
     {1, 3},
     {{2, 0}},
     {{1, 2}, {22, 1}, {1, 3}},
     60},
    {"fixed R1 not preferred",
     Topology::AcrossR1,
     {12, 0},
     {125, -2},
     ESeries::E12,
     3,
     {{24, 1}},
     {},
     {},
     {{5, -1}},
     {{1, 2}, {33, 2}},
     30},
    // The tolerance's default bound of 1 %; nothing on the board but one value.
    {"one value, default bound",
     Topology::AcrossR1,
     {33, -1},
     {125, -2},
     ESeries::E12,
     3,
     {},
     {1, 2},
     {1, 3},
     {},
     {{27, 1}},
     30},
    // 100 over 300 is exact with one new value; 1k | 1k over 1k5 is exact
    // with none, behind the doubled R1 that an exact pair would otherwise
    // rule out.
    {"exact pair with a new value",
     Topology::AcrossR1,
     {5, 0},
     {125, -2},
     ESeries::E24,
     3,
     {},
     {1, 2},
     {51, 1},
     {},
     {{1, 2}, {1, 3}, {15, 2}},
     3},
    // A bound that no divider reaches but the exact ones.
    {"tight bound",
     Topology::AcrossR1,
     {5, 0},
     {125, -2},
     ESeries::E6,
     4,
     {},
     {1, 2},
     {1, 3},
     {{1, -3}},
     {{15, 1}},
     30},
};

PairQuery QueryOf(const PreferSetup& s) {
    PairQuery q;
    q.topology = s.topology;
    q.vout = s.vout;
    q.vref = s.vref;
    q.series = s.series;
    q.parts = s.parts;
    q.r1 = s.r1;
    if (!s.r1) {
        q.r1Low = s.r1Low;
        q.r1High = s.r1High;
    }
    q.maxError = s.maxError;
    q.prefer = s.prefer;
    q.count = s.count;
    return q;
}

// The search against trying every divider with the preference's order, row
// for row, and the order and the new values checked apart from both.
TEST(PreferredValues, AgreeWithTryingEveryDividerRowForRow) {
    for (const PreferSetup& s : Setups) {
        const PairQuery q = QueryOf(s);
        const std::vector<PairResult> rows = FindPairs(q);
        ASSERT_EQ(rows.size(), s.count) << s.name;
        EXPECT_EQ(Legs(rows), Legs(FindPairsByTryingAll(q))) << s.name;
        ExpectPreferenceOrder(q, rows, s.name);
    }
}

// --count N is the first N rows of the whole order, not the best N by error
// re-sorted: a divider far down by its error but free of new values still
// comes first.
TEST(PreferredValues, EachCountIsTheHeadOfTheWholeOrder) {
    for (const PreferSetup& s : Setups) {
        PairQuery q = QueryOf(s);
        q.count = 200;
        const std::vector<std::string> whole = Legs(FindPairs(q));
        for (const std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{17}}) {
            q.count = count;
            const std::vector<std::string> head(whole.begin(),
                                                whole.begin() + static_cast<std::ptrdiff_t>(count));
            EXPECT_EQ(Legs(FindPairs(q)), head) << s.name << " count " << count;
        }
    }
}

// Everything preferred, the order is the plain one, the two-resistor
// search's included, and no row has a new value; a negative regulator's
// rows mirror the positive one's, new values and all.
TEST(PreferredValues, EveryValuePreferredIsThePlainOrder) {
    for (const PreferSetup& s : Setups) {
        PairQuery plain = QueryOf(s);
        plain.prefer.reset();
        PairQuery all = plain;
        all.prefer = ostrevo::SeriesValuesBetween(s.series, {1, -1}, {1, 9});
        if (s.r1) {
            all.prefer->push_back(*s.r1);
            std::sort(all.prefer->begin(), all.prefer->end(),
                      [](DecimalValue a, DecimalValue b) { return ostrevo::Compare(a, b) < 0; });
        }
        const std::vector<PairResult> rows = FindPairs(all);
        EXPECT_EQ(Legs(rows), Legs(FindPairs(plain))) << s.name;
        for (const PairResult& row : rows) {
            EXPECT_TRUE(row.newValues.empty()) << s.name;
        }
        PairQuery negative = QueryOf(s);
        negative.vout.significand = -negative.vout.significand;
        negative.vref.significand = -negative.vref.significand;
        const std::vector<PairResult> positive = FindPairs(QueryOf(s));
        const std::vector<PairResult> mirrored = FindPairs(negative);
        ASSERT_EQ(Legs(mirrored), Legs(positive)) << s.name;
        for (std::size_t i = 0; i < positive.size(); ++i) {
            EXPECT_EQ(Doubles(mirrored[i].newValues), Doubles(positive[i].newValues)) << s.name;
        }
    }
}

// A board holding 10k, 4k7 and 1k: at 3.3 V from a 0.8 V feedback pin the
// first divider uses only those (14.7k over 4.7k reaches 3.3021 V, within
// 1 %), ahead of closer ones that would add a reel.
TEST(PreferredValues, ABoardsValuesComeFirstWithinTheBound) {
    PairQuery q;
    q.topology = Topology::AcrossR2;
    q.vout = {33, -1};
    q.vref = {8, -1};
    q.r1Low = {1, 3};
    q.r1High = {1, 5};
    q.parts = 3;
    q.maxError = DecimalValue{1, 0};
    q.prefer = std::vector<DecimalValue>{{1, 3}, {47, 2}, {1, 4}};
    q.count = 10;
    const std::vector<PairResult> rows = FindPairs(q);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0].newValues.empty());
    EXPECT_NEAR(rows[0].vout, 3.3021, 1e-4);
    // Without the preference the first row is closer and needs other values.
    q.prefer.reset();
    const PairResult closest = FindPairs(q).at(0);
    EXPECT_LT(std::fabs(closest.errorV), std::fabs(rows[0].errorV));
    EXPECT_FALSE(FreshOf(closest, {{1, 3}, {47, 2}, {1, 4}}).empty());
}

} // namespace

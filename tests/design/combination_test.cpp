/*
 * Holds NearestCombination to an exhaustive search that takes the same arguments and simply tries
 * everything. BruteForce gets its candidates from CombinationParts, builds every arrangement and
 * keeps the one RanksBefore puts first, and Describe turns both answers into text for comparison.
 * Because the brute force takes RanksBefore as given, the second test pins the ranking, and the
 * exact values it rests on, with figures worked out by hand.
 */
#include "design/combination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostrevo::design {
namespace {

using K = CombinationKind;

// Every combination of up to maxParts parts, each tried in every order and
// put in the order the search gives its parts, the best kept by the ranking
// alone, every error exact: slow and plain.
Combination BruteForce(ESeries series, DecimalValue value, int maxParts) {
    const std::vector<DecimalValue> parts = CombinationParts(series, value);
    const Rational target = Rational::Of(value);
    std::optional<Combination> best;
    const auto offer = [&](K kind, std::vector<DecimalValue> p) {
        Combination c{kind, std::move(p)};
        // The first offer is taken as it is; a later one must rank before the best so far, so
        // meeting the same combination again cannot change the result.
        if (!best || RanksBefore(c, *best, target)) {
            best = std::move(c);
        }
    };
    const auto larger = [](DecimalValue a, DecimalValue b) {
        return Compare(a, b) > 0;
    };
    const auto smaller = [](DecimalValue a, DecimalValue b) {
        return Compare(a, b) < 0;
    };
    for (const DecimalValue a : parts) {
        offer(K::Single, {a});
        if (maxParts < 2) {
            continue;
        }
        // b runs over the whole list, a included, so one value may be used twice, as in 5 + 5. A
        // mixed pair turns up as (a, b) and (b, a), and sorting makes both the same offer.
        for (const DecimalValue b : parts) {
            std::vector<DecimalValue> down{a, b};
            std::sort(down.begin(), down.end(), larger);
            offer(K::Series, down);
            std::vector<DecimalValue> up{a, b};
            std::sort(up.begin(), up.end(), smaller);
            offer(K::Parallel, up);
            if (maxParts < 3) {
                continue;
            }
            for (const DecimalValue c : parts) {
                std::vector<DecimalValue> three{a, b, c};
                std::sort(three.begin(), three.end(), larger);
                offer(K::Series, three);
                // offer received its own copy, so the vector can be sorted again in place for the
                // parallel form.
                std::sort(three.begin(), three.end(), smaller);
                offer(K::Parallel, three);
                // Position has a meaning here: a is in series with b and c in parallel, so only b
                // and c are ordered, smaller first.
                offer(K::SeriesWithParallel,
                      {a, Compare(b, c) <= 0 ? b : c, Compare(b, c) <= 0 ? c : b});
                // The mirror case: a lies in parallel with b and c in series, and that pair goes
                // larger first.
                offer(K::ParallelWithSeries,
                      {a, Compare(b, c) >= 0 ? b : c, Compare(b, c) >= 0 ? c : b});
            }
        }
    }
    // Needs at least one part: with an empty list nothing is offered and best holds no value.
    return *best;
}

// The kind leads the text, so 5 + 5 and 5 | 5 differ, and the parts keep their order, so a wrong
// order counts as a mismatch. Normalizing keeps the way a value is scaled, 33e2 or 3300e0, out of
// the comparison.
std::string Describe(const Combination& c) {
    std::string text = std::to_string(static_cast<int>(c.kind)) + ":";
    for (const DecimalValue part : c.parts) {
        const DecimalValue p = Normalized(part);
        text += " " + std::to_string(p.significand) + "e" + std::to_string(p.exponent);
    }
    return text;
}

TEST(Combination, TheSearchFindsWhatTryingEveryCombinationFinds) {
    struct Case {
        ESeries series;
        DecimalValue value;
        int parts;
    };
    // Three parts are tried on E3 and E6 only, as the work of BruteForce grows with the cube of
    // the list's length.
    const Case cases[] = {
        {ESeries::E6, {777, 1}, 3},   {ESeries::E6, {777, 1}, 2},  {ESeries::E6, {1234, 0}, 3},
        {ESeries::E6, {5, -1}, 3},    {ESeries::E6, {91, 4}, 3},   {ESeries::E6, {3, 3}, 3},
        {ESeries::E12, {777, 1}, 2},  {ESeries::E12, {333, 1}, 2}, {ESeries::E24, {333, 1}, 2},
        {ESeries::E24, {4321, 0}, 2}, {ESeries::E6, {1, 0}, 3},    {ESeries::E3, {7771, 0}, 3},
    };
    for (const Case& c : cases) {
        const std::optional<Combination> found = NearestCombination(c.series, c.value, c.parts);
        ASSERT_TRUE(found.has_value());
        const Combination tried = BruteForce(c.series, c.value, c.parts);
        EXPECT_EQ(Describe(*found), Describe(tried))
            << c.value.significand << "e" << c.value.exponent << ", " << c.parts << " parts";
    }
}

TEST(Combination, RankingAndExactValue) {
    // 3.3 kΩ of E12 is a value of the series: alone before any pair that makes it.
    const std::optional<Combination> alone = NearestCombination(ESeries::E12, {33, 2}, 2);
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(Describe(*alone), Describe({K::Single, {{33, 2}}}));
    // 3.33 kΩ of E24: 3.3 k + 30 and 3 k + 330 are both exact; the larger
    // first part ranks first.
    const Rational value = Rational::Of({333, 1});
    const Combination first{K::Series, {{33, 2}, {30, 0}}};
    const Combination second{K::Series, {{3, 3}, {330, 0}}};
    EXPECT_EQ(first.exact(), value);
    EXPECT_EQ(second.exact(), value);
    // Asked both ways round, since an order that said yes to both would make the winner depend on
    // which was met first.
    EXPECT_TRUE(RanksBefore(first, second, value));
    EXPECT_FALSE(RanksBefore(second, first, value));
    const std::optional<Combination> found = NearestCombination(ESeries::E24, {333, 1}, 2);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(Describe(*found), Describe(first));
    // An equal error with fewer parts first; then series before parallel.
    const Rational ten = Rational::Of({10, 0});
    EXPECT_TRUE(RanksBefore({K::Single, {{10, 0}}}, {K::Series, {{5, 0}, {5, 0}}}, ten));
    EXPECT_TRUE(RanksBefore({K::Series, {{5, 0}, {5, 0}}}, {K::Parallel, {{20, 0}, {20, 0}}}, ten));
    // Exact values as reduced fractions of ohms.
    EXPECT_EQ(ExactText({K::Parallel, {{10, 3}, {47, 3}}}), "470000/57");
    EXPECT_EQ(ExactText(first), "3330");
    EXPECT_EQ(ExactText({K::Series, {{1, -1}, {22, -2}}}), "8/25");
    // 1 k | 33 k is 16500/17, and 6800 more gives 132100/17.
    EXPECT_EQ(ExactText({K::SeriesWithParallel, {{68, 2}, {1, 3}, {33, 3}}}), "132100/17");
    // 1 k | (1 k + 1 k) is 2000/3; the next check compares the same value as a Rational rather
    // than as text.
    EXPECT_EQ(ExactText({K::ParallelWithSeries, {{1, 3}, {1, 3}, {1, 3}}}), "2000/3");
    EXPECT_EQ(Rational::Of({2000, 0}) / Rational(3),
              (Combination{K::ParallelWithSeries, {{1, 3}, {1, 3}, {1, 3}}}.exact()));
}

} // namespace
} // namespace ostrevo::design

/*
 * Pins down decimal arithmetic on values held as significand * 10^exponent: conversion to double,
 * normal form, ordering and quotient. Results are compared with EXPECT_EQ, without a tolerance,
 * because an error in the last bit is what these tests must catch.
 */
#include "series/decimal_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ostrevo::Compare;
using ostrevo::DecimalValue;
using ostrevo::Normalized;
using ostrevo::Ratio;
using ostrevo::ToDouble;

TEST(DecimalValue, ToDoubleRoundsTheWrittenValueOnce) {
    EXPECT_EQ(ToDouble({47, -2}), 0.47);
    EXPECT_EQ(ToDouble({-47, 2}), -4700.0);
    EXPECT_EQ(ToDouble({1, 7}), 1e7);
    EXPECT_EQ(ToDouble({123456789012345678, -30}), 123456789012345678e-30);
    // The largest finite double still converts; beyond it the result is HUGE_VAL, and far below
    // the smallest one it is zero.
    EXPECT_EQ(ToDouble({17976931348623157, 292}), std::numeric_limits<double>::max());
    EXPECT_EQ(ToDouble({1, 400}), HUGE_VAL);
    EXPECT_EQ(ToDouble({1, -400}), 0.0);
}

TEST(DecimalValue, NormalizedMovesTrailingZerosIntoTheExponent) {
    // 4700e-1 is 470, written 47e1. Zero has no digits to keep, so its exponent becomes 0.
    const DecimalValue v = Normalized({4700, -1});
    EXPECT_EQ(v.significand, 47);
    EXPECT_EQ(v.exponent, 1);
    EXPECT_EQ(Normalized({0, 9}).exponent, 0);
}

TEST(DecimalValue, CompareIsExact) {
    struct Case {
        DecimalValue a, b;
        int order;
    };
    const Case cases[] = {
        {{47, 2}, {4700, 0}, 0},
        {{47, 2}, {4701, 0}, -1},
        {{1, 0}, {999999999999999999, -18}, 1}, // 1 vs 0.999...9 (18 nines)
        {{-5, 0}, {3, 0}, -1},
        {{-5, 0}, {-3, 0}, -1},
        {{0, 5}, {0, -5}, 0},
        {{0, 0}, {-1, -300}, 1},
        {{988, 4}, {1, 7}, -1},
    };
    for (const Case& c : cases) {
        // The order must be exactly -1, 0 or 1, and swapping the operands must flip it. The 18
        // nines would tie with 1 if compared as doubles.
        EXPECT_EQ(Compare(c.a, c.b), c.order) << c.a.significand << "e" << c.a.exponent << " vs "
                                              << c.b.significand << "e" << c.b.exponent;
        EXPECT_EQ(Compare(c.b, c.a), -c.order);
    }
}

// 3.3 / 1.1 in doubles is 2.9999999999999996; from the digits it is 3.
TEST(DecimalValue, RatioOfExactDigitsIsRoundedOnce) {
    EXPECT_EQ(3.3 / 1.1 == 3.0, false);
    EXPECT_EQ(Ratio({33, -1}, {11, -1}), 3.0);
    EXPECT_EQ(Ratio({33, 4}, {11, -1}), 300000.0);
    // 715 and 240 are exact in a double, so one division gives the correctly rounded quotient to
    // compare with.
    EXPECT_EQ(Ratio({715, 0}, {24, 1}), 715.0 / 240.0);
    EXPECT_EQ(Ratio({1, 0}, {3, 0}), 1.0 / 3.0);
    // Beyond 2^53 it falls back to the quotient of the doubles.
    EXPECT_EQ(Ratio({1, 30}, {1, 0}), 1e30);
}

} // namespace

#include "exact/big_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace ostrevo {
namespace {

// A value written in decimal, built by the type's own multiplication and
// addition; the round trip through toDecimal checks both directions.
template <class Integer> Integer FromDecimal(std::string_view text) {
    const bool negative = text.front() == '-';
    Integer value;
    for (const char digit : text.substr(negative ? 1 : 0)) {
        value = value * Integer(10) + Integer(digit - '0');
    }
    return negative ? -value : value;
}

// Every rule is the same at either capacity; only a result beyond the fixed
// one differs, and has its own test.
template <class Integer> class BigIntegerTest : public testing::Test {};
using Capacities = testing::Types<BigInt, Int256>;
TYPED_TEST_SUITE(BigIntegerTest, Capacities);

constexpr const char* TwoTo64 = "18446744073709551616";
constexpr const char* TwoTo64Less1 = "18446744073709551615";
constexpr const char* TwoTo128Less1 = "340282366920938463463374607431768211455";
constexpr const char* TwoTo192 = "6277101735386680763835789423207666416102355444464034512896";
constexpr const char* TwoTo192Less1 = "6277101735386680763835789423207666416102355444464034512895";
constexpr const char* TwoTo256Less1 =
    "115792089237316195423570985008687907853269984665640564039457584007913129639935";

struct Operation {
    const char* a;
    char op;
    const char* b;
    const char* result;
};

// Expected values from Python's integers.
constexpr Operation Operations[] = {
    // Carries from limb to limb, and through every limb of a run.
    {TwoTo64Less1, '+', "1", TwoTo64},
    {TwoTo192Less1, '+', "1", TwoTo192},
    {"-18446744073709551615", '+', "-1", "-18446744073709551616"},
    {"12345678901234567890", '+', "98765432109876543210", "111111111011111111100"},
    // Signs: the larger magnitude decides, and zero is never negative.
    {"5", '+', "-7", "-2"},
    {"-5", '+', "7", "2"},
    {"-5", '+', "5", "0"},
    {TwoTo64, '+', "-18446744073709551617", "-1"},
    // Borrows from limb to limb, and through every limb of a run.
    {"340282366920938463463374607431768211456", '-', "1", TwoTo128Less1},
    {TwoTo192, '-', "1", TwoTo192Less1},
    {"1", '-', TwoTo64, "-18446744073709551615"},
    {TwoTo192, '-', TwoTo192, "0"},
    {"-3", '-', "-3", "0"},
    {"-3", '-', "5", "-8"},
    {"-3", '-', "0", "-3"},
    {"0", '-', "7", "-7"},
    // Products across limbs: every column of the schoolbook and its carries.
    {TwoTo64Less1, '*', TwoTo64Less1, "340282366920938463426481119284349108225"},
    {TwoTo128Less1, '*', "18446744073709551617",
     "6277101735386680764176071790128604879547283307822093172735"},
    {TwoTo128Less1, '*', TwoTo128Less1,
     "115792089237316195423570985008687907852589419931798687112530834793049593217025"},
    {"12345678901234567890123456789", '*', "98765432109876543210987654321",
     "1219326311370217952261850327336229233322374638011112635269"},
    {"-18446744073709551616", '*', "1267650600228229401496703205383",
     "-23384026197294446691258957323589655523010887548928"},
    {"-7", '*', "-6", "42"},
    {"0", '*', "-6", "0"},
    {"-6", '*', "0", "0"},
};

TYPED_TEST(BigIntegerTest, AddsSubtractsAndMultipliesExactly) {
    for (const Operation& c : Operations) {
        const auto a = FromDecimal<TypeParam>(c.a);
        const auto b = FromDecimal<TypeParam>(c.b);
        const TypeParam result = c.op == '+' ? a + b : (c.op == '-' ? a - b : a * b);
        EXPECT_EQ(result.toDecimal(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_EQ(result, FromDecimal<TypeParam>(c.result)) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TYPED_TEST(BigIntegerTest, ShiftsAcrossLimbs) {
    const struct {
        std::int64_t value;
        int bits;
        const char* result;
    } cases[] = {
        {1, 64, TwoTo64},
        {3, 63, "27670116110564327424"}, // one bit spills into the next limb
        {-5, 70, "-5902958103587056517120"},
        {1, 255, "57896044618658097711785492504343953926634992332820282019728792003956564819968"},
        {0, 200, "0"},
        {7, 0, "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((TypeParam(c.value) << c.bits).toDecimal(), c.result)
            << c.value << " << " << c.bits;
    }
    EXPECT_EQ((FromDecimal<TypeParam>(TwoTo64Less1) << 1).toDecimal(), "36893488147419103230");
}

TYPED_TEST(BigIntegerTest, ConvertsEveryBuiltInInteger) {
    EXPECT_EQ(TypeParam(std::numeric_limits<std::int64_t>::min()).toDecimal(),
              "-9223372036854775808");
    EXPECT_EQ(TypeParam(std::numeric_limits<std::uint64_t>::max()).toDecimal(), TwoTo64Less1);
    EXPECT_EQ(TypeParam(~UInt128{0}).toDecimal(), TwoTo128Less1);
    EXPECT_EQ(TypeParam(UInt128{1} << 64U).low128(), UInt128{1} << 64U);
    EXPECT_EQ(TypeParam(-1).toDecimal(), "-1");
    EXPECT_EQ(TypeParam().toDecimal(), "0");
    EXPECT_EQ(TypeParam(std::uint16_t{65535}).toDecimal(), "65535");
}

TYPED_TEST(BigIntegerTest, OrdersBySignThenMagnitude) {
    const struct {
        const char* a;
        const char* b;
        std::strong_ordering order;
    } cases[] = {
        {TwoTo64, TwoTo64Less1, std::strong_ordering::greater},           // more limbs
        {"18446744073709551617", TwoTo64, std::strong_ordering::greater}, // the low limb decides
        {TwoTo192, TwoTo192, std::strong_ordering::equal},
        {"-1", "0", std::strong_ordering::less},
        {"-18446744073709551616", "-1", std::strong_ordering::less}, // a larger magnitude below
        {"-1", TwoTo64, std::strong_ordering::less},
        {"0", "-0", std::strong_ordering::equal},
    };
    for (const auto& c : cases) {
        const auto a = FromDecimal<TypeParam>(c.a);
        const auto b = FromDecimal<TypeParam>(c.b);
        EXPECT_EQ(a <=> b, c.order) << c.a << " <=> " << c.b;
        EXPECT_EQ(b <=> a, 0 <=> (a <=> b)) << c.b << " <=> " << c.a;
        EXPECT_EQ(a == b, c.order == 0) << c.a << " == " << c.b;
    }
}

TYPED_TEST(BigIntegerTest, CountsBitsOfTheMagnitude) {
    EXPECT_EQ(TypeParam(0).bitLength(), 0);
    EXPECT_EQ(TypeParam(1).bitLength(), 1);
    EXPECT_EQ(TypeParam(-1).bitLength(), 1);
    EXPECT_EQ(FromDecimal<TypeParam>(TwoTo64).bitLength(), 65);
    EXPECT_EQ(FromDecimal<TypeParam>(TwoTo192Less1).bitLength(), 192);
    EXPECT_EQ(TypeParam(0).sign(), 0);
    EXPECT_EQ((TypeParam(2) - TypeParam(5)).sign(), -1);
    EXPECT_EQ((-TypeParam(0)).sign(), 0);
}

// The nearest double, ties to even, with the bits that decide a tie anywhere
// from the second limb to far below the leading 128.
TYPED_TEST(BigIntegerTest, RoundsToTheNearestDouble) {
    const auto two = [](int k) {
        return TypeParam(1) << k;
    };
    const struct {
        const char* name;
        TypeParam value;
        double expected;
    } cases[] = {
        {"2^53+1 ties down to even", two(53) + 1, 0x1p53},
        {"2^53+3 ties up to even", two(53) + 3, 0x1.0000000000002p53},
        {"2^64+2^11 ties down to even", two(64) + two(11), 0x1p64},
        {"2^64+2^11+1 is above the tie", two(64) + two(11) + 1, 0x1.0000000000001p64},
        {"2^64+3*2^11 ties up to even", two(64) + two(11) * 3, 0x1.0000000000002p64},
        {"2^200+2^147 ties down to even", two(200) + two(147), 0x1p200},
        {"2^200+2^147+1: a bit far below the leading 128", two(200) + two(147) + 1,
         0x1.0000000000001p200},
        {"2^200-1 rounds up to the power of two", two(200) - 1, 0x1p200},
        {"-(2^53+3)", -(two(53) + 3), -0x1.0000000000002p53},
        {"10^54", FromDecimal<TypeParam>("1000000000000000000000000000000000000000000000000000000"),
         1e54},
        {"zero", TypeParam(0), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.template nearest<double>(), c.expected) << c.name;
    }
}

// Whatever a long double is here (x87's 64 bits, a 113-bit quad, or a
// double), one addition of exact long doubles rounds their sum once, as the
// conversion must.
TYPED_TEST(BigIntegerTest, RoundsToTheNearestLongDouble) {
    const auto two = [](int k) {
        return TypeParam(1) << k;
    };
    const auto power = [](int k) {
        return std::ldexp(1.0L, k);
    };
    EXPECT_EQ((two(64) + 1).template nearest<long double>(), power(64) + 1);
    EXPECT_EQ((two(200) + two(136) + two(100)).template nearest<long double>(),
              power(200) + (power(136) + power(100)));
    EXPECT_EQ((two(200) + two(136)).template nearest<long double>(), power(200) + power(136));
    EXPECT_EQ((-two(130) - 3).template nearest<long double>(), -(power(130) + 3));
}

TYPED_TEST(BigIntegerTest, ComparesScaledValuesOfAnyLength) {
    const auto big =
        FromDecimal<TypeParam>("1000000000000000000000000000000000000000000000000000000");
    const TypeParam one = 1;
    EXPECT_EQ(CompareScaled(big, 0, big, 0), std::strong_ordering::equal);
    EXPECT_EQ(CompareScaled(one, 100, big, 0), std::strong_ordering::less); // 2^100 < 10^54
    EXPECT_EQ(CompareScaled(one, 180, big, 0), std::strong_ordering::greater);
    EXPECT_EQ(CompareScaled(big, 70, big << 10, 60), std::strong_ordering::equal);
    EXPECT_EQ(CompareScaled(TypeParam(3), 10, TypeParam(6), 9), std::strong_ordering::equal);
    EXPECT_EQ(CompareScaled(TypeParam(7), 10, TypeParam(6), 10), std::strong_ordering::greater);
    EXPECT_EQ(CompareScaled(TypeParam(0), 200, one, 0), std::strong_ordering::less);
    EXPECT_EQ(big.bitLength(), 180); // 10^54 is about 2^179.4
}

// At the fixed capacity a result that does not fit throws, the largest that
// does is exact; without one the same results simply grow.
TEST(BigInteger, RefusesWhatItsCapacityCannotHold) {
    const auto largest = FromDecimal<Int256>(TwoTo256Less1);
    EXPECT_THROW(largest + Int256(1), std::overflow_error);
    EXPECT_THROW(largest - Int256(-1), std::overflow_error);
    EXPECT_THROW(-largest - Int256(1), std::overflow_error);
    EXPECT_THROW(Int256(1) << 256, std::overflow_error);
    EXPECT_THROW(Int256(3) << 255, std::overflow_error);
    EXPECT_THROW((Int256(1) << 128) * (Int256(1) << 128), std::overflow_error);
    EXPECT_THROW((Int256(1) << 200) * (Int256(1) << 100), std::overflow_error);
    EXPECT_EQ(largest - largest + largest, largest);
    // (2^128 - 1)^2 = 2^256 - 2^129 + 1
    EXPECT_EQ(((Int256(1) << 128) - 1) * ((Int256(1) << 128) - 1) + ((Int256(1) << 129) - 2),
              largest);
    EXPECT_EQ((Int256(1) << 255) - 1 + (Int256(1) << 255), largest);

    const auto grown = FromDecimal<BigInt>(TwoTo256Less1) + BigInt(1);
    EXPECT_EQ(grown.bitLength(), 257);
    EXPECT_EQ(((BigInt(1) << 128) * (BigInt(1) << 128)), grown);
}

// Far beyond a fixed capacity: the boundary of the 80-bit extended range,
// (2^65 - 1) * 2^16319, which has 4933 digits.
TEST(BigInteger, GrowsWithoutBound) {
    const BigInt boundary = ((BigInt(1) << 65) - 1) << 16319;
    const std::string digits = boundary.toDecimal();
    EXPECT_EQ(digits.size(), 4933U);
    EXPECT_EQ(digits.substr(0, 20), "11897314953572317650");
    EXPECT_EQ(digits.substr(digits.size() - 10), "0976918528");
    EXPECT_EQ(boundary.bitLength(), 16384);
    const BigInt square = boundary * boundary;
    EXPECT_EQ(square.bitLength(), 32768);
    EXPECT_EQ(square - boundary * (boundary - 1), boundary);
    EXPECT_EQ(FromDecimal<BigInt>(digits), boundary);
}

} // namespace
} // namespace ostrevo

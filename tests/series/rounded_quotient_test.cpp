#include "series/rounded_quotient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using ostrevo::Int256;
using ostrevo::RoundedQuotient;

__extension__ typedef unsigned __int128 Wide;

constexpr Wide Power(Wide base, int exponent) {
    Wide result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

constexpr Wide Two53 = Wide{1} << 53U;

struct QuotientCase {
    const char* name;
    Int256 numerator;
    Int256 denominator;
    double expected;
};

// The hard cases of rounding once: halfway between two doubles (to the even
// one), just off halfway, and the boundary below a power of two, where the
// doubles beneath stand twice as close.
TEST(RoundedQuotient, RoundsOnceToNearestEven) {
    const QuotientCase cases[] = {
        {"1/3", 1, 3, 0x1.5555555555555p-2},
        {"-1/3, symmetric about zero", -1, 3, -0x1.5555555555555p-2},
        {"2/3", 2, 3, 0x1.5555555555555p-1},
        {"1/10", 1, 10, 0.1},
        {"5/1", 5, 1, 5.0},
        {"2^53+1 ties down to even", Two53 + 1, 1, 0x1p53},
        {"2^53+3 ties up to even", Two53 + 3, 1, 0x1.0000000000002p53},
        {"(2^53+1)+1/2^60 is above halfway", (Two53 + 1) * (Wide{1} << 60U) + 1, Wide{1} << 60U,
         0x1.0000000000001p53},
        {"2^53-1/2 ties up to the power of two", 2 * Two53 - 1, 2, 0x1p53},
        {"2^53-1/4 rounds up to the power of two", 4 * Two53 - 1, 4, 0x1p53},
        {"2^53-3/4 rounds down below it", 4 * Two53 - 3, 4, 0x1.fffffffffffffp52},
        {"1e38", Power(10, 38), Wide{1}, 1e38},
        {"1e-27", 1, Power(10, 27), 1e-27},
        {"10^45 over 10^5, beyond 128 bits", Int256(Power(10, 30)) * 1'000'000'000'000'000ULL,
         100'000, 1e40},
        {"(10^45+1) over 10^5", Int256(Power(10, 30)) * 1'000'000'000'000'000ULL + 1, 100'000,
         1e40},
    };
    for (const QuotientCase& c : cases) {
        EXPECT_EQ(RoundedQuotient(c.numerator, c.denominator), c.expected) << c.name;
    }
    EXPECT_EQ(RoundedQuotient(0, 7), 0.0);
}

// Against the division of two doubles where that is exact enough to be the
// answer: integers below 2^53 are exact, and one division rounds once.
TEST(RoundedQuotient, AgreesWithOneDivisionOfExactDoubles) {
    std::uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 11U) & ((std::uint64_t{1} << 53U) - 1);
    };
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t n = next();
        const std::uint64_t d = next() | 1U;
        ASSERT_EQ(RoundedQuotient(Wide{n}, Wide{d}),
                  static_cast<double>(n) / static_cast<double>(d))
            << n << " / " << d;
    }
}

// A small generator, so a failure can be replayed.
class Random {
public:
    std::uint64_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ ^ (state_ >> 29U);
    }

private:
    std::uint64_t state_ = 20261216;
};

// Fractions a hair from halfway between two doubles, and exactly on it:
// n / d = (2m + 1) * 2^k + delta / d, where 2m + 1 has 54 bits, so the
// halfway point lies between m * 2^(k+1) and (m + 1) * 2^(k+1).
TEST(RoundedQuotient, DecidesTheCasesAtAHalfwayPoint) {
    Random random;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t m = (std::uint64_t{1} << 52U) | (random.next() >> 12U);
        const Wide d = (Wide{random.next()} << 6U) | 1U | (Wide{random.next() & 0xFF} << 70U);
        const int k = static_cast<int>(random.next() % 40) - 20;
        const int delta = static_cast<int>(random.next() % 3) - 1;
        // A negative k goes into the denominator.
        Int256 numerator = Int256(d) * static_cast<std::uint64_t>(2 * m + 1);
        numerator = numerator << (k > 0 ? k : 0);
        const Int256 denominator = Int256(d) << (k < 0 ? -k : 0);
        if (delta > 0) {
            numerator = numerator + Int256(1);
        } else if (delta < 0) {
            numerator = numerator - Int256(1);
        }
        const bool up = delta > 0 || (delta == 0 && (m & 1U) != 0);
        const double expected = std::ldexp(static_cast<double>(up ? m + 1 : m), k + 1);
        ASSERT_EQ(RoundedQuotient(numerator, denominator), expected)
            << "m " << m << " k " << k << " delta " << delta;
    }
}

// The fast estimate and the step-by-step comparison agree on fractions of
// every size the pair search forms, up to some 2^160 over 2^125.
TEST(RoundedQuotient, AgreesWithTheExactComparisons) {
    Random random;
    for (int i = 0; i < 100000; ++i) {
        const int numeratorBits = 1 + static_cast<int>(random.next() % 160);
        const int denominatorBits = 1 + static_cast<int>(random.next() % 125);
        // A value of exactly `bits` bits, the others random.
        const auto make = [&](int bits) {
            Int256 result;
            for (int b = 0; b < bits; ++b) {
                result = result << 1;
                if (b == 0 || (random.next() & 1U) != 0) {
                    result = result + Int256(1);
                }
            }
            return result;
        };
        const Int256 n = make(numeratorBits);
        const Int256 d = make(denominatorBits);
        ASSERT_EQ(RoundedQuotient(n, d), ostrevo::RoundedQuotientByComparison(n, d))
            << numeratorBits << " over " << denominatorBits << " bits";
    }
}

} // namespace

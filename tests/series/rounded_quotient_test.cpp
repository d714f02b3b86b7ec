#include "series/rounded_quotient.h"
#include "series/uint256.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using ostrevo::RoundedQuotient;
using ostrevo::UInt256;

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
    UInt256 numerator;
    UInt256 denominator;
    double expected;
};

// The hard cases of rounding once: halfway between two doubles (to the even
// one), just off halfway, and the boundary below a power of two, where the
// doubles beneath stand twice as close.
TEST(RoundedQuotient, RoundsOnceToNearestEven) {
    const QuotientCase cases[] = {
        {"1/3", 1, 3, 0x1.5555555555555p-2},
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
        {"10^45 over 10^5, beyond 128 bits", UInt256(Power(10, 30)) * 1'000'000'000'000'000ULL,
         100'000, 1e40},
        {"(10^45+1) over 10^5", UInt256(Power(10, 30)) * 1'000'000'000'000'000ULL + 1, 100'000,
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

TEST(UInt256, ComparesScaledValuesOfAnyLength) {
    const UInt256 big = UInt256(Power(10, 36)) * 1'000'000'000'000'000'000ULL; // 10^54
    EXPECT_EQ(ostrevo::CompareScaled(big, 0, big, 0), std::strong_ordering::equal);
    EXPECT_EQ(ostrevo::CompareScaled(1, 100, big, 0), std::strong_ordering::less); // 2^100 < 10^54
    EXPECT_EQ(ostrevo::CompareScaled(1, 180, big, 0), std::strong_ordering::greater);
    EXPECT_EQ(ostrevo::CompareScaled(3, 10, 6, 9), std::strong_ordering::equal);
    EXPECT_EQ(ostrevo::CompareScaled(0, 200, 1, 0), std::strong_ordering::less);
    EXPECT_EQ(big.bitLength(), 180); // 10^54 is about 2^179.4
    EXPECT_EQ(big.approximate(), 1e54);
}

} // namespace

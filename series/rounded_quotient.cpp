#include "series/rounded_quotient.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrevo {

namespace {

// A positive double as m * 2^e with a 53-bit m (2^52 <= m < 2^53).
struct Binary {
    std::uint64_t significand;
    int exponent;
};

constexpr int SignificandBits = std::numeric_limits<double>::digits; // 53

Binary Decompose(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent); // in [0.5, 1)
    return {static_cast<std::uint64_t>(std::ldexp(fraction, SignificandBits)),
            exponent - SignificandBits};
}

// The exact fraction n / d against k * 2^s: n * 2^-s against d * k, each
// side scaled up by the power of two it lacks.
std::strong_ordering CompareWithBoundary(const UInt256& n, const UInt256& d, std::uint64_t k,
                                         int s) {
    const UInt256 dk = d * k;
    return s <= 0 ? CompareScaled(n, -s, dk, 0) : CompareScaled(n, 0, dk, s);
}

bool IsOdd(const Binary& b) {
    return (b.significand & 1U) != 0;
}

} // namespace

double RoundedQuotient(const UInt256& numerator, const UInt256& denominator) {
    if (numerator.isZero()) {
        return 0;
    }
    // Both approximations are within a unit in the last place, so the first
    // guess is at most a few doubles away; each step below moves it one
    // double towards the exact fraction until the fraction lies within the
    // guess's rounding interval.
    double guess = numerator.approximate() / denominator.approximate();
    constexpr double Up = std::numeric_limits<double>::infinity();
    while (true) {
        const Binary b = Decompose(guess);
        // The rounding interval: halfway to each neighbour. Below a power of
        // two the neighbour is only half as far.
        const auto above =
            CompareWithBoundary(numerator, denominator, 2 * b.significand + 1, b.exponent - 1);
        if (above > 0 || (above == 0 && IsOdd(b))) {
            guess = std::nextafter(guess, Up);
            continue;
        }
        const bool powerOfTwo = b.significand == (std::uint64_t{1} << (SignificandBits - 1));
        const auto below = powerOfTwo ? CompareWithBoundary(numerator, denominator,
                                                            4 * b.significand - 1, b.exponent - 2)
                                      : CompareWithBoundary(numerator, denominator,
                                                            2 * b.significand - 1, b.exponent - 1);
        // A tie below a power of two goes up to it: its significand is even.
        if (below < 0 || (below == 0 && IsOdd(b))) {
            guess = std::nextafter(guess, 0.0);
            continue;
        }
        return guess;
    }
}

} // namespace ostrevo

#pragma once

#include <array>
#include <cstdint>

namespace ostrevo {

// A number as its decimal digits give it, significand x 10^exponent, held
// exactly: 4.7 kOhm is {47, 2}, 0.47 Ohm is {47, -2}. Standard values are
// written this way so that equal ratios compare equal and an exact pair has
// an error of exactly zero.
struct DecimalValue {
    std::int64_t significand = 0; // |significand| < 10^18
    int exponent = 0;
};

// 10^0 .. 10^19, every power of ten an unsigned 64-bit integer holds.
inline constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// At most 18 digits: 10^18 still fits a signed 64-bit integer.
inline constexpr int MaxDecimalDigits = 18;

// The number of decimal digits of |significand| (1 for zero).
int DigitCount(std::int64_t significand);

// The same value with the trailing zeros of the significand moved into the
// exponent ({4700, 0} -> {47, 2}); zero becomes {0, 0}.
DecimalValue Normalized(DecimalValue value);

// The double nearest to the exact value (round to nearest, ties to even).
double ToDouble(DecimalValue value);

// -1, 0 or 1 as a is below, equal to or above b, compared exactly.
int Compare(DecimalValue a, DecimalValue b);

// a / b for positive a and b, rounded once when both, scaled to a common
// exponent, are integers a double holds exactly (below 2^53); otherwise the
// quotient of the two doubles.
double Ratio(DecimalValue a, DecimalValue b);

} // namespace ostrevo

#include "series/decimal_value.h"

#include "calc/float_chars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ostrevo {

namespace {

// 10^0 .. 10^22: the powers of ten a double holds exactly (5^22 < 2^53).
constexpr std::array<double, 23> ExactPowers = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// 2^53: every integer up to it is a double exactly.
constexpr std::uint64_t ExactIntegerLimit = std::uint64_t{1} << 53U;

std::uint64_t Magnitude(std::int64_t value) {
    // Written so that the most negative value does not overflow.
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
}

// value * 10^shift (shift 0..19) when the product stays an exact double.
bool ScaleWithin(std::uint64_t value, int shift, std::uint64_t& result) {
    const std::uint64_t power = PowersOfTen[static_cast<std::size_t>(shift)];
    if (value != 0 && power > ExactIntegerLimit / value) {
        return false;
    }
    result = value * power;
    return result <= ExactIntegerLimit;
}

int Sign(std::int64_t value) {
    return (value > 0) - (value < 0);
}

} // namespace

int DigitCount(std::int64_t significand) {
    const std::uint64_t magnitude = Magnitude(significand);
    int digits = 1;
    while (digits < static_cast<int>(PowersOfTen.size()) &&
           magnitude >= PowersOfTen[static_cast<std::size_t>(digits)]) {
        ++digits;
    }
    return digits;
}

DecimalValue Normalized(DecimalValue value) {
    if (value.significand == 0) {
        return {};
    }
    while (value.significand % 10 == 0) {
        value.significand /= 10;
        ++value.exponent;
    }
    return value;
}

double ToDouble(DecimalValue value) {
    const std::uint64_t magnitude = Magnitude(value.significand);
    // Both factors exact, so the one multiplication or division is the only
    // rounding: the result is the correctly rounded value.
    if (magnitude <= ExactIntegerLimit && value.exponent >= -22 && value.exponent <= 22) {
        const double digits = static_cast<double>(value.significand);
        const double power = ExactPowers[static_cast<std::size_t>(std::abs(value.exponent))];
        return value.exponent >= 0 ? digits * power : digits / power;
    }
    // Elsewhere ParseDouble, which rounds the written value correctly too.
    // 20 characters hold any int64, 11 any int, and one more the 'e'.
    std::array<char, 48> text{};
    char* const last = text.data() + text.size();
    auto written = std::to_chars(text.data(), last - 12, value.significand);
    *written.ptr = 'e';
    written = std::to_chars(written.ptr + 1, last, value.exponent);
    double result = 0;
    const auto [ptr, error] = ParseDouble(text.data(), written.ptr, result);
    if (error == std::errc::result_out_of_range) {
        // ParseDouble leaves the value alone then; give the limit it passed.
        const bool tooLarge = value.exponent > 0;
        const double limit = tooLarge ? HUGE_VAL : 0.0;
        return value.significand < 0 ? -limit : limit;
    }
    return result;
}

int Compare(DecimalValue a, DecimalValue b) {
    const int signA = Sign(a.significand);
    const int signB = Sign(b.significand);
    if (signA != signB || signA == 0) {
        return signA < signB ? -1 : (signA > signB ? 1 : 0);
    }
    // Same sign: compare the magnitudes, then flip for negatives.
    const int digitsA = DigitCount(a.significand);
    const int digitsB = DigitCount(b.significand);
    const long orderA = static_cast<long>(digitsA) + a.exponent;
    const long orderB = static_cast<long>(digitsB) + b.exponent;
    int magnitudeOrder = 0;
    if (orderA != orderB) {
        magnitudeOrder = orderA < orderB ? -1 : 1;
    } else {
        // Same leading position: pad the shorter significand to the longer's
        // digit count; both stay below 10^19, within an unsigned 64-bit.
        std::uint64_t ma = Magnitude(a.significand);
        std::uint64_t mb = Magnitude(b.significand);
        if (digitsA < digitsB) {
            ma *= PowersOfTen[static_cast<std::size_t>(digitsB - digitsA)];
        } else {
            mb *= PowersOfTen[static_cast<std::size_t>(digitsA - digitsB)];
        }
        magnitudeOrder = ma < mb ? -1 : (ma > mb ? 1 : 0);
    }
    return signA > 0 ? magnitudeOrder : -magnitudeOrder;
}

double Ratio(DecimalValue a, DecimalValue b) {
    std::uint64_t numerator = Magnitude(a.significand);
    std::uint64_t denominator = Magnitude(b.significand);
    const long shift = static_cast<long>(a.exponent) - b.exponent;
    bool exact = numerator <= ExactIntegerLimit && denominator <= ExactIntegerLimit &&
                 shift > -static_cast<long>(PowersOfTen.size()) &&
                 shift < static_cast<long>(PowersOfTen.size());
    if (exact) {
        exact = shift >= 0 ? ScaleWithin(numerator, static_cast<int>(shift), numerator)
                           : ScaleWithin(denominator, static_cast<int>(-shift), denominator);
    }
    if (exact) {
        return static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    return ToDouble(a) / ToDouble(b);
}

} // namespace ostrevo

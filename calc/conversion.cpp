#include "calc/conversion.h"

#include "calc/errors.h"
#include "calc/float_chars.h"
#include "exact/big_integer.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace ostrevo {

namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of the mantissa as typed: the integer digits, then the digits
// after the separator, read as one run without copying the text.
class DigitRun {
public:
    DigitRun(std::string_view integer, std::string_view fraction)
        : integer_(integer)
        , fraction_(fraction) {}

    std::size_t size() const { return integer_.size() + fraction_.size(); }
    char operator[](std::size_t i) const {
        return i < integer_.size() ? integer_[i] : fraction_[i - integer_.size()];
    }

private:
    std::string_view integer_;
    std::string_view fraction_;
};

// The decimal digits of 2^16384 - 2^16319, halfway between the largest finite
// 80-bit extended value, (2 - 2^-63) * 2^16383, and 2^16384. Round-to-nearest
// -even sends the halfway point itself up (the largest finite significand is
// odd), so every value from here on overflows the extended format. 4933 digits.
std::string ComputeExtendedOverflowDigits() {
    // (2^65 - 1) * 2^16319
    return (((BigInt(1) << 65) - 1) << 16319).toDecimal();
}

// Only texts with exactly as many integer digits as the boundary need its
// digits, so they are worked out on first use and then kept (a constant).
const std::string& ExtendedOverflowDigits() {
    static const std::string digits = ComputeExtendedOverflowDigits();
    return digits;
}

// Significant digits in run[first..last] read as 0.ddd * 10^4933: is the value
// below the extended overflow boundary?
bool BelowExtendedOverflow(const DigitRun& run, std::size_t first, std::size_t last) {
    const std::string& boundary = ExtendedOverflowDigits();
    for (std::size_t k = 0; k < boundary.size(); ++k) {
        const char digit = first + k <= last ? run[first + k] : '0';
        if (digit != boundary[k]) {
            return digit < boundary[k];
        }
    }
    return false; // equal to the boundary, or above it by the digits beyond
}

constexpr std::int64_t ExtendedOverflowPoint = 4933; // boundary = 0.1189... * 10^4933

// A halfway point between two doubles has at most 767 significant digits, so
// 800 digits plus one non-zero sticky digit round exactly as the whole run.
constexpr std::size_t MaxDigits = 800;

} // namespace

double StrToFloat(std::string_view text, char decimalSeparator) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t integerBegin = i;
    while (i < n && IsDigit(text[i])) {
        ++i;
    }
    const std::string_view integer = text.substr(integerBegin, i - integerBegin);
    std::string_view fraction;
    bool separatorTaken = false;
    if (i < n && text[i] == decimalSeparator) {
        separatorTaken = true;
        const std::size_t fractionBegin = ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
        }
        fraction = text.substr(fractionBegin, i - fractionBegin);
    }
    if (integer.empty() && !separatorTaken) {
        throw ConversionError(text);
    }
    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // Digits are taken only while the exponent so far is below 500: a
        // longer exponent leaves a digit over and the text fails below.
        while (i < n && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        throw ConversionError(text);
    }

    const DigitRun run(integer, fraction);
    std::size_t first = 0;
    while (first < run.size() && run[first] == '0') {
        ++first;
    }
    if (first == run.size()) {
        return negative ? -0.0 : 0.0;
    }
    std::size_t last = run.size() - 1;
    while (run[last] == '0') {
        --last;
    }
    // value = 0.run[first..last] * 10^point
    const std::int64_t point =
        static_cast<std::int64_t>(integer.size()) - static_cast<std::int64_t>(first) + exponent;

    if (point > ExtendedOverflowPoint ||
        (point == ExtendedOverflowPoint && !BelowExtendedOverflow(run, first, last))) {
        throw ConversionError(text);
    }
    if (point > 309) { // at least 10^309, beyond the largest double
        throw OverflowError();
    }
    if (point < -330) { // below 10^-330, under half the smallest subnormal
        return negative ? -0.0 : 0.0;
    }

    // "ddd...e<exp>" in the C locale's form, which ParseDouble rounds exactly.
    char buffer[MaxDigits + 32];
    std::size_t length = 0;
    const std::size_t significant = last - first + 1;
    const std::size_t kept = significant < MaxDigits ? significant : MaxDigits;
    for (std::size_t k = 0; k < kept; ++k) {
        buffer[length++] = run[first + k];
    }
    if (kept < significant) {
        buffer[length++] = '1'; // the digits dropped hold a non-zero one
    }
    buffer[length++] = 'e';
    const auto written = std::to_chars(buffer + length, buffer + sizeof buffer,
                                       point - static_cast<std::int64_t>(length - 1));
    length = static_cast<std::size_t>(written.ptr - buffer);

    double value = 0.0;
    const auto parsed = ParseDouble(buffer, buffer + length, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Out of range only at the two ends: too large, or too small to be
        // anything but zero.
        if (point > 0) {
            throw OverflowError();
        }
        value = 0.0;
    } else if (parsed.ec != std::errc{}) {
        throw ConversionError(text);
    }
    if (std::isinf(value)) {
        throw OverflowError();
    }
    return negative ? -value : value;
}

} // namespace ostrevo

#include "calc/fixed_format.h"

#include "calc/float_chars.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ostrevo {

namespace {

constexpr int SignificantDigits = 18;

// The number of decimals that writes a finite double exactly: m * 2^e with m
// odd has exactly -e digits after the point when e < 0, none otherwise.
int ExactDecimals(double magnitude) {
    const auto bits = DoubleBits(magnitude);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074; // subnormals
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (mantissa == 0) {
        return 0;
    }
    exponent += std::countr_zero(mantissa);
    return exponent < 0 ? -exponent : 0;
}

// A magnitude rounded to 18 significant digits: 0.digits * 10^point.
struct Rounded {
    std::array<char, SignificantDigits> digits{};
    int point = 0;
    bool zero = true;
};

// A digit of the exact expansion decides by itself: the dropped part is at
// least half a unit exactly when its first digit is 5 or more, and halves go
// away from zero.
constexpr bool RoundsUp(char firstDroppedDigit) {
    return firstDroppedDigit >= '5';
}

// Adds one unit in the last place of digits[0..count); returns the carry out.
bool Increment(char* digits, std::size_t count) {
    for (std::size_t i = count; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

Rounded RoundToSignificant(double magnitude) {
    Rounded result;
    if (magnitude == 0) {
        return result;
    }
    // Up to 309 integer digits, the point and up to 1074 decimals.
    std::array<char, 1400> text;
    const auto written =
        WriteFixed(text.data(), text.data() + text.size(), magnitude, ExactDecimals(magnitude));
    const char* const end = written.ptr;

    const char* p = text.data();
    int point = 0; // digits before the point, counted from the first non-zero
    bool afterPoint = false;
    while (p != end && (*p == '0' || *p == '.')) {
        if (*p == '.') {
            afterPoint = true;
        } else if (afterPoint) {
            --point;
        }
        ++p;
    }
    std::size_t count = 0;
    char dropped = '0';
    for (; p != end; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) {
            ++point;
        }
        if (count < result.digits.size()) {
            result.digits[count++] = *p;
        } else if (count == result.digits.size()) {
            dropped = *p;
            ++count;
        }
    }
    for (std::size_t k = count; k < result.digits.size(); ++k) {
        result.digits[k] = '0';
    }
    if (RoundsUp(dropped) && Increment(result.digits.data(), result.digits.size())) {
        result.digits.front() = '1'; // 99..9 became 100..0
        ++point;
    }
    result.point = point;
    result.zero = false;
    return result;
}

std::string Scientific(const Rounded& r, bool negative, char decimalSeparator) {
    std::size_t count = r.digits.size();
    while (count > 1 && r.digits[count - 1] == '0') {
        --count;
    }
    std::string out;
    if (negative) {
        out += '-';
    }
    out += r.digits[0];
    if (count > 1) {
        out += decimalSeparator;
        out.append(r.digits.data() + 1, count - 1);
    }
    out += 'E';
    out += std::to_string(r.point - 1);
    return out;
}

std::string Fixed(const Rounded& r, bool negative, char decimalSeparator) {
    // The value in hundredths, as digits: the first point + 2 digits of the
    // rounded value, rounded on the next one.
    std::array<char, SignificantDigits + 4> hundredths{};
    std::size_t length = 0;
    const int whole = r.point + 2;
    if (!r.zero && whole >= 0) {
        hundredths[length++] = '0'; // room for a carry
        for (int k = 0; k < whole; ++k) {
            hundredths[length++] =
                k < SignificantDigits ? r.digits[static_cast<std::size_t>(k)] : '0';
        }
        if (whole < SignificantDigits && RoundsUp(r.digits[static_cast<std::size_t>(whole)])) {
            Increment(hundredths.data(), length);
        }
    }
    std::size_t start = 0;
    while (start < length && hundredths[start] == '0') {
        ++start;
    }
    const std::string_view digits(hundredths.data() + start, length - start);

    std::string out;
    if (negative && !digits.empty()) { // no sign on a value that rounds to zero
        out += '-';
    }
    if (digits.size() > 2) {
        out.append(digits.substr(0, digits.size() - 2));
    } else {
        out += '0';
    }
    out += decimalSeparator;
    if (digits.size() < 2) {
        out.append(2 - digits.size(), '0');
    }
    out.append(digits.size() >= 2 ? digits.substr(digits.size() - 2) : digits);
    return out;
}

} // namespace

std::string FormatFixed(double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const Rounded rounded = RoundToSignificant(std::fabs(value));
    const bool negative = std::signbit(value);
    if (rounded.point > SignificantDigits) {
        return Scientific(rounded, negative, decimalSeparator);
    }
    return Fixed(rounded, negative, decimalSeparator);
}

std::string FormatInteger(std::int64_t value) {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

} // namespace ostrevo

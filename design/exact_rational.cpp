/*
 * Does exact arithmetic on fractions of big integers. Sums, products and quotients are all built
 * by the two-argument constructor, which refuses a zero denominator and moves a negative sign to
 * the numerator, so the operators need not care about either and the comparison can rely on
 * positive denominators.
 */
#include "design/exact_rational.h"

#include <stdexcept>
#include <utility>

namespace ostrevo::design {

Rational::Rational(BigInt numerator, BigInt denominator)
    : numerator_(std::move(numerator))
    , denominator_(std::move(denominator)) {
    if (denominator_.sign() == 0) {
        throw std::domain_error("a rational with a zero denominator");
    }
    if (denominator_.sign() < 0) {
        numerator_ = -numerator_;
        denominator_ = -denominator_;
    }
}

Rational Rational::Of(DecimalValue value) {
    BigInt scale = 1;
    const int digits = value.exponent < 0 ? -value.exponent : value.exponent;
    for (int i = 0; i < digits; ++i) {
        scale = scale * 10;
    }
    // 47 with exponent 2 becomes 4700/1; 47 with exponent -1 becomes 47/10.
    if (value.exponent >= 0) {
        return {BigInt(value.significand) * scale, 1};
    }
    return {BigInt(value.significand), scale};
}

Rational Rational::operator+(const Rational& other) const {
    return {numerator_ * other.denominator_ + other.numerator_ * denominator_,
            denominator_ * other.denominator_};
}

Rational Rational::operator-(const Rational& other) const {
    return *this + (-other);
}

Rational Rational::operator*(const Rational& other) const {
    return {numerator_ * other.numerator_, denominator_ * other.denominator_};
}

// The divisor's numerator becomes the denominator, so a zero divisor throws in the constructor,
// and (1/2) / (-3/4) gives 4/-6, stored as -4/6.
Rational Rational::operator/(const Rational& other) const {
    return {numerator_ * other.denominator_, denominator_ * other.numerator_};
}

std::strong_ordering Rational::operator<=>(const Rational& other) const {
    // 1/2 against 2/3 compares 1 * 3 with 2 * 2; a negative denominator would reverse the result.
    return numerator_ * other.denominator_ <=> other.numerator_ * denominator_;
}

double Rational::toDouble() const {
    return static_cast<double>(numerator_.nearest<long double>() /
                               denominator_.nearest<long double>());
}

const Rational& Min(const Rational& a, const Rational& b) {
    return b < a ? b : a;
}
const Rational& Max(const Rational& a, const Rational& b) {
    return a < b ? b : a;
}

} // namespace ostrevo::design

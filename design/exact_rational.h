#pragma once

#include "exact/big_integer.h"
#include "series/decimal_value.h"

#include <compare>
#include <cstdint>

namespace ostrevo::design {

// numerator / denominator, the denominator positive, never reduced: the
// figures are a few operations deep, so the integers stay small enough. Of
// any size, as a boundary they meet must be recognised exactly, which no
// fixed width holds for every input the limits allow.
class Rational {
public:
    Rational() = default;
    Rational(std::int64_t value)
        : numerator_(value) {} // NOLINT
    Rational(BigInt numerator, BigInt denominator);
    static Rational Of(DecimalValue value);

    Rational operator+(const Rational& other) const;
    Rational operator-(const Rational& other) const;
    Rational operator*(const Rational& other) const;
    // other is not zero.
    Rational operator/(const Rational& other) const;
    Rational operator-() const { return {-numerator_, denominator_}; }

    int sign() const { return numerator_.sign(); }
    std::strong_ordering operator<=>(const Rational& other) const;
    bool operator==(const Rational& other) const { return (*this <=> other) == 0; }

    // The nearest double, within a unit in its last place.
    double toDouble() const;

private:
    BigInt numerator_;
    BigInt denominator_{1};
};

const Rational& Min(const Rational& a, const Rational& b);
const Rational& Max(const Rational& a, const Rational& b);

} // namespace ostrevo::design

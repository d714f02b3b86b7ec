#pragma once

#include "series/decimal_value.h"

#include <compare>
#include <cstdint>
#include <vector>

namespace ostrevo::design {

// A signed integer of any size: the operating point's figures multiply a
// handful of decimals, and a boundary they meet must be recognised exactly,
// which no fixed width holds for every input the limits allow.
class BigInt {
public:
    BigInt() = default;
    BigInt(std::int64_t value); // NOLINT: integers convert as they would to long long

    BigInt operator+(const BigInt& other) const;
    BigInt operator-(const BigInt& other) const;
    BigInt operator*(const BigInt& other) const;
    BigInt operator-() const;

    int sign() const { return limbs_.empty() ? 0 : (negative_ ? -1 : 1); }
    std::strong_ordering operator<=>(const BigInt& other) const;
    bool operator==(const BigInt& other) const = default;

    // Within a unit in the last place of a long double.
    long double approximate() const;

private:
    static int CompareMagnitude(const std::vector<std::uint32_t>& a,
                                const std::vector<std::uint32_t>& b);
    static std::vector<std::uint32_t> AddMagnitude(const std::vector<std::uint32_t>& a,
                                                   const std::vector<std::uint32_t>& b);
    // a - b for a at least b.
    static std::vector<std::uint32_t> SubtractMagnitude(const std::vector<std::uint32_t>& a,
                                                        const std::vector<std::uint32_t>& b);
    void trim();

    bool negative_ = false;
    std::vector<std::uint32_t> limbs_; // magnitude, least significant first; empty is zero
};

// numerator / denominator, the denominator positive, never reduced: the
// figures are a few operations deep, so the integers stay small enough.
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

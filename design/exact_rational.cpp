#include "design/exact_rational.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ostrevo::design {

BigInt::BigInt(std::int64_t value) {
    negative_ = value < 0;
    // The magnitude of the most negative value does not fit the signed type.
    std::uint64_t magnitude = negative_ ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    while (magnitude != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(magnitude));
        magnitude >>= 32U;
    }
    trim();
}

void BigInt::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
    if (limbs_.empty()) {
        negative_ = false;
    }
}

int BigInt::CompareMagnitude(const std::vector<std::uint32_t>& a,
                             const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

std::vector<std::uint32_t> BigInt::AddMagnitude(const std::vector<std::uint32_t>& a,
                                                const std::vector<std::uint32_t>& b) {
    std::vector<std::uint32_t> sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::uint64_t total = carry + (i < a.size() ? a[i] : 0U) + (i < b.size() ? b[i] : 0U);
        sum[i] = static_cast<std::uint32_t>(total);
        carry = total >> 32U;
    }
    return sum;
}

std::vector<std::uint32_t> BigInt::SubtractMagnitude(const std::vector<std::uint32_t>& a,
                                                     const std::vector<std::uint32_t>& b) {
    std::vector<std::uint32_t> difference(a.size(), 0);
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t total = std::int64_t{a[i]} - borrow - (i < b.size() ? std::int64_t{b[i]} : 0);
        borrow = total < 0 ? 1 : 0;
        if (total < 0) {
            total += std::int64_t{1} << 32U;
        }
        difference[i] = static_cast<std::uint32_t>(total);
    }
    return difference;
}

BigInt BigInt::operator+(const BigInt& other) const {
    BigInt result;
    if (negative_ == other.negative_) {
        result.limbs_ = AddMagnitude(limbs_, other.limbs_);
        result.negative_ = negative_;
    } else if (CompareMagnitude(limbs_, other.limbs_) >= 0) {
        result.limbs_ = SubtractMagnitude(limbs_, other.limbs_);
        result.negative_ = negative_;
    } else {
        result.limbs_ = SubtractMagnitude(other.limbs_, limbs_);
        result.negative_ = other.negative_;
    }
    result.trim();
    return result;
}

BigInt BigInt::operator-() const {
    BigInt result = *this;
    result.negative_ = !negative_;
    result.trim();
    return result;
}

BigInt BigInt::operator-(const BigInt& other) const {
    return *this + (-other);
}

BigInt BigInt::operator*(const BigInt& other) const {
    BigInt result;
    if (limbs_.empty() || other.limbs_.empty()) {
        return result;
    }
    result.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
            const std::uint64_t total =
                std::uint64_t{limbs_[i]} * other.limbs_[j] + result.limbs_[i + j] + carry;
            result.limbs_[i + j] = static_cast<std::uint32_t>(total);
            carry = total >> 32U;
        }
        result.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.negative_ = negative_ != other.negative_;
    result.trim();
    return result;
}

std::strong_ordering BigInt::operator<=>(const BigInt& other) const {
    if (sign() != other.sign()) {
        return sign() <=> other.sign();
    }
    const int magnitude = CompareMagnitude(limbs_, other.limbs_);
    return (negative_ ? -magnitude : magnitude) <=> 0;
}

long double BigInt::approximate() const {
    // The top three limbs carry more bits than a long double keeps; the
    // rest only scale.
    long double value = 0;
    const std::size_t top = limbs_.size() > 3 ? limbs_.size() - 3 : 0;
    for (std::size_t i = limbs_.size(); i-- > top;) {
        value = value * 4294967296.0L + static_cast<long double>(limbs_[i]);
    }
    value = std::ldexp(value, static_cast<int>(32 * top));
    return negative_ ? -value : value;
}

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

Rational Rational::operator/(const Rational& other) const {
    return {numerator_ * other.denominator_, denominator_ * other.numerator_};
}

std::strong_ordering Rational::operator<=>(const Rational& other) const {
    return numerator_ * other.denominator_ <=> other.numerator_ * denominator_;
}

double Rational::toDouble() const {
    return static_cast<double>(numerator_.approximate() / denominator_.approximate());
}

const Rational& Min(const Rational& a, const Rational& b) {
    return b < a ? b : a;
}
const Rational& Max(const Rational& a, const Rational& b) {
    return a < b ? b : a;
}

} // namespace ostrevo::design

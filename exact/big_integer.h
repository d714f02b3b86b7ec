#pragma once

#include "exact/magnitude.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace ostrevo {

namespace detail {

// Where a BigInteger keeps its limbs: in place, up to a fixed count, or on
// the heap, as many as it takes.
template <std::size_t Capacity> class LimbStore {
public:
    std::span<const magnitude::Limb> limbs() const { return {limbs_.data(), size_}; }
    // Room for a result of up to `wanted` limbs; a fixed store offers what it has.
    std::span<magnitude::Limb> room(std::size_t /*wanted*/) { return limbs_; }
    void keep(std::size_t size) { size_ = size; }

private:
    std::array<magnitude::Limb, Capacity> limbs_{};
    std::size_t size_ = 0;
};

template <> class LimbStore<std::dynamic_extent> {
public:
    std::span<const magnitude::Limb> limbs() const { return limbs_; }
    std::span<magnitude::Limb> room(std::size_t wanted) {
        limbs_.resize(wanted);
        return limbs_;
    }
    void keep(std::size_t size) { limbs_.resize(size); }

private:
    std::vector<magnitude::Limb> limbs_;
};

// The standard integer types; the 128-bit ones have constructors of their own.
template <class T>
concept WordInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8;

} // namespace detail

// An exact signed integer. Every operation gives the exact result or throws:
// MaxLimbs 64-bit limbs bound the magnitude of one kept in place (a result
// beyond them throws std::overflow_error, none wraps), and the default has
// no bound. Both are the same arithmetic: the place only decides whether
// the heap is used, which the pair search's inner figures must not.
template <std::size_t MaxLimbs = std::dynamic_extent> class BigInteger {
public:
    BigInteger() = default;
    template <detail::WordInteger T>
    BigInteger(T value) { // NOLINT: integers convert as they would to long long
        std::uint64_t limb = static_cast<std::uint64_t>(value);
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            // The magnitude of the most negative value does not fit the signed type.
            limb = negative_ ? std::uint64_t{0} - limb : limb;
        }
        assign(std::span<const magnitude::Limb>(&limb, limb != 0 ? 1 : 0));
    }
    BigInteger(UInt128 value) { // NOLINT
        const std::array<magnitude::Limb, 2> limbs{static_cast<magnitude::Limb>(value),
                                                   static_cast<magnitude::Limb>(value >> 64U)};
        assign(std::span(limbs).first(limbs[1] != 0 ? 2 : (limbs[0] != 0 ? 1 : 0)));
    }

    int sign() const { return store_.limbs().empty() ? 0 : (negative_ ? -1 : 1); }
    // Of the magnitude: 0 for zero, 1 for one and minus one.
    int bitLength() const { return magnitude::BitLength(store_.limbs()); }
    // The magnitude's low 128 bits, all of it when bitLength() <= 128.
    UInt128 low128() const {
        const auto limbs = store_.limbs();
        const magnitude::Limb low = limbs.empty() ? 0 : limbs[0];
        const magnitude::Limb high = limbs.size() < 2 ? 0 : limbs[1];
        return (UInt128{high} << 64U) | low;
    }

    // The nearest F, ties to even (the 128 leading bits and whether any
    // below them is set decide it), or an infinity beyond F's range.
    template <std::floating_point F> F nearest() const {
        static_assert(std::numeric_limits<F>::digits <= 126);
        const auto limbs = store_.limbs();
        F value = 0;
        if (limbs.size() <= 1) {
            // One limb converts in one instruction where 128 bits take a call.
            value = limbs.empty() ? F{0} : static_cast<F>(limbs[0]);
        } else {
            int shift = 0;
            value = static_cast<F>(magnitude::Leading128(limbs, shift));
            value = shift == 0 ? value : std::ldexp(value, shift);
        }
        return negative_ ? -value : value;
    }

    // In decimal, with a '-' before a negative value.
    std::string toDecimal() const {
        std::string digits = magnitude::ToDecimal(store_.limbs());
        return negative_ ? '-' + digits : digits;
    }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
        return Sum(a, b, b.negative_);
    }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) {
        return Sum(a, b, b.sign() > 0);
    }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
        const auto x = a.store_.limbs();
        const auto y = b.store_.limbs();
        BigInteger product;
        product.store_.keep(magnitude::Multiply(x, y, product.store_.room(x.size() + y.size())));
        product.negative_ = product.sign() != 0 && a.negative_ != b.negative_;
        return product;
    }
    BigInteger operator-() const {
        BigInteger negated = *this;
        negated.negative_ = sign() > 0;
        return negated;
    }
    // * 2^bits, for bits >= 0.
    BigInteger operator<<(int bits) const {
        const auto x = store_.limbs();
        BigInteger shifted;
        const auto wanted = x.size() + static_cast<std::size_t>(bits / magnitude::LimbBits) + 1;
        shifted.store_.keep(magnitude::ShiftLeft(x, bits, shifted.store_.room(wanted)));
        shifted.negative_ = negative_;
        return shifted;
    }

    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        if (a.sign() != b.sign()) {
            return a.sign() <=> b.sign();
        }
        const int order = magnitude::Compare(a.store_.limbs(), b.store_.limbs());
        return (a.negative_ ? -order : order) <=> 0;
    }
    friend bool operator==(const BigInteger& a, const BigInteger& b) {
        return a.negative_ == b.negative_ &&
               magnitude::Compare(a.store_.limbs(), b.store_.limbs()) == 0;
    }

private:
    void assign(std::span<const magnitude::Limb> limbs) {
        const auto room = store_.room(limbs.size());
        if (limbs.size() > room.size()) {
            throw std::overflow_error("an integer beyond its fixed capacity");
        }
        std::copy(limbs.begin(), limbs.end(), room.begin());
        store_.keep(limbs.size());
    }

    // a + b with b's magnitude taken as negative or not.
    static BigInteger Sum(const BigInteger& a, const BigInteger& b, bool bNegative) {
        const auto x = a.store_.limbs();
        const auto y = b.store_.limbs();
        BigInteger sum;
        if (a.negative_ == bNegative) {
            sum.store_.keep(
                magnitude::Add(x, y, sum.store_.room(std::max(x.size(), y.size()) + 1)));
            sum.negative_ = a.negative_;
        } else if (magnitude::Compare(x, y) >= 0) {
            sum.store_.keep(magnitude::Subtract(x, y, sum.store_.room(x.size())));
            sum.negative_ = a.negative_;
        } else {
            sum.store_.keep(magnitude::Subtract(y, x, sum.store_.room(y.size())));
            sum.negative_ = bNegative;
        }
        sum.negative_ = sum.negative_ && sum.sign() != 0;
        return sum;
    }

    detail::LimbStore<MaxLimbs> store_; // the magnitude
    bool negative_ = false;             // never for zero
};

// Of any size: the operating point's exact rationals, the text boundaries.
using BigInt = BigInteger<>;
// Up to 256 bits of magnitude, in place: the pair search's exact figures
// need some 190.
using Int256 = BigInteger<4>;

// a * 2^shiftA against b * 2^shiftB, for non-negative values and shifts,
// decided without forming a product wider than the larger of the two.
template <std::size_t MaxLimbs>
std::strong_ordering CompareScaled(const BigInteger<MaxLimbs>& a, int shiftA,
                                   const BigInteger<MaxLimbs>& b, int shiftB) {
    if (a.sign() == 0 || b.sign() == 0) {
        return a.sign() <=> b.sign();
    }
    const int common = std::min(shiftA, shiftB);
    shiftA -= common;
    shiftB -= common;
    // Different lengths decide at once; only equal ones are shifted, to
    // lengths a fixed capacity holds whenever the figures they stand for fit.
    const int lengthA = a.bitLength() + shiftA;
    const int lengthB = b.bitLength() + shiftB;
    if (lengthA != lengthB) {
        return lengthA <=> lengthB;
    }
    return (a << shiftA) <=> (b << shiftB);
}

} // namespace ostrevo

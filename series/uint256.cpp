/*
 * Arithmetic and comparison on four 64-bit limbs, least significant first. Sums and products run
 * from the lowest limb up through a 128-bit accumulator whose upper half is the carry into the
 * next limb; a carry out of the last limb is dropped, so results are taken modulo 2^256. The
 * floating-point estimate and the scaled comparison both measure a value's bit length first and
 * then shift, so that the leading bits stand where they can be read or compared limb by limb.
 */
#include "series/uint256.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ostrevo {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int LimbBits = 64;

} // namespace

int UInt256::bitLength() const {
    for (int i = 3; i >= 0; --i) {
        const std::uint64_t limb = limbs_[static_cast<std::size_t>(i)];
        if (limb != 0) {
            return i * LimbBits + static_cast<int>(std::bit_width(limb));
        }
    }
    return 0;
}

double UInt256::approximate() const {
    const int length = bitLength();
    if (length <= LimbBits) {
        return static_cast<double>(limbs_[0]);
    }
    // The top 64 bits; the rest is below a unit in the last place of a double.
    const int shift = length - LimbBits;
    // Brings the highest set bit to bit 255, so limb 3 holds the top 64 bits. For 2^64 the length
    // is 65: shifted by 191, limb 3 is 2^63, and ldexp by 1 gives 2^64 again.
    const UInt256 top = *this << (256 - length);
    return std::ldexp(static_cast<double>(top.limbs_[3]), shift);
}

UInt256 UInt256::operator+(const UInt256& other) const {
    UInt256 sum;
    Wide carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // At most 1 + 2 * (2^64 - 1), so the accumulator cannot overflow.
        carry += Wide{limbs_[i]} + other.limbs_[i];
        sum.limbs_[i] = static_cast<std::uint64_t>(carry);
        carry >>= LimbBits;
    }
    return sum;
}

UInt256 UInt256::operator*(std::uint64_t factor) const {
    UInt256 product;
    Wide carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Even the largest limb, factor and carry together stay below 2^128.
        carry += Wide{limbs_[i]} * factor;
        product.limbs_[i] = static_cast<std::uint64_t>(carry);
        carry >>= LimbBits;
    }
    return product;
}

UInt256 UInt256::operator<<(int shift) const {
    UInt256 shifted;
    const int whole = shift / LimbBits;
    const int part = shift % LimbBits;
    for (int i = 3; i >= whole; --i) {
        const auto from = static_cast<std::size_t>(i - whole);
        std::uint64_t limb = limbs_[from] << static_cast<unsigned>(part);
        // With part 0 the right shift would be by 64, which is undefined for a 64-bit limb. A
        // shift by 70 has whole 1 and part 6: limb 2 takes limb 1 moved up 6 bits and the top 6
        // bits of limb 0.
        if (part != 0 && from > 0) {
            limb |= limbs_[from - 1] >> static_cast<unsigned>(LimbBits - part);
        }
        shifted.limbs_[static_cast<std::size_t>(i)] = limb;
    }
    return shifted;
}

std::strong_ordering UInt256::operator<=>(const UInt256& other) const {
    for (int i = 3; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        if (limbs_[index] != other.limbs_[index]) {
            return limbs_[index] <=> other.limbs_[index];
        }
    }
    return std::strong_ordering::equal;
}

std::strong_ordering CompareScaled(const UInt256& a, int shiftA, const UInt256& b, int shiftB) {
    if (a.isZero() || b.isZero()) {
        // Zero has to be settled before lengths are compared: with a shift of 5 it would count as
        // 5 bits long and beat 1.
        return !a.isZero() <=> !b.isZero();
    }
    // Dropping the shared shift keeps the order and the numbers short: shifts 100 and 103 become 0
    // and 3.
    const int common = std::min(shiftA, shiftB);
    shiftA -= common;
    shiftB -= common;
    // Different lengths decide at once; equal ones fit 256 bits once shifted.
    const int lengthA = a.bitLength() + shiftA;
    const int lengthB = b.bitLength() + shiftB;
    if (lengthA != lengthB) {
        return lengthA <=> lengthB;
    }
    return (a << shiftA) <=> (b << shiftB);
}

} // namespace ostrevo

#pragma once

#include <array>
#include <compare>
#include <cstdint>

namespace ostrevo {

// A 256-bit unsigned integer, just wide enough for the exact figures of a
// resistor pair: the worst-case output voltage over its common denominator
// needs some 160 bits, and comparing it with a double's rounding boundary
// some 190. Only the operations those need; none of them wraps silently
// within that use, and none is meant for anything larger.
class UInt256 {
public:
    constexpr UInt256() = default;
    // GCC's and Clang's 128-bit integers; __extension__ keeps -Wpedantic quiet.
    __extension__ constexpr UInt256(unsigned __int128 value)
        : limbs_{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64U), 0,
                 0} {}

    bool isZero() const { return (limbs_[0] | limbs_[1] | limbs_[2] | limbs_[3]) == 0; }

    // The number of significant bits: 0 for zero, 1 for one.
    int bitLength() const;

    // The 64 bits from the highest set bit down (fewer for a small value),
    // as a double times 2^shift: within a unit in the last place of the value.
    double approximate() const;

    UInt256 operator+(const UInt256& other) const;
    UInt256 operator*(std::uint64_t factor) const;
    // Shifts of 0..255 bits; bits shifted past the top are lost.
    UInt256 operator<<(int shift) const;

    std::strong_ordering operator<=>(const UInt256& other) const;
    bool operator==(const UInt256& other) const = default;

private:
    std::array<std::uint64_t, 4> limbs_{}; // least significant first
};

// a * 2^shiftA against b * 2^shiftB, for non-negative shifts, decided without
// forming a product wider than the larger of the two.
std::strong_ordering CompareScaled(const UInt256& a, int shiftA, const UInt256& b, int shiftB);

} // namespace ostrevo

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ostrevo {

// GCC's and Clang's 128-bit integers; __extension__ keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 UInt128;

// The arithmetic of BigInteger's magnitudes, written once for every
// capacity. A magnitude is a run of 64-bit limbs, least significant first,
// with no zero limb at the top: the empty run is zero.
namespace magnitude {

using Limb = std::uint64_t;
inline constexpr int LimbBits = 64;

// Each operation writes its result into `out`, which overlaps no operand,
// and returns the result's length. A result longer than `out` throws
// std::overflow_error: a fixed capacity is a limit, never a wraparound.

int Compare(std::span<const Limb> a, std::span<const Limb> b);
std::size_t Add(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out);
// a - b, for a at least b.
std::size_t Subtract(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out);
std::size_t Multiply(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out);
// a * 2^bits, for bits >= 0.
std::size_t ShiftLeft(std::span<const Limb> a, int bits, std::span<Limb> out);

// The number of significant bits: 0 for zero, 1 for one.
int BitLength(std::span<const Limb> a);

// The 128 bits from the highest set bit down, as a >> shift, with the lowest
// bit set when a bit shifted out was: enough for any binary format of at
// most 126 bits of precision to round the whole value correctly. A value of
// at most 128 bits is itself, with a shift of 0.
UInt128 Leading128(std::span<const Limb> a, int& shift);

// The decimal digits, without a sign; "0" for zero.
std::string ToDecimal(std::span<const Limb> a);

} // namespace magnitude
} // namespace ostrevo

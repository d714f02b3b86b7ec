#pragma once

#include <cstdint>
#include <cstring>

namespace ostrevo {

// A double's bits and back, as std::bit_cast does where the standard library
// has it (the WebAssembly toolchain's has not yet).
inline std::uint64_t BitsOfDouble(double value) {
    static_assert(sizeof(double) == sizeof(std::uint64_t));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double DoubleOfBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// 2^power for -1022 <= power <= 1023, exactly: a biased exponent alone.
inline double PowerOfTwo(int power) {
    return DoubleOfBits(static_cast<std::uint64_t>(1023 + power) << 52U);
}

} // namespace ostrevo

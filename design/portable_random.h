#pragma once

#include <cstdint>

namespace ostrevo::design {

// A generator every platform runs to the same bits: xoshiro256** (Blackman
// and Vigna), its state filled from the seed by SplitMix64 as its authors
// advise. std::mt19937_64 would do as well, but the standard library's
// distributions differ between implementations, and the page's has its own.
class PortableRandom {
public:
    explicit PortableRandom(std::uint64_t seed);

    std::uint64_t next();

    // Uniform on the open interval (0, 1), in steps of 2^-53: never 0 or 1,
    // so that a quantile function can take it as it is.
    double open01();

private:
    std::uint64_t s_[4];
};

} // namespace ostrevo::design

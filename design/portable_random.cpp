/*
 * Produces a repeatable stream of numbers from one seed: the same seed and the same sequence of
 * calls give the same values, as every draw advances the shared state.
 */
#include "design/portable_random.h"

namespace ostrevo::design {

namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

} // namespace

PortableRandom::PortableRandom(std::uint64_t seed) {
    for (std::uint64_t& word : s_) {
        // SplitMix64 advances seed through its reference, so each word comes from a different
        // step.
        word = SplitMix64(seed);
    }
}

std::uint64_t PortableRandom::next() {
    const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
}

double PortableRandom::open01() {
    constexpr double Ulp = 1.0 / 9007199254740992.0; // 2^-53
    return (static_cast<double>(next() >> 11) + 0.5) * Ulp;
}

} // namespace ostrevo::design

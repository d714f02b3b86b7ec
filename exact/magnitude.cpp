#include "exact/magnitude.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

namespace ostrevo::magnitude {

namespace {

// The length of out[0..length) without its zero limbs at the top.
std::size_t Trimmed(std::span<const Limb> out, std::size_t length) {
    while (length > 0 && out[length - 1] == 0) {
        --length;
    }
    return length;
}

// Stores limb `index` of a result, or refuses one that does not fit.
void Put(std::span<Limb> out, std::size_t index, Limb limb) {
    if (index < out.size()) {
        out[index] = limb;
    } else if (limb != 0) {
        throw std::overflow_error("an integer beyond its fixed capacity");
    }
}

Limb At(std::span<const Limb> a, std::size_t index) {
    return index < a.size() ? a[index] : 0;
}

} // namespace

int Compare(std::span<const Limb> a, std::span<const Limb> b) {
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

std::size_t Add(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out) {
    const std::size_t length = std::max(a.size(), b.size());
    Limb carry = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const UInt128 sum = UInt128{At(a, i)} + At(b, i) + carry;
        Put(out, i, static_cast<Limb>(sum));
        carry = static_cast<Limb>(sum >> LimbBits);
    }
    Put(out, length, carry);
    return Trimmed(out, std::min(length + 1, out.size()));
}

std::size_t Subtract(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out) {
    Limb borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Limb subtrahend = At(b, i);
        const Limb difference = a[i] - subtrahend - borrow;
        // A borrow out when the limb is below what is taken from it.
        borrow = a[i] < subtrahend || (a[i] == subtrahend && borrow != 0) ? 1 : 0;
        out[i] = difference;
    }
    return Trimmed(out, a.size());
}

// Column by column from the least significant limb, so that each limb of the
// product is final when written and one beyond the capacity is refused
// before any other is lost.
std::size_t Multiply(std::span<const Limb> a, std::span<const Limb> b, std::span<Limb> out) {
    if (a.empty() || b.empty()) {
        return 0;
    }
    const std::size_t columns = a.size() + b.size() - 1;
    // A product of limbs that are not zero at the top has at least `columns`
    // limbs: refused before the work when even those do not fit.
    if (columns > out.size()) {
        throw std::overflow_error("an integer beyond its fixed capacity");
    }
    UInt128 accumulator = 0; // the column's sum below 2^128 ...
    Limb overflow = 0;       // ... and above it
    for (std::size_t k = 0; k < columns; ++k) {
        const std::size_t first = k < b.size() ? 0 : k - b.size() + 1;
        const std::size_t last = std::min(k, a.size() - 1);
        for (std::size_t i = first; i <= last; ++i) {
            const UInt128 product = UInt128{a[i]} * b[k - i];
            accumulator += product;
            overflow += accumulator < product ? 1 : 0;
        }
        out[k] = static_cast<Limb>(accumulator);
        accumulator = (accumulator >> LimbBits) | (UInt128{overflow} << LimbBits);
        overflow = 0;
    }
    Put(out, columns, static_cast<Limb>(accumulator));
    return Trimmed(out, std::min(columns + 1, out.size()));
}

std::size_t ShiftLeft(std::span<const Limb> a, int bits, std::span<Limb> out) {
    if (a.empty()) {
        return 0;
    }
    const auto whole = static_cast<std::size_t>(bits / LimbBits);
    const auto part = static_cast<unsigned>(bits % LimbBits);
    const std::size_t length = a.size() + whole + 1;
    if (length - 1 > out.size()) {
        throw std::overflow_error("an integer beyond its fixed capacity");
    }
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(whole), Limb{0});
    Limb spill = 0; // the bits of the limb below shifted past its top
    for (std::size_t i = 0; i < a.size(); ++i) {
        out[whole + i] = (a[i] << part) | spill;
        spill = part == 0 ? 0 : a[i] >> (LimbBits - part);
    }
    Put(out, length - 1, spill);
    return Trimmed(out, std::min(length, out.size()));
}

int BitLength(std::span<const Limb> a) {
    if (a.empty()) {
        return 0;
    }
    return static_cast<int>(a.size() - 1) * LimbBits + static_cast<int>(std::bit_width(a.back()));
}

UInt128 Leading128(std::span<const Limb> a, int& shift) {
    shift = std::max(BitLength(a) - 2 * LimbBits, 0);
    const auto whole = static_cast<std::size_t>(shift / LimbBits);
    const auto part = static_cast<unsigned>(shift % LimbBits);
    // The top 128 bits come from three limbs at most.
    const UInt128 low = (UInt128{At(a, whole + 1)} << LimbBits) | At(a, whole);
    UInt128 top = low >> part;
    bool sticky = false;
    if (part != 0) {
        top |= UInt128{At(a, whole + 2)} << (2 * LimbBits - part);
        sticky = (At(a, whole) << (LimbBits - part)) != 0;
    }
    for (std::size_t i = 0; i < whole && !sticky; ++i) {
        sticky = a[i] != 0;
    }
    return sticky ? top | 1U : top;
}

std::string ToDecimal(std::span<const Limb> a) {
    // Nine digits at a time, each limb divided as two 32-bit halves: every
    // step is a 64-bit division by a constant, as quick without a 128-bit
    // divide instruction (WebAssembly) as with one.
    constexpr Limb Group = 1'000'000'000;
    constexpr unsigned Half = 32;
    std::vector<Limb> rest(a.begin(), a.end());
    std::string digits; // least significant first, reversed at the end
    while (!rest.empty()) {
        Limb remainder = 0;
        for (std::size_t i = rest.size(); i-- > 0;) {
            const Limb upper = (remainder << Half) | (rest[i] >> Half);
            remainder = upper % Group;
            const Limb lower = (remainder << Half) | (rest[i] & 0xFFFF'FFFFU);
            remainder = lower % Group;
            rest[i] = ((upper / Group) << Half) | (lower / Group);
        }
        rest.resize(Trimmed(rest, rest.size()));
        for (int k = 0; k < 9 && (remainder != 0 || !rest.empty()); ++k) {
            digits += static_cast<char>('0' + remainder % 10);
            remainder /= 10;
        }
    }
    if (digits.empty()) {
        digits = "0";
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace ostrevo::magnitude

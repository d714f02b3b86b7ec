#include "series/rounded_quotient.h"

#include "series/double_bits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrevo {

namespace {

constexpr int SignificandBits = std::numeric_limits<double>::digits; // 53
constexpr std::uint64_t FractionMask = (std::uint64_t{1} << 52U) - 1;
constexpr std::uint64_t ExponentMask = 0x7FF0'0000'0000'0000;

// A positive normal double as m * 2^e with a 53-bit m (2^52 <= m < 2^53).
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary Decompose(double value) {
    const auto bits = BitsOfDouble(value);
    return {(bits & FractionMask) | (FractionMask + 1),
            static_cast<int>(bits >> 52U) - 1023 - (SignificandBits - 1)};
}

// The exact fraction n / d against k * 2^s: n * 2^-s against d * k, each
// side scaled up by the power of two it lacks.
std::strong_ordering CompareWithBoundary(const Int256& n, const Int256& d, std::uint64_t k, int s) {
    const Int256 dk = d * Int256(k);
    return s <= 0 ? CompareScaled(n, -s, dk, 0) : CompareScaled(n, 0, dk, s);
}

bool IsOdd(const Binary& b) {
    return (b.significand & 1U) != 0;
}

// Moves the guess a double at a time until the exact fraction lies within
// its rounding interval (halfway to each neighbour; below a power of two the
// neighbour is only half as far), ties going to the even significand.
double SettleByComparison(const Int256& numerator, const Int256& denominator, double guess) {
    constexpr double Up = std::numeric_limits<double>::infinity();
    while (true) {
        const Binary b = Decompose(guess);
        const auto above =
            CompareWithBoundary(numerator, denominator, 2 * b.significand + 1, b.exponent - 1);
        if (above > 0 || (above == 0 && IsOdd(b))) {
            guess = std::nextafter(guess, Up);
            continue;
        }
        const bool powerOfTwo = b.significand == FractionMask + 1;
        const auto below = powerOfTwo ? CompareWithBoundary(numerator, denominator,
                                                            4 * b.significand - 1, b.exponent - 2)
                                      : CompareWithBoundary(numerator, denominator,
                                                            2 * b.significand - 1, b.exponent - 1);
        // A tie below a power of two goes up to it: its significand is even.
        if (below < 0 || (below == 0 && IsOdd(b))) {
            guess = std::nextafter(guess, 0.0);
            continue;
        }
        return guess;
    }
}

// A value as the unevaluated sum hi + lo of two doubles, within 2^-104 of
// it: hi near the value, lo the exact remainder rounded.
struct DoubleDouble {
    double hi;
    double lo;
};

__extension__ typedef __int128 SignedWide;

// The same for a value below 2^126 in native 128-bit arithmetic, which is
// most of the pair search's fractions and several times faster.
DoubleDouble Split(UInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64U);
    if (high == 0) {
        const auto low = static_cast<std::uint64_t>(value);
        const double hi = static_cast<double>(low);
        if (low <= (std::uint64_t{1} << SignificandBits)) {
            return {hi, 0};
        }
        // hi may round up to 2^64, which the 128 bits still hold.
        const Binary b = Decompose(hi);
        const auto rest = static_cast<SignedWide>(value - (UInt128{b.significand} << b.exponent));
        return {hi, static_cast<double>(static_cast<std::int64_t>(rest))};
    }
    const int shift = 64 - std::countl_zero(high);
    const double hi =
        static_cast<double>(static_cast<std::uint64_t>(value >> shift)) * PowerOfTwo(shift);
    const Binary b = Decompose(hi);
    // At most some 2^(126 - 53) apart: within 74 bits, so a second split of
    // the remainder is left to the conversion.
    const auto rest = static_cast<SignedWide>(value - (UInt128{b.significand} << b.exponent));
    return {hi, static_cast<double>(rest)};
}

DoubleDouble Split(const Int256& value) {
    const double hi = value.nearest<double>();
    if (value.bitLength() <= SignificandBits) {
        return {hi, 0};
    }
    // hi is a whole number here: its significand shifted by its exponent.
    const Binary b = Decompose(hi);
    return {hi, (value - (Int256(b.significand) << b.exponent)).nearest<double>()};
}

// a * b as p + e exactly (Dekker's product, without a fused multiply-add,
// which the core does not rely on): each factor split into two halves of
// 26 bits whose products a double holds exactly.
void ExactProduct(double a, double b, double& p, double& e) {
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double ca = Splitter * a;
    const double aHigh = ca - (ca - a);
    const double aLow = a - aHigh;
    const double cb = Splitter * b;
    const double bHigh = cb - (cb - b);
    const double bLow = b - bHigh;
    p = a * b;
    e = ((aHigh * bHigh - p) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
}

// The quotient in double-double arithmetic, within some 2^-100 of the
// exact fraction; rounded, it is the answer unless it lies within that of a
// halfway point between two doubles. Then, or for a quotient of the wrong
// kind, none.
bool QuotientNotNearHalfway(const DoubleDouble& n, const DoubleDouble& d, double& result) {
    const double q1 = n.hi / d.hi;
    double product = 0;
    double productError = 0;
    ExactProduct(q1, d.hi, product, productError);
    // n.hi - product is exact: the two are within a factor of two.
    const double rest = (((n.hi - product) - productError) + n.lo) - q1 * d.lo;
    const double q2 = rest / d.hi;
    const double rounded = q1 + q2;
    const double beyond = (q1 - rounded) + q2; // what q1 + q2 exceeds rounded by
    const auto bits = BitsOfDouble(rounded);
    if (!std::isnormal(rounded) || rounded < 0) {
        return false;
    }
    // Half the gap to the neighbour on beyond's side: below a power of two
    // the gap is half as wide.
    const double ulp = DoubleOfBits(bits & ExponentMask) * 0x1p-52;
    const bool halfGapBelow = beyond < 0 && (bits & FractionMask) == 0;
    const double halfGap = halfGapBelow ? ulp / 4 : ulp / 2;
    // 2^-90 of the quotient: over a thousand times the error of the sum.
    const double slack = rounded * 0x1p-90;
    if (std::fabs(beyond) + slack >= halfGap) {
        return false;
    }
    result = rounded;
    return true;
}

} // namespace

double RoundedQuotientByComparison(const Int256& numerator, const Int256& denominator) {
    if (numerator.sign() < 0) {
        return -RoundedQuotientByComparison(-numerator, denominator);
    }
    if (numerator.sign() == 0) {
        return 0;
    }
    // Both are the nearest doubles, so the first guess is at most a few
    // doubles away.
    return SettleByComparison(numerator, denominator,
                              numerator.nearest<double>() / denominator.nearest<double>());
}

double RoundedQuotient(UInt128 numerator, UInt128 denominator) {
    // Both exact doubles: the one division rounds once.
    constexpr UInt128 ExactLimit = UInt128{1} << SignificandBits;
    if (numerator <= ExactLimit && denominator <= ExactLimit) {
        return static_cast<double>(static_cast<std::uint64_t>(numerator)) /
               static_cast<double>(static_cast<std::uint64_t>(denominator));
    }
    // Below 2^126 both split in native 128-bit arithmetic.
    constexpr UInt128 NativeLimit = UInt128{1} << 126U;
    if (numerator >= NativeLimit || denominator >= NativeLimit) {
        return RoundedQuotient(Int256(numerator), Int256(denominator));
    }
    if (double quotient = 0;
        QuotientNotNearHalfway(Split(numerator), Split(denominator), quotient)) {
        return quotient;
    }
    return RoundedQuotientByComparison(numerator, denominator);
}

double RoundedQuotient(const Int256& numerator, const Int256& denominator) {
    // Rounding to nearest is symmetric about zero.
    if (numerator.sign() < 0) {
        return -RoundedQuotient(-numerator, denominator);
    }
    if (numerator.sign() == 0) {
        return 0;
    }
    constexpr int NativeBits = 126;
    if (numerator.bitLength() <= NativeBits && denominator.bitLength() <= NativeBits) {
        return RoundedQuotient(numerator.low128(), denominator.low128());
    }
    if (double quotient = 0;
        QuotientNotNearHalfway(Split(numerator), Split(denominator), quotient)) {
        return quotient;
    }
    return RoundedQuotientByComparison(numerator, denominator);
}

} // namespace ostrevo

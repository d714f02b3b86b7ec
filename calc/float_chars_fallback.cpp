// The exact fallback for the conversions of float_chars.h, for standard
// libraries without floating-point from_chars/to_chars. Speed matters little
// here (a few conversions per key press) and exactness everything, so every
// hard case goes through plain big-integer arithmetic: reading rounds the
// exact quotient of two integers, writing generates digits from the exact
// ratio (Burger and Dybvig's free-format algorithm for the shortest form).
#include "calc/float_chars.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::fallback {

namespace {

constexpr std::array<std::uint32_t, 10> SmallPowersOf10 = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// 10^0 .. 10^22: the powers of ten a double holds exactly.
constexpr std::array<double, 23> ExactPowersOf10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 2^53: from here on every double is an integer, and not every integer a double.
constexpr double TwoTo53 = 9007199254740992.0;

// std::bit_width, as an int (libraries disagree on its type).
int BitWidth(std::uint64_t value) {
    return static_cast<int>(std::bit_width(value));
}

// An unsigned integer of any size: 32-bit limbs, least significant first,
// never a zero limb at the top (zero is no limbs at all).
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value) {
        for (; value != 0; value >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
        }
    }

    bool IsZero() const { return limbs_.empty(); }
    bool IsOdd() const { return !limbs_.empty() && (limbs_.front() & 1) != 0; }

    int BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        return static_cast<int>(limbs_.size() - 1) * 32 + BitWidth(limbs_.back());
    }

    // *this = *this * factor + addend
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }

    void MultiplyPow10(int exponent) {
        for (; exponent >= 9; exponent -= 9) {
            MultiplyAdd(SmallPowersOf10[9], 0);
        }
        if (exponent > 0) {
            MultiplyAdd(SmallPowersOf10[static_cast<std::size_t>(exponent)], 0);
        }
    }

    void ShiftLeft(int bits) {
        if (limbs_.empty() || bits == 0) {
            return;
        }
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
            limbs_[i] = (limbs_[i] >> 1) | high;
        }
        Trim();
    }

    BigUnsigned& operator+=(const BigUnsigned& other) {
        if (limbs_.size() < other.limbs_.size()) {
            limbs_.resize(other.limbs_.size(), 0);
        }
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t v =
                std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
            limbs_[i] = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        return *this;
    }

    // Needs *this >= other.
    BigUnsigned& operator-=(const BigUnsigned& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t v = std::int64_t{limbs_[i]} - borrow -
                             (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = v < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
        }
        Trim();
        return *this;
    }

    friend int Compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // *this / divisor; *this becomes the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t v = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(v / divisor);
            remainder = v % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }

    // The bits from `bit` up, as a number below 2^32, removed from *this.
    std::uint32_t TakeBitsFrom(int bit) {
        const auto whole = static_cast<std::size_t>(bit / 32);
        const int part = bit % 32;
        if (whole >= limbs_.size()) {
            return 0;
        }
        std::uint64_t high = limbs_[whole];
        if (whole + 1 < limbs_.size()) {
            high |= std::uint64_t{limbs_[whole + 1]} << 32;
        }
        limbs_[whole] &= part == 0 ? 0 : (std::uint32_t{1} << part) - 1;
        limbs_.resize(whole + 1);
        Trim();
        return static_cast<std::uint32_t>(high >> part);
    }

    // The decimal digits, without leading zeros ("0" for zero).
    std::string Decimal() const {
        BigUnsigned rest = *this;
        std::vector<std::uint32_t> chunks; // nine digits each, least significant first
        while (!rest.IsZero()) {
            chunks.push_back(rest.DivideSmall(SmallPowersOf10[9]));
        }
        if (chunks.empty()) {
            return "0";
        }
        std::string text = std::to_string(chunks.back());
        for (std::size_t i = chunks.size() - 1; i-- > 0;) {
            const std::string chunk = std::to_string(chunks[i]);
            text.append(9 - chunk.size(), '0');
            text += chunk;
        }
        return text;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// numerator / denominator when the quotient is known to be below 2^bits;
// numerator becomes the remainder. Long division, one quotient bit a step.
std::uint64_t DivideSmallQuotient(BigUnsigned& numerator, const BigUnsigned& denominator,
                                  int bits) {
    BigUnsigned shifted = denominator;
    shifted.ShiftLeft(bits - 1);
    std::uint64_t quotient = 0;
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (Compare(numerator, shifted) >= 0) {
            numerator -= shifted;
            quotient |= std::uint64_t{1} << bit;
        }
        shifted.ShiftRightOne();
    }
    return quotient;
}

// A finite positive double as mantissa * 2^exponent, mantissa below 2^53.
struct Decomposed {
    std::uint64_t mantissa = 0;
    int exponent = 0;
    // At a power of two the next double down is half as far as the next up.
    bool lowerGapIsHalf = false;
};

Decomposed Decompose(double magnitude) {
    const std::uint64_t bits = DoubleBits(magnitude);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) {
        return {fraction, -1074, false}; // subnormal: evenly spaced down to zero
    }
    return {fraction | (std::uint64_t{1} << 52), biased - 1075, fraction == 0 && biased > 1};
}

// Writes into [first, last) and remembers whether everything fitted.
class Output {
public:
    Output(char* first, char* last)
        : next_(first)
        , last_(last) {}

    void Put(char c) { Fill(c, 1); }
    void Put(std::string_view text) {
        if (static_cast<std::size_t>(last_ - next_) < text.size()) {
            full_ = true;
            return;
        }
        for (const char c : text) {
            *next_++ = c;
        }
    }
    void Fill(char c, std::size_t count) {
        if (static_cast<std::size_t>(last_ - next_) < count) {
            full_ = true;
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            *next_++ = c;
        }
    }

    std::to_chars_result Result() const {
        if (full_) {
            return {last_, std::errc::value_too_large};
        }
        return {next_, std::errc{}};
    }

private:
    char* next_;
    char* last_;
    bool full_ = false;
};

// The shortest digits that read back as the value: 0.digits * 10^point.
struct ShortestDigits {
    std::string digits;
    int point = 0;
};

// Burger and Dybvig, "Printing floating-point numbers quickly and accurately"
// (1996), free-format with exact integers: value = r / s, and the values that
// still read back as it reach mMinus / s below and mPlus / s above it. The
// ends belong to the value when its mantissa is even (reading rounds ties to
// even). Among the shortest texts the nearest is taken, ties to an even digit.
ShortestDigits FindShortest(double magnitude) {
    const Decomposed d = Decompose(magnitude);
    const bool endsIncluded = d.mantissa % 2 == 0;
    const int half = d.lowerGapIsHalf ? 1 : 0;
    const int up = d.exponent > 0 ? d.exponent : 0;
    const int down = d.exponent < 0 ? -d.exponent : 0;

    BigUnsigned r(d.mantissa);
    r.ShiftLeft(1 + half + up);
    BigUnsigned s(1);
    s.ShiftLeft(1 + half + down);
    BigUnsigned mPlus(1);
    mPlus.ShiftLeft(half + up);
    BigUnsigned mMinus(1);
    mMinus.ShiftLeft(up);

    auto reachesNextPower = [&] {
        BigUnsigned high = r;
        high += mPlus;
        const int c = Compare(high, s);
        return endsIncluded ? c >= 0 : c > 0;
    };

    // floor(log2(value)) * log10(2) never exceeds the point, so the estimate
    // is corrected upwards only.
    const int log2Floor = d.exponent + BitWidth(d.mantissa) - 1;
    int point = static_cast<int>(std::ceil(log2Floor * 0.30102999566398119521 - 1e-10));
    if (point >= 0) {
        s.MultiplyPow10(point);
    } else {
        r.MultiplyPow10(-point);
        mPlus.MultiplyPow10(-point);
        mMinus.MultiplyPow10(-point);
    }
    while (reachesNextPower()) {
        s.MultiplyAdd(10, 0);
        ++point;
    }

    ShortestDigits result;
    result.point = point;
    for (;;) {
        r.MultiplyAdd(10, 0);
        mPlus.MultiplyAdd(10, 0);
        mMinus.MultiplyAdd(10, 0);
        auto digit = static_cast<char>('0' + DivideSmallQuotient(r, s, 4));
        const int low = Compare(r, mMinus);
        const bool lowEnds = endsIncluded ? low <= 0 : low < 0;
        const bool highEnds = reachesNextPower();
        if (!lowEnds && !highEnds) {
            result.digits += digit;
            continue;
        }
        if (highEnds && !lowEnds) {
            ++digit;
        } else if (highEnds && lowEnds) {
            BigUnsigned twice = r;
            twice.ShiftLeft(1);
            const int c = Compare(twice, s);
            if (c > 0 || (c == 0 && (digit - '0') % 2 == 1)) {
                ++digit;
            }
        }
        result.digits += digit;
        return result;
    }
}

// The exact integer value of a double of 2^53 or more.
std::string ExactInteger(double magnitude) {
    const Decomposed d = Decompose(magnitude);
    BigUnsigned value(d.mantissa);
    value.ShiftLeft(d.exponent);
    return value.Decimal();
}

// The sign, then "inf" or "nan"; false for a finite value.
bool PutSignAndSpecial(Output& out, double value) {
    if (std::signbit(value)) {
        out.Put('-');
    }
    if (std::isinf(value)) {
        out.Put("inf");
        return true;
    }
    if (std::isnan(value)) {
        out.Put("nan");
        return true;
    }
    return false;
}

// 0.digits * 10^point in fixed form.
void PutFixed(Output& out, const ShortestDigits& shortest) {
    const auto count = static_cast<int>(shortest.digits.size());
    const std::string_view digits = shortest.digits;
    if (shortest.point <= 0) {
        out.Put("0.");
        out.Fill('0', static_cast<std::size_t>(-shortest.point));
        out.Put(digits);
    } else if (shortest.point < count) {
        const auto whole = static_cast<std::size_t>(shortest.point);
        out.Put(digits.substr(0, whole));
        out.Put('.');
        out.Put(digits.substr(whole));
    } else {
        out.Put(digits);
        out.Fill('0', static_cast<std::size_t>(shortest.point - count));
    }
}

std::size_t FixedLength(const ShortestDigits& shortest) {
    const auto count = static_cast<int>(shortest.digits.size());
    if (shortest.point <= 0) {
        return static_cast<std::size_t>(2 - shortest.point + count);
    }
    return static_cast<std::size_t>(shortest.point < count ? count + 1 : shortest.point);
}

// "d.ddde+XX": at least two exponent digits, as printf's %e.
std::string ScientificText(const ShortestDigits& shortest) {
    std::string text(1, shortest.digits.front());
    if (shortest.digits.size() > 1) {
        text += '.';
        text.append(shortest.digits, 1);
    }
    const int exponent = shortest.point - 1;
    text += exponent < 0 ? "e-" : "e+";
    const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2) {
        text += '0';
    }
    text += digits;
    return text;
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const char* first, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - first) < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(first[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// "inf", "infinity", "nan", "nan(chars)", any case; p is past the sign.
std::from_chars_result ParseSpecial(const char* first, const char* p, const char* last,
                                    bool negative, double& value) {
    if (StartsWithNoCase(p, last, "inf")) {
        p += StartsWithNoCase(p, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc{}};
    }
    if (StartsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) {
                ++q;
            }
            if (q != last && *q == ')') {
                p = q + 1;
            }
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc{}};
    }
    return {first, std::errc::invalid_argument};
}

// A halfway point between two doubles has at most 767 significant digits:
// 780 digits and a non-zero sticky digit after them round as the whole text.
constexpr std::size_t MaxDigits = 780;
// Exponents are read up to here and counted no further; any value this far
// out is zero or infinite whatever the digits.
constexpr std::int64_t ExponentLimit = 100'000;

// digits * 10^exponent (digits without leading or trailing zeros), rounded to
// the nearest double with ties to even; 0 or infinity when out of range.
double RoundDecimal(std::string_view digits, std::int64_t exponent) {
    const auto count = static_cast<std::int64_t>(digits.size());
    if (count + exponent > 310) { // at least 10^310
        return HUGE_VAL;
    }
    if (count + exponent < -324) { // below 10^-325, under half the smallest subnormal
        return 0.0;
    }
    // Both operands exact, so the one operation is the only rounding.
    if (count <= 15 && exponent >= -22 && exponent <= 22) {
        std::uint64_t integer = 0;
        for (const char c : digits) {
            integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
        }
        const auto exact = static_cast<double>(integer);
        const double power = ExactPowersOf10[static_cast<std::size_t>(std::llabs(exponent))];
        return exponent >= 0 ? exact * power : exact / power;
    }

    // value = numerator / denominator, scaled by 2^shift so that the quotient
    // has 63 or 64 bits: enough for 53 bits, the rounding bit and more.
    BigUnsigned numerator;
    for (const char c : digits) {
        numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    }
    BigUnsigned denominator(1);
    if (exponent >= 0) {
        numerator.MultiplyPow10(static_cast<int>(exponent));
    } else {
        denominator.MultiplyPow10(static_cast<int>(-exponent));
    }
    const int shift = 63 - (numerator.BitLength() - denominator.BitLength());
    if (shift >= 0) {
        numerator.ShiftLeft(shift);
    } else {
        denominator.ShiftLeft(-shift);
    }
    const std::uint64_t quotient = DivideSmallQuotient(numerator, denominator, 64);
    bool sticky = !numerator.IsZero();

    const int length = BitWidth(quotient);
    const int binaryExponent = length - 1 - shift; // value in [2^e, 2^(e+1))
    // 53 bits for a normal double; a subnormal keeps those above 2^-1074.
    const int kept = binaryExponent >= -1022 ? 53 : binaryExponent + 1075;
    if (kept < 0) {
        return 0.0; // below 2^-1075, half the smallest subnormal
    }
    const int dropped = length - kept; // at least 10
    std::uint64_t mantissa = dropped >= 64 ? 0 : quotient >> dropped;
    const bool roundingBit = ((quotient >> (dropped - 1)) & 1) != 0;
    sticky = sticky || (quotient & ((std::uint64_t{1} << (dropped - 1)) - 1)) != 0;
    if (roundingBit && (sticky || mantissa % 2 == 1)) {
        ++mantissa; // may carry into 2^kept, which ldexp takes exactly
    }
    return std::ldexp(static_cast<double>(mantissa), binaryExponent - kept + 1);
}

} // namespace

std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (p != last && !IsDigit(*p) && *p != '.') {
        return ParseSpecial(first, p, last, negative, value);
    }

    // The significant digits, leading zeros dropped; value = digits * 10^exponent.
    std::string digits;
    std::int64_t exponent = 0;
    bool droppedNonZero = false;
    std::size_t digitCount = 0;
    auto take = [&](char c, bool afterPoint) {
        ++digitCount;
        if (digits.empty() && c == '0') {
            exponent -= afterPoint ? 1 : 0;
            return;
        }
        if (digits.size() < MaxDigits) {
            digits += c;
            exponent -= afterPoint ? 1 : 0;
        } else {
            exponent += afterPoint ? 0 : 1;
            droppedNonZero = droppedNonZero || c != '0';
        }
    };
    for (; p != last && IsDigit(*p); ++p) {
        take(*p, false);
    }
    if (p != last && *p == '.') {
        for (++p; p != last && IsDigit(*p); ++p) {
            take(*p, true);
        }
    }
    if (digitCount == 0) {
        return {first, std::errc::invalid_argument};
    }
    // An exponent counts only with at least one digit; otherwise the 'e' is
    // not part of the number.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool exponentNegative = q != last && *q == '-';
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != last && IsDigit(*q)) {
            std::int64_t written = 0;
            for (; q != last && IsDigit(*q); ++q) {
                if (written < ExponentLimit) {
                    written = written * 10 + (*q - '0');
                }
            }
            exponent += exponentNegative ? -written : written;
            p = q;
        }
    }

    if (digits.empty()) {
        value = negative ? -0.0 : 0.0;
        return {p, std::errc{}};
    }
    if (droppedNonZero) {
        digits += '1'; // stands for the non-zero digits beyond
        --exponent;
    } else {
        while (digits.back() == '0') {
            digits.pop_back();
            ++exponent;
        }
    }
    const double magnitude = RoundDecimal(digits, exponent);
    if (magnitude == 0.0 || std::isinf(magnitude)) {
        return {p, std::errc::result_out_of_range};
    }
    value = negative ? -magnitude : magnitude;
    return {p, std::errc{}};
}

namespace {

// The shortest text, in fixed form only or in the shorter of the two forms.
std::to_chars_result WriteShortestForm(char* first, char* last, double value, bool fixedOnly) {
    Output out(first, last);
    if (PutSignAndSpecial(out, value)) {
        return out.Result();
    }
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        out.Put('0');
        return out.Result();
    }
    const ShortestDigits shortest = FindShortest(magnitude);
    const std::string scientific = fixedOnly ? std::string() : ScientificText(shortest);
    if (!fixedOnly && FixedLength(shortest) > scientific.size()) {
        out.Put(scientific);
    } else if (magnitude >= TwoTo53) {
        // Every fixed text of an integer this large has the same length, so
        // the exact one, nearest of all, is the shortest form.
        out.Put(ExactInteger(magnitude));
    } else {
        PutFixed(out, shortest);
    }
    return out.Result();
}

} // namespace

std::to_chars_result WriteShortest(char* first, char* last, double value) {
    return WriteShortestForm(first, last, value, false);
}

std::to_chars_result WriteShortestFixed(char* first, char* last, double value) {
    return WriteShortestForm(first, last, value, true);
}

std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
    Output out(first, last);
    if (PutSignAndSpecial(out, value)) {
        return out.Result();
    }
    if (precision < 0) {
        precision = 6; // as printf's %f without a precision
    }
    // value = integer + fraction / 2^fractionBits, exactly.
    BigUnsigned integer;
    BigUnsigned fraction;
    int fractionBits = 0;
    const double magnitude = std::fabs(value);
    if (magnitude != 0.0) {
        const Decomposed d = Decompose(magnitude);
        if (d.exponent >= 0) {
            integer = BigUnsigned(d.mantissa);
            integer.ShiftLeft(d.exponent);
        } else {
            fractionBits = -d.exponent;
            const std::uint64_t fractionMask =
                fractionBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << fractionBits) - 1;
            integer = BigUnsigned(fractionBits >= 64 ? 0 : d.mantissa >> fractionBits);
            fraction = BigUnsigned(d.mantissa & fractionMask);
        }
    }

    std::string decimals(static_cast<std::size_t>(precision), '0');
    for (char& digit : decimals) {
        if (fraction.IsZero()) {
            break; // the rest of the expansion is zeros
        }
        fraction.MultiplyAdd(10, 0);
        digit = static_cast<char>('0' + fraction.TakeBitsFrom(fractionBits));
    }
    // Round what is left: above half up, exactly half to an even last digit.
    if (!fraction.IsZero()) {
        BigUnsigned halfUnit(1);
        halfUnit.ShiftLeft(fractionBits - 1);
        const int c = Compare(fraction, halfUnit);
        const bool lastOdd = decimals.empty() ? integer.IsOdd() : (decimals.back() - '0') % 2 == 1;
        if (c > 0 || (c == 0 && lastOdd)) {
            std::size_t i = decimals.size();
            for (; i > 0 && decimals[i - 1] == '9'; --i) {
                decimals[i - 1] = '0';
            }
            if (i > 0) {
                ++decimals[i - 1];
            } else {
                integer.MultiplyAdd(1, 1);
            }
        }
    }
    out.Put(integer.Decimal());
    if (precision > 0) {
        out.Put('.');
        out.Put(decimals);
    }
    return out.Result();
}

} // namespace ostrevo::fallback

#include "series/engineering_number.h"

#include <optional>

namespace ostrevo {

namespace {

// Both micro signs in UTF-8: U+00B5 (the keyboard's) and U+03BC (Greek mu).
constexpr std::string_view MicroSign = "\xC2\xB5";
constexpr std::string_view GreekMu = "\xCE\xBC";

// The largest leading power a normal double reaches, and the smallest.
constexpr long MaxLeadingPower = 307;
constexpr long MinLeadingPower = -307;

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The power of ten of the prefix or marker at the start of text, and its
// length in bytes.
struct Prefix {
    int power = 0;
    std::size_t length = 0;
    bool isOhmMarker = false;
};

std::optional<Prefix> ReadPrefix(std::string_view text) {
    if (text.starts_with(MicroSign) || text.starts_with(GreekMu)) {
        return Prefix{-6, 2, false};
    }
    if (text.empty()) {
        return std::nullopt;
    }
    switch (text.front()) {
    case 'p':
        return Prefix{-12, 1, false};
    case 'n':
        return Prefix{-9, 1, false};
    case 'u':
        return Prefix{-6, 1, false};
    case 'm':
        return Prefix{-3, 1, false};
    case 'k':
    case 'K':
        return Prefix{3, 1, false};
    case 'M':
        return Prefix{6, 1, false};
    case 'G':
        return Prefix{9, 1, false};
    case 'R':
    case 'r':
        return Prefix{0, 1, true};
    default:
        return std::nullopt;
    }
}

// Collects the significant digits of the integer and fraction parts into one
// significand; digits beyond 18 are only allowed as trailing zeros.
class DigitCollector {
public:
    void add(char digit, bool isFraction) {
        if (isFraction) {
            --exponent_;
        }
        const int value = digit - '0';
        if (value == 0) {
            if (significand_ != 0) {
                ++pendingZeros_;
            }
            return;
        }
        // Zeros held back join the significand only before a non-zero digit.
        for (; pendingZeros_ > 0; --pendingZeros_) {
            push(0);
        }
        push(value);
    }

    NumberText result(int prefixPower, bool negative) const {
        NumberText text;
        if (tooManyDigits_) {
            text.fault = NumberTextFault::TooManyDigits;
            return text;
        }
        if (significand_ == 0) {
            return text; // zero, whatever its written exponent
        }
        const long exponent = exponent_ + pendingZeros_ + prefixPower;
        const long leading = exponent + digits_ - 1;
        if (leading > MaxLeadingPower || leading < MinLeadingPower) {
            text.fault = NumberTextFault::OutOfRange;
            return text;
        }
        text.value = {negative ? -significand_ : significand_, static_cast<int>(exponent)};
        return text;
    }

private:
    void push(int digit) {
        if (digits_ == MaxDecimalDigits) {
            tooManyDigits_ = true;
            return;
        }
        significand_ = significand_ * 10 + digit;
        ++digits_;
    }

    std::int64_t significand_ = 0;
    int digits_ = 0;
    long pendingZeros_ = 0; // zeros after the last non-zero digit
    long exponent_ = 0;     // minus the count of fraction digits
    bool tooManyDigits_ = false;
};

} // namespace

NumberText ParseEngineeringNumber(std::string_view text) {
    const NumberText notANumber{{}, NumberTextFault::NotANumber};
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    DigitCollector collector;
    std::size_t pos = 0;
    std::size_t integerDigits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++integerDigits) {
        collector.add(text[pos], false);
    }

    std::size_t fractionDigits = 0;
    int prefixPower = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        // "4.7k": a separator, then an optional prefix or R at the very end.
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, ++fractionDigits) {
            collector.add(text[pos], true);
        }
        if (integerDigits + fractionDigits == 0) {
            return notANumber;
        }
        if (pos < text.size()) {
            const std::optional<Prefix> prefix = ReadPrefix(text.substr(pos));
            if (!prefix || pos + prefix->length != text.size()) {
                return notANumber;
            }
            prefixPower = prefix->power;
        }
        return collector.result(prefixPower, negative);
    }

    if (pos == text.size()) {
        return integerDigits == 0 ? notANumber : collector.result(0, negative);
    }
    // "4k7", "0R47", "240R", "50u", "R47": a prefix or marker in the
    // decimal point's place, followed by the fraction digits, if any.
    const std::optional<Prefix> prefix = ReadPrefix(text.substr(pos));
    if (!prefix || (integerDigits == 0 && !prefix->isOhmMarker)) {
        return notANumber;
    }
    for (pos += prefix->length; pos < text.size() && IsDigit(text[pos]); ++pos, ++fractionDigits) {
        collector.add(text[pos], true);
    }
    if (pos != text.size() || integerDigits + fractionDigits == 0) {
        return notANumber;
    }
    return collector.result(prefix->power, negative);
}

} // namespace ostrevo

#include "fuzz/reference.h"

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ostrevo::fuzz {

void Broken(const std::string& what) {
    throw InvariantBroken(what);
}

bool WithinText(std::string_view text, int line, int column) {
    int l = 1;
    int c = 1;
    for (const char ch : text) {
        if (l == line && c == column) {
            return true;
        }
        if (ch == '\n') {
            ++l;
            c = 1;
        } else {
            ++c;
        }
    }
    return l == line && c == column;
}

std::string Printable(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    out += '"';
    return out;
}

std::string Describe(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx)", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return buf;
}

std::string Describe(const TypedError& error) {
    static constexpr const char* names[] = {"ConversionError", "DivisionByZeroError",
                                            "InvalidOperationError", "OverflowError"};
    return std::string(names[static_cast<int>(error.kind)]) + "(" + Printable(error.message) + ")";
}

std::string ConversionMessage(std::string_view text) {
    std::string message = "'" + std::string(text) + "' is not a valid floating point value";
    // what() hands the message over as a C string.
    return message.substr(0, message.find('\0'));
}

TypedError Classify(const CalcError& error) {
    const std::type_info& type = typeid(error);
    const std::string message = error.what();
    TypedError typed{ErrorKind::Conversion, message};
    if (type == typeid(ConversionError)) {
        // The message quotes the text; which text is the caller's to check.
        Expect(!message.empty() && message.front() == '\'',
               "conversion error with message " + Printable(message));
    } else if (type == typeid(DivisionByZeroError)) {
        typed.kind = ErrorKind::DivisionByZero;
        Expect(message == "Floating point division by zero",
               "division error with message " + Printable(message));
    } else if (type == typeid(InvalidOperationError)) {
        typed.kind = ErrorKind::InvalidOperation;
        Expect(message == "Invalid floating point operation",
               "invalid-operation error with message " + Printable(message));
    } else if (type == typeid(OverflowError)) {
        typed.kind = ErrorKind::Overflow;
        Expect(message == "Floating point overflow",
               "overflow error with message " + Printable(message));
    } else {
        Broken(std::string("a CalcError that is none of the four typed errors: ") + type.name() +
               " " + Printable(message));
    }
    // Every whole message ends in a letter, so the error box adds its full
    // stop (a conversion message cut at a NUL may end in anything).
    if (!message.empty() && message.back() >= 'a' && message.back() <= 'z') {
        Expect(ErrorBoxText(message) == message + ".",
               "error box text " + Printable(ErrorBoxText(message)) + " for " + Printable(message));
    }
    return typed;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The grammar, step by step, rewritten as a C-locale text for strtod.
std::optional<std::string> Canonical(std::string_view text, char separator) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    std::string out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out += text[i++];
    }
    std::string whole;
    std::string fraction;
    bool separatorTaken = false;
    while (i < text.size() && IsDigit(text[i])) {
        whole += text[i++];
    }
    if (i < text.size() && text[i] == separator) {
        separatorTaken = true;
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            fraction += text[i++];
        }
    }
    if (whole.empty() && fraction.empty() && !separatorTaken) {
        return std::nullopt;
    }
    out += whole.empty() ? "0" : whole;
    out += '.';
    out += fraction.empty() ? "0" : fraction;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        char sign = '+';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            sign = text[i++];
        }
        int exponent = 0;
        while (i < text.size() && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i++] - '0');
        }
        out += 'e';
        out += sign;
        out += std::to_string(exponent);
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return out;
}

} // namespace

ConversionExpectation ExpectConversion(std::string_view text, char separator) {
    ConversionExpectation expected;
    const std::optional<std::string> canonical = Canonical(text, separator);
    if (!canonical) {
        return expected;
    }
    expected.grammatical = true;
    const double nearest = std::strtod(canonical->c_str(), nullptr);
    const long double extended = std::strtold(canonical->c_str(), nullptr);
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        // glibc rounds to nearest, so strtold overflows exactly where the
        // 80-bit rounding does: from halfway past the largest finite value.
        expected.beyondExtended = std::isinf(extended);
    } else {
        // Without an 80-bit type the extended range cannot be told from the
        // double range here; allow either error beyond a double.
        expected.extendedKnown = false;
    }
    if (std::isfinite(nearest)) {
        expected.nearest = nearest;
    }
    const auto narrowed = static_cast<double>(extended);
    if (!expected.beyondExtended && std::isfinite(narrowed)) {
        expected.viaExtended = narrowed;
    }
    expected.overflowAllowed =
        !expected.beyondExtended && (!std::isfinite(nearest) || !std::isfinite(narrowed) ||
                                     std::fabs(extended) > static_cast<long double>(DBL_MAX));
    return expected;
}

namespace {

// |value| = d0.d1d2... x 10^exponent, digits being d0 d1 d2 ...
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of |value| (value finite, non-zero). A double
// has at most 767 significant decimal digits, so 780 after the point are
// exact, and glibc prints them exactly.
Decimal ExactDecimal(double value) {
    char buf[1024];
    const int n = std::snprintf(buf, sizeof buf, "%.780e", std::fabs(value));
    const std::string_view printed(buf, static_cast<std::size_t>(n));
    const std::size_t e = printed.find('e');
    Decimal d;
    d.digits += printed[0];
    d.digits += printed.substr(2, e - 2);
    d.exponent = std::atoi(buf + e + 1);
    return d;
}

// Keeps the first count digits, rounding half away from zero on the digit
// after them; a carry out of the first digit raises the exponent. count may be
// zero (only the carry can survive) or negative (nothing survives).
Decimal RoundDigits(const Decimal& d, int count) {
    Decimal out;
    out.exponent = d.exponent;
    if (count < 0) {
        return out;
    }
    const auto keep = static_cast<std::size_t>(count);
    const bool roundsUp = keep < d.digits.size() && d.digits[keep] >= '5';
    out.digits = d.digits.substr(0, keep);
    if (roundsUp) {
        std::size_t i = out.digits.size();
        while (i > 0 && out.digits[i - 1] == '9') {
            out.digits[--i] = '0';
        }
        if (i == 0) {
            out.digits.insert(out.digits.begin(), '1');
            ++out.exponent;
        } else {
            ++out.digits[i - 1];
        }
    }
    return out;
}

} // namespace

std::string ReferenceFixed(double value, char separator) {
    const std::string zero = std::string("0") + separator + "00";
    if (value == 0) {
        return zero;
    }
    const Decimal significant = RoundDigits(ExactDecimal(value), 18);
    const std::string sign = value < 0 ? "-" : "";
    if (significant.exponent >= 18) {
        // More than 18 digits before the separator: scientific form.
        std::string digits = significant.digits;
        while (digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
        }
        std::string out = sign + digits[0];
        if (digits.size() > 1) {
            out += separator;
            out += digits.substr(1);
        }
        return out + "E" + std::to_string(significant.exponent);
    }
    // Digits down to the hundredths: exponent + 1 before the separator, two after.
    const Decimal cents = RoundDigits(significant, significant.exponent + 3);
    if (cents.digits.empty() || cents.digits.find_first_not_of('0') == std::string::npos) {
        return zero;
    }
    // Place the kept digits on a grid from 10^exponent down to 10^-2.
    std::string grid = cents.digits;
    if (cents.exponent + 3 > static_cast<int>(grid.size())) {
        grid.append(static_cast<std::size_t>(cents.exponent + 3) - grid.size(), '0');
    }
    if (cents.exponent < 0) {
        grid.insert(0, static_cast<std::size_t>(-cents.exponent), '0');
    }
    // grid now starts at 10^max(exponent, 0) and ends at 10^-2.
    const std::string whole = grid.substr(0, grid.size() - 2);
    return sign + (whole.empty() ? "0" : whole) + separator + grid.substr(grid.size() - 2);
}

long double FixedTolerance(double value) {
    if (value == 0) {
        return 0.005L;
    }
    const int exponent = ExactDecimal(value).exponent;
    const long double eighteenth = 0.5L * std::pow(10.0L, static_cast<long double>(exponent - 17));
    return exponent >= 18 ? eighteenth : eighteenth + 0.005L;
}

} // namespace ostrevo::fuzz

#include "calc/float_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace ostrevo {
namespace {

// What one conversion gave: the text, or the value read and where reading
// stopped, with the result code.
struct Written {
    std::string text;
    std::errc ec{};
    friend bool operator==(const Written&, const Written&) = default;
};

struct Read {
    std::uint64_t bits = 0;
    std::size_t used = 0;
    std::errc ec{};
    friend bool operator==(const Read&, const Read&) = default;
};

void PrintTo(const Read& r, std::ostream* out) {
    *out << std::hex << "bits 0x" << r.bits << std::dec << ", used " << r.used << ", ec "
         << static_cast<int>(r.ec);
}

template <typename Write> Written Capture(Write write) {
    std::vector<char> buffer(1500);
    const std::to_chars_result r = write(buffer.data(), buffer.data() + buffer.size());
    return {r.ec == std::errc{} ? std::string(buffer.data(), r.ptr) : std::string(), r.ec};
}

template <typename Parse> Read CaptureRead(const std::string& text, Parse parse) {
    double value = -7.0; // left alone on failure, which the comparison sees
    const std::from_chars_result r = parse(text.data(), text.data() + text.size(), value);
    return {DoubleBits(value), static_cast<std::size_t>(r.ptr - text.data()), r.ec};
}

Written Shortest(double v) {
    return Capture([&](char* f, char* l) { return WriteShortest(f, l, v); });
}
Written ShortestFixed(double v) {
    return Capture([&](char* f, char* l) { return WriteShortestFixed(f, l, v); });
}
Written Fixed(double v, int precision) {
    return Capture([&](char* f, char* l) { return WriteFixed(f, l, v, precision); });
}
Read Parse(const std::string& text) {
    return CaptureRead(
        text, [](const char* f, const char* l, double& v) { return ParseDouble(f, l, v); });
}

// Exact strings, checked on every platform: where the library has the
// conversions these hold it to them, and under WebAssembly they hold the
// fallback, which is what the header gives there.
TEST(FloatChars, WritesTheKnownTexts) {
    const struct {
        double value;
        const char* shortest;
        const char* shortestFixed;
    } cases[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1.0, "1", "1"},
        {0.1, "0.1", "0.1"},
        {-32.0, "-32", "-32"},
        {720.0000000000001, "720.0000000000001", "720.0000000000001"},
        {1e-7, "1e-07", "0.0000001"},
        {1e21, "1e+21", "1000000000000000000000"},
        {1e23, "1e+23", "99999999999999991611392"}, // from 2^53 on: the exact integer
        {0x1p53, "9007199254740992", "9007199254740992"},
        {0x1p60, "1152921504606846976", "1152921504606846976"},
        {1.2345678901234567e20, "123456789012345667584", "123456789012345667584"},
        {DBL_MAX, "1.7976931348623157e+308", nullptr},
        {DBL_MIN, "2.2250738585072014e-308", nullptr},
        {DBL_TRUE_MIN, "5e-324", nullptr},
        {0x1p-1022 * 3, "6.675221575521604e-308", nullptr},
        {HUGE_VAL, "inf", "inf"},
        {-HUGE_VAL, "-inf", "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(Shortest(c.value), (Written{c.shortest, std::errc{}}));
        if (c.shortestFixed != nullptr) {
            EXPECT_EQ(ShortestFixed(c.value), (Written{c.shortestFixed, std::errc{}}));
        }
    }
}

TEST(FloatChars, RoundsFixedDecimalsHalfToEven) {
    const struct {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.12"}, // exactly half: to even
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {2.675, 2, "2.67"}, // held slightly below 2.675
        {-0.004, 2, "-0.00"},
        {9.995, 2, "9.99"},
        {99.995, 2, "100.00"}, // held slightly above: carries into the integer
        {720.0, 0, "720"},
        {1e23, 2, "99999999999999991611392.00"},
        {0.1, 55, "0.1000000000000000055511151231257827021181583404541015625"},
        {DBL_TRUE_MIN, 3, "0.000"},
        {-HUGE_VAL, 2, "-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fixed(c.value, c.precision), (Written{c.text, std::errc{}}));
    }
}

TEST(FloatChars, ReadsTheKnownTexts) {
    const std::string zeros(900, '0');
    const struct {
        std::string text;
        double value;
        std::size_t used;
    } cases[] = {
        {"5", 5.0, 1},
        {"-0", -0.0, 2},
        {".5", 0.5, 2},
        {"5.", 5.0, 2},
        {"1e", 1.0, 1}, // an exponent without digits is not read
        {"1e+", 1.0, 1},
        {"1E5x", 1e5, 3},
        {"25e-2", 0.25, 5},
        {"9007199254740993", 0x1p53, 16}, // a tie, to even
        {"9007199254740995", 0x1p53 + 4, 16},
        {"9007199254740993" + zeros + "1e-901", 0x1p53 + 2, 922}, // just above the tie
        {"1797693134862315807e290", DBL_MAX, 23},
        {"4e-320", 0x1.fap-1062, 6}, // subnormal
        {"2.4703282292062328e-324", DBL_TRUE_MIN, 23},
        {"infinity", HUGE_VAL, 8},
        {"-inf", -HUGE_VAL, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(Parse(c.text), (Read{DoubleBits(c.value), c.used, std::errc{}}));
    }
    // Out of range: too large, or rounding to zero from non-zero digits.
    for (const std::string text :
         {"1e400", "1797693134862315808e290", "1e-400", "2.4703282292062327e-324"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parse(text),
                  (Read{DoubleBits(-7.0), text.size(), std::errc::result_out_of_range}));
    }
    for (const std::string text : {"", "+1", ".", "-", "e5", "x"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parse(text), (Read{DoubleBits(-7.0), 0, std::errc::invalid_argument}));
    }
}

TEST(FloatChars, ReportsATooSmallBuffer) {
    char buffer[4];
    EXPECT_EQ(WriteFixed(buffer, buffer + sizeof buffer, 12345.0, 0).ec,
              std::errc::value_too_large);
    EXPECT_EQ(WriteShortest(buffer, buffer + sizeof buffer, 0.12345).ec,
              std::errc::value_too_large);
    EXPECT_EQ(WriteShortestFixed(buffer, buffer + sizeof buffer, 1e23).ec,
              std::errc::value_too_large);
}

#if defined(__cpp_lib_to_chars)

// The check table: the fallback against the standard library on the same
// inputs, byte for byte, in every form the core uses. The library is called
// here by name: a build may hand the core the fallback all the same (the
// Windows one does, for its size), and the table must still hold it to the
// library there.
Written LibraryShortest(double v) {
    return Capture([&](char* f, char* l) { return std::to_chars(f, l, v); });
}
Written LibraryShortestFixed(double v) {
    return Capture(
        [&](char* f, char* l) { return std::to_chars(f, l, v, std::chars_format::fixed); });
}
Written LibraryFixed(double v, int precision) {
    return Capture([&](char* f, char* l) {
        return std::to_chars(f, l, v, std::chars_format::fixed, precision);
    });
}
Read LibraryParse(const std::string& text) {
    return CaptureRead(
        text, [](const char* f, const char* l, double& v) { return std::from_chars(f, l, v); });
}
Written FallbackShortest(double v) {
    return Capture([&](char* f, char* l) { return fallback::WriteShortest(f, l, v); });
}
Written FallbackShortestFixed(double v) {
    return Capture([&](char* f, char* l) { return fallback::WriteShortestFixed(f, l, v); });
}
Written FallbackFixed(double v, int precision) {
    return Capture([&](char* f, char* l) { return fallback::WriteFixed(f, l, v, precision); });
}
Read FallbackParse(const std::string& text) {
    return CaptureRead(text, [](const char* f, const char* l, double& v) {
        return fallback::ParseDouble(f, l, v);
    });
}

double FromBits(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The number of decimals that writes v exactly (the "%f" rounding's input).
int ExactDecimals(double v) {
    int decimals = 0;
    for (double scaled = std::fabs(v); scaled != std::floor(scaled); scaled *= 2) {
        ++decimals;
    }
    return decimals;
}

// A double with its bits drawn at random: every binade alike.
double RandomDouble(std::mt19937_64& random) {
    for (;;) {
        const double v = FromBits(random());
        if (std::isfinite(v)) {
            return v;
        }
    }
}

// A value as people type them: a few digits, a decimal exponent near zero.
double RandomTyped(std::mt19937_64& random) {
    std::uniform_int_distribution<std::size_t> digitCount(1, 9);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::string text = std::to_string(random() % 1'000'000'000ULL).substr(0, digitCount(random));
    text += "e" + std::to_string(exponent(random));
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

struct Mismatches {
    int count = 0;
    void Check(bool same) { count += same ? 0 : 1; }
};

void CheckWriters(double v, Mismatches& m) {
    const Written shortest = LibraryShortest(v);
    EXPECT_EQ(FallbackShortest(v), shortest) << shortest.text;
    m.Check(FallbackShortest(v) == shortest);
    const Written shortestFixed = LibraryShortestFixed(v);
    EXPECT_EQ(FallbackShortestFixed(v), shortestFixed) << shortestFixed.text;
    m.Check(FallbackShortestFixed(v) == shortestFixed);
    for (const int precision : {0, 2, 6, ExactDecimals(v)}) {
        const Written fixed = LibraryFixed(v, precision);
        EXPECT_EQ(FallbackFixed(v, precision), fixed) << fixed.text;
        m.Check(FallbackFixed(v, precision) == fixed);
    }
}

// Reads the text, its scientific "digits e exponent" form (how the input
// grammar and the exact decimals hand numbers over) and its negation.
void CheckReaders(const std::string& text, Mismatches& m) {
    for (const std::string& t : {text, "-" + text}) {
        const Read native = LibraryParse(t);
        EXPECT_EQ(FallbackParse(t), native) << t.substr(0, 60);
        m.Check(FallbackParse(t) == native);
    }
}

// digits with the point removed, as "digits e-decimals".
std::string Scientific(const std::string& fixedText) {
    const std::size_t point = fixedText.find('.');
    if (point == std::string::npos) {
        return fixedText + "e0";
    }
    return fixedText.substr(0, point) + fixedText.substr(point + 1) + "e-" +
           std::to_string(fixedText.size() - point - 1);
}

// The exact decimal text of the point halfway between two adjacent doubles:
// half the sum of their exact expansions, worked digit by digit.
std::string Midpoint(double low, double high) {
    const int decimals = std::max(ExactDecimals(low), ExactDecimals(high)) + 1;
    const std::string a = LibraryFixed(low, decimals).text;
    std::string b = LibraryFixed(high, decimals).text;
    std::string sum(b.size() + 1, '0');
    const std::string aa = std::string(b.size() - a.size(), '0') + a;
    int carry = 0;
    for (std::size_t i = b.size(); i-- > 0;) {
        if (b[i] == '.') {
            sum[i + 1] = '.';
            continue;
        }
        const int d = (aa[i] - '0') + (b[i] - '0') + carry;
        sum[i + 1] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    std::string half;
    int rest = 0;
    for (const char c : sum) {
        if (c == '.') {
            half += '.';
            continue;
        }
        const int d = rest * 10 + (c - '0');
        half += static_cast<char>('0' + d / 2);
        rest = d % 2;
    }
    const std::size_t nonZero = half.find_first_not_of('0');
    return half.substr(half[nonZero] == '.' ? nonZero - 1 : nonZero);
}

TEST(FloatChars, FallbackWritesAsTheStandardLibrary) {
    std::mt19937_64 random(20261216);
    Mismatches m;
    int checked = 0;
    for (int i = 0; i < 3000; ++i, ++checked) {
        CheckWriters(RandomDouble(random), m);
        CheckWriters(RandomTyped(random), m);
    }
    // Every power of two, the subnormal ones included, and its neighbours.
    for (int e = -1074; e <= 1023; ++e, ++checked) {
        const double p = std::ldexp(1.0, e);
        CheckWriters(p, m);
        CheckWriters(std::nextafter(p, 0.0), m);
        CheckWriters(std::nextafter(p, HUGE_VAL), m);
    }
    // From 2^53 on every double is an integer: the shortest fixed form is exact.
    for (int i = 0; i < 500; ++i, ++checked) {
        std::uniform_real_distribution<double> exponent(53, 80);
        CheckWriters(std::ldexp(1.0 + static_cast<double>(random() % 1000) / 1000,
                                static_cast<int>(exponent(random))),
                     m);
    }
    // Exact ties for the fixed rounding: odd multiples of 2^-k at k-1 decimals.
    for (int i = 0; i < 1000; ++i) {
        const int k = 1 + static_cast<int>(random() % 30);
        const double v = std::ldexp(static_cast<double>((random() % 100000) * 2 + 1), -k);
        const Written fixed = LibraryFixed(v, k - 1);
        EXPECT_EQ(FallbackFixed(v, k - 1), fixed);
        m.Check(FallbackFixed(v, k - 1) == fixed);
    }
    EXPECT_EQ(m.count, 0) << "of " << checked << " values";
}

TEST(FloatChars, FallbackReadsAsTheStandardLibrary) {
    std::mt19937_64 random(6);
    Mismatches m;
    for (int i = 0; i < 3000; ++i) {
        const double v = std::fabs(RandomDouble(random));
        CheckReaders(LibraryShortest(v).text, m);
        CheckReaders(Scientific(LibraryShortestFixed(v).text), m);
        CheckReaders(LibraryShortest(RandomTyped(random)).text, m);
    }
    // Halfway between neighbours: the tie itself goes to even, a unit in the
    // last place above or below it decides.
    for (int i = 0; i < 1000; ++i) {
        double low = std::fabs(RandomDouble(random));
        if (i % 4 == 0) {
            low = std::ldexp(1.0 + static_cast<double>(random() % 4096) / 4096, 53 + i % 20);
        } else if (i % 4 == 1) {
            low = std::ldexp(1.0 + static_cast<double>(random() % 4096) / 4096,
                             -1074 + static_cast<int>(random() % 60));
        }
        const double high = std::nextafter(low, HUGE_VAL);
        if (!std::isfinite(high)) {
            continue;
        }
        const std::string mid = Midpoint(low, high);
        CheckReaders(mid, m);
        CheckReaders(Scientific(mid), m);
        CheckReaders(mid + "000000001", m);
        std::string below = mid;
        below.back() = static_cast<char>(below.back() - 1); // a tie ends in 5
        CheckReaders(below + "9999999", m);
    }
    // Long inputs: the digits past the 780th still decide.
    const std::string ones(1000, '1');
    for (const std::string& text :
         {"0." + ones, ones + "e-700", ones + "e-1300", ones + "e-1000"}) {
        CheckReaders(text, m);
    }
    // The ends of the range.
    for (const std::string text : {"1.7976931348623157e308",
                                   "1.7976931348623158e308",
                                   "1.797693134862315807e308",
                                   "1.797693134862315808e308",
                                   "2.2250738585072011e-308",
                                   "2.2250738585072014e-308",
                                   "4.9406564584124654e-324",
                                   "2.4703282292062327e-324",
                                   "2.4703282292062328e-324",
                                   "1e-400",
                                   "1e400",
                                   "1e-99999999999999999999",
                                   "0e999999",
                                   "inf",
                                   "nan",
                                   "nan(x1)",
                                   "Infinity",
                                   "1e",
                                   "1e+",
                                   "1.e5",
                                   ".e5",
                                   "00000.000001e6"}) {
        CheckReaders(text, m);
    }
    EXPECT_EQ(m.count, 0);
}

#endif

} // namespace
} // namespace ostrevo

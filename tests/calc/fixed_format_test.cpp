#include "calc/fixed_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace ostrevo {
namespace {

struct Formats {
    double value;
    const char* text; // with the separator ','
};

// Each value is first rounded to 18 significant digits from its exact
// expansion, then to two decimals, halves away from zero both times.
TEST(FormatFixed, RoundsTwiceHalvesAwayFromZero) {
    const Formats cases[] = {
        {5, "5,00"},
        {-32, "-32,00"},
        {720, "720,00"},
        {0, "0,00"},
        {-0.0, "0,00"},
        {0.125, "0,13"},
        {0.625, "0,63"},
        {-0.125, "-0,13"},
        {2.675, "2,67"}, // the double lies below 2.675
        {1.005, "1,00"}, // below 1.005
        {0.015, "0,01"}, // below 0.015
        {0.005, "0,01"}, // the double lies above 0.005
        {-0.005, "-0,01"},
        {0.0049, "0,00"},
        {-0.004, "0,00"}, // rounds to zero: no sign
        {0.001, "0,00"},
        {0.995, "0,99"},
        {99.999, "100,00"}, // the carry adds a digit
        {1234.5678, "1234,57"},
        // The double lies below the half, but its 18 significant digits are
        // 1020635.74500000000, which then rounds up.
        {1020635.745, "1020635,75"},
        {1052609528393.495, "1052609528393,50"},
        // 1000000000000000.125 is exact: its 19th digit is a true half.
        {1000000000000000.125, "1000000000000000,13"},
        {-1000000000000000.125, "-1000000000000000,13"},
        {0x1p-1074, "0,00"},
        {-0x1p-1074, "0,00"},
        {DBL_MIN, "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, ','), c.text);
    }
}

TEST(FormatFixed, SwitchesToScientificBeyondEighteenIntegerDigits) {
    const Formats cases[] = {
        {1e17, "100000000000000000,00"},
        {999999999999999872.0, "999999999999999872,00"}, // the double below 10^18
        {1e18, "1E18"},
        {0x1.fffffffffffffp+59, "1,15292150460684685E18"},
        {1.25e19, "1,25E19"},
        {-1.25e19, "-1,25E19"},
        {1e20, "1E20"},
        {123456789012345678901234.0, "1,23456789012345686E23"},
        {DBL_MAX, "1,79769313486231571E308"},
        {-DBL_MAX, "-1,79769313486231571E308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFixed(c.value, ','), c.text);
    }
}

TEST(FormatFixed, WritesTheGivenSeparator) {
    EXPECT_EQ(FormatFixed(-2.675, '.'), "-2.67");
    EXPECT_EQ(FormatFixed(1.25e19, '.'), "1.25E19");
}

TEST(FormatInteger, WritesPlainDecimal) {
    EXPECT_EQ(FormatInteger(720), "720");
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-9999999), "-9999999");
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

} // namespace
} // namespace ostrevo

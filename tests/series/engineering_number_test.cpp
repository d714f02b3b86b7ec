#include "series/engineering_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ostrevo::NumberText;
using ostrevo::NumberTextFault;
using ostrevo::ParseEngineeringNumber;

struct Accepted {
    std::string text;
    long long significand;
    int exponent;
};

class EngineeringNumberAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(EngineeringNumberAccepts, ReadsTheExactValue) {
    const Accepted& c = GetParam();
    const NumberText n = ParseEngineeringNumber(c.text);
    ASSERT_EQ(n.fault, NumberTextFault::none) << c.text;
    EXPECT_EQ(n.value.significand, c.significand) << c.text;
    EXPECT_EQ(n.value.exponent, c.exponent) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EngineeringNumberAccepts,
    testing::Values(Accepted{"4700", 47, 2}, Accepted{"4.7k", 47, 2}, Accepted{"4,7k", 47, 2},
                    Accepted{"4k7", 47, 2}, Accepted{"4K7", 47, 2}, Accepted{"2M2", 22, 5},
                    Accepted{"0R47", 47, -2}, Accepted{"R47", 47, -2}, Accepted{"240R", 24, 1},
                    Accepted{"4r7", 47, -1}, Accepted{"4.7R", 47, -1}, Accepted{"50u", 5, -5},
                    Accepted{"50\xC2\xB5", 5, -5}, Accepted{"50\xCE\xBC", 5, -5},
                    Accepted{"3.5m", 35, -4}, Accepted{"3,5m", 35, -4}, Accepted{"1G", 1, 9},
                    Accepted{"100p", 1, -10}, Accepted{"22n", 22, -9}, Accepted{"1.25", 125, -2},
                    Accepted{"5", 5, 0}, Accepted{".5", 5, -1}, Accepted{"5.", 5, 0},
                    Accepted{"007.50", 75, -1}, Accepted{"-5", -5, 0}, Accepted{"+5", 5, 0},
                    Accepted{"0", 0, 0}, Accepted{"0.000", 0, 0}, Accepted{"-0", 0, 0},
                    Accepted{"1" + std::string(300, '0'), 1, 300},
                    Accepted{"123456789012345678", 123456789012345678, 0},
                    // Zeros past 18 digits are no extra precision.
                    Accepted{"1234567890123456780000", 123456789012345678, 4}));

struct Refused {
    std::string text;
    NumberTextFault fault;
};

class EngineeringNumberRefuses : public testing::TestWithParam<Refused> {};

TEST_P(EngineeringNumberRefuses, SaysWhy) {
    const Refused& c = GetParam();
    EXPECT_EQ(ParseEngineeringNumber(c.text).fault, c.fault) << c.text;
}

constexpr auto kNotANumber = NumberTextFault::notANumber;

INSTANTIATE_TEST_SUITE_P(
    Texts, EngineeringNumberRefuses,
    testing::Values(
        Refused{"", kNotANumber}, Refused{"k", kNotANumber}, Refused{"k7", kNotANumber},
        Refused{"R", kNotANumber}, Refused{".", kNotANumber}, Refused{"-", kNotANumber},
        Refused{"4k7k", kNotANumber}, Refused{"4.7k7", kNotANumber}, Refused{"4k7.5", kNotANumber},
        Refused{"1.5.3", kNotANumber}, Refused{"1e3", kNotANumber}, Refused{" 5", kNotANumber},
        Refused{"5 ", kNotANumber}, Refused{"5V", kNotANumber}, Refused{"4.7kΩ", kNotANumber},
        Refused{"4x7", kNotANumber}, Refused{"--5", kNotANumber}, Refused{"\xC2", kNotANumber},
        Refused{"5T", kNotANumber}, Refused{"1234567890123456789", NumberTextFault::tooManyDigits},
        Refused{"0.1234567890123456789", NumberTextFault::tooManyDigits},
        Refused{"1" + std::string(308, '0'), NumberTextFault::outOfRange},
        Refused{"0." + std::string(307, '0') + "1", NumberTextFault::outOfRange}));

TEST(EngineeringNumber, HugeTextsEndQuickly) {
    EXPECT_EQ(ParseEngineeringNumber(std::string(1'000'000, '0') + "1").fault,
              NumberTextFault::none);
    EXPECT_EQ(ParseEngineeringNumber("1" + std::string(1'000'000, '0')).fault,
              NumberTextFault::outOfRange);
    EXPECT_EQ(ParseEngineeringNumber(std::string(1'000'000, '9')).fault,
              NumberTextFault::tooManyDigits);
}

} // namespace

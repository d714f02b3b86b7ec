/*
 * Feeds resistor and current texts to ParseEngineeringNumber and checks either the exact decimal
 * it reads or the fault it reports. Two parameterized suites hold the accepted and the refused
 * texts, so a new text is a new table entry. A last test gives it texts of a million characters,
 * where the right fault must still come out.
 */
#include "series/engineering_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ostrevo::NumberText;
using ostrevo::NumberTextFault;
using ostrevo::ParseEngineeringNumber;

// The expected value is in normal form, without trailing zeros in the significand: "4700" is 47
// and 2, not 4700 and 0.
struct Accepted {
    std::string text;
    long long significand;
    int exponent;
};

class EngineeringNumberAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(EngineeringNumberAccepts, ReadsTheExactValue) {
    const Accepted& c = GetParam();
    const NumberText n = ParseEngineeringNumber(c.text);
    // The value is compared only after the fault is known to be None, hence ASSERT.
    ASSERT_EQ(n.fault, NumberTextFault::None) << c.text;
    EXPECT_EQ(n.value.significand, c.significand) << c.text;
    EXPECT_EQ(n.value.exponent, c.exponent) << c.text;
}

// A unit letter may stand in for the decimal point: "4k7" is 4.7 * 10^3, so 47 and 2, and "0R47"
// is 47 and -2. Case matters between M and m: "2M2" is 22 * 10^5 but "3.5m" is 35 * 10^-4. The two
// byte pairs after 50 are the UTF-8 micro sign and the Greek mu, both read as u.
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

constexpr auto NotANumberText = NumberTextFault::NotANumber;

// R may open a text, as in "R47", but "k7" may not. A point and an inner letter together, as in
// "4.7k7", would mark two decimal places. Nineteen significant digits are one too many, on either
// side of the point. 10^308 is out of range although a double could hold it.
INSTANTIATE_TEST_SUITE_P(
    Texts, EngineeringNumberRefuses,
    testing::Values(Refused{"", NotANumberText}, Refused{"k", NotANumberText},
                    Refused{"k7", NotANumberText}, Refused{"R", NotANumberText},
                    Refused{".", NotANumberText}, Refused{"-", NotANumberText},
                    Refused{"4k7k", NotANumberText}, Refused{"4.7k7", NotANumberText},
                    Refused{"4k7.5", NotANumberText}, Refused{"1.5.3", NotANumberText},
                    Refused{"1e3", NotANumberText}, Refused{" 5", NotANumberText},
                    Refused{"5 ", NotANumberText}, Refused{"5V", NotANumberText},
                    Refused{"4.7kΩ", NotANumberText}, Refused{"4x7", NotANumberText},
                    Refused{"--5", NotANumberText}, Refused{"\xC2", NotANumberText},
                    Refused{"5T", NotANumberText},
                    Refused{"1234567890123456789", NumberTextFault::TooManyDigits},
                    Refused{"0.1234567890123456789", NumberTextFault::TooManyDigits},
                    Refused{"1" + std::string(308, '0'), NumberTextFault::OutOfRange},
                    Refused{"0." + std::string(307, '0') + "1", NumberTextFault::OutOfRange}));

TEST(EngineeringNumber, HugeTextsEndQuickly) {
    // Leading zeros count neither as digits nor towards the range, so this reads as 1.
    EXPECT_EQ(ParseEngineeringNumber(std::string(1'000'000, '0') + "1").fault,
              NumberTextFault::None);
    EXPECT_EQ(ParseEngineeringNumber("1" + std::string(1'000'000, '0')).fault,
              NumberTextFault::OutOfRange);
    // This number is also far out of range, but the excess of digits is the fault reported.
    EXPECT_EQ(ParseEngineeringNumber(std::string(1'000'000, '9')).fault,
              NumberTextFault::TooManyDigits);
}

} // namespace

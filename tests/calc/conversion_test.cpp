#include "calc/conversion.h"
#include "calc/errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace ostrevo {
namespace {

struct Converts {
    std::string text;
    char separator;
    double value;
};

TEST(StrToFloat, ReadsTheGrammar) {
    const Converts cases[] = {
        {"12", ',', 12},
        {"  12  ", ',', 12},
        {",", ',', 0},
        {".", '.', 0},
        {"-,", ',', -0.0},
        {"+,5", ',', 0.5},
        {"5,", ',', 5},
        {"-1,5", ',', -1.5},
        {"1.5", '.', 1.5},
        {"1,5e3", ',', 1500},
        {"1.5E3", '.', 1500},
        {"1,5e", ',', 1.5}, // an exponent without digits is allowed
        {"1e+", ',', 1},
        {"25e-2", ',', 0.25},
        {"1e0000000000002", ',', 100}, // zeros keep the exponent below 500
        {"0,1", ',', 0.1},
        {"000000000000000000000000000001", ',', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double value = StrToFloat(c.text, c.separator);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

// The double nearest the decimal text, halfway cases to even, digits far
// beyond the 17th still deciding, the subnormal range without error.
TEST(StrToFloat, RoundsCorrectlyToDouble) {
    const std::string zeros(900, '0');
    const Converts cases[] = {
        {"9007199254740993", ',', 0x1p53},                    // 2^53 + 1: a tie, to even
        {"9007199254740995", ',', 0x1p53 + 4},                // a tie, to even upwards
        {"9007199254740993," + zeros + "1", ',', 0x1p53 + 2}, // just above the tie
        {"9007199254740993," + zeros, ',', 0x1p53},           // trailing zeros are no sticky
        {"9007199254740992," + zeros + "9", ',', 0x1p53},     // just above 2^53
        {"0,1000000000000000055511151231257827021181583404541015625", ',', 0.1},
        {"2,675", ',', 0x1.566666666666666p+1},
        {"1,7976931348623157e308", ',', DBL_MAX},
        {"1,7976931348623158e308", ',', DBL_MAX}, // still below the halfway point
        {"2,2250738585072014e-308", ',', DBL_MIN},
        {"4,9406564584124654e-324", ',', 0x1p-1074},
        {"2,4703282292062328e-324", ',', 0x1p-1074}, // just above half the smallest
        {"2,4703282292062327e-324", ',', 0},         // just below: zero, no error
        {"-1e-400", ',', -0.0},
        {"1e-4999", ',', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const double value = StrToFloat(c.text, c.separator);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

TEST(StrToFloat, RefusesTextsOutsideTheGrammar) {
    const struct {
        std::string text;
        char separator;
    } cases[] = {
        {"", ','},        {" ", ','},     {"abc", ','},    {"1 5", ','}, {"1,5,5", ','},
        {"+", ','},       {"-", ','},     {"e5", ','},     {"--1", ','}, {"1,5", '.'},
        {"1.5", ','},     {"1 000", ','}, {"\t1", ','},    {"1\n", ','}, {"0x10", ','},
        {"1e5000", ','}, // the fourth digit would take the exponent to 5000
        {"1e-5000", ','}, {"1e5,", ','},  {"1,5e3e", ','}, {"inf", ','}, {"nan", ','},
        {"1e 5", ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            StrToFloat(c.text, c.separator);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + c.text + "' is not a valid floating point value");
        }
    }
}

// The digits of 2^16384 - 2^16319, the first value that overflows the 80-bit
// extended format, worked out by plain decimal doubling.
std::string ExtendedOverflowBoundary() {
    std::vector<int> digits{1}; // little-endian
    std::vector<int> low;
    for (int bit = 1; bit <= 16384; ++bit) {
        int carry = 0;
        for (int& d : digits) {
            d = d * 2 + carry;
            carry = d / 10;
            d %= 10;
        }
        if (carry != 0) {
            digits.push_back(carry);
        }
        if (bit == 16319) {
            low = digits;
        }
    }
    int borrow = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[i] -= borrow + (i < low.size() ? low[i] : 0);
        borrow = digits[i] < 0 ? 1 : 0;
        digits[i] += borrow * 10;
    }
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        text += static_cast<char>('0' + *it);
    }
    return text;
}

std::string MinusOne(std::string digits) {
    std::size_t i = digits.size();
    while (digits[--i] == '0') {
        digits[i] = '9';
    }
    --digits[i];
    return digits;
}

// Beyond the extended range the text itself is refused; below it, a value
// that only a double cannot hold converts and then overflows.
TEST(StrToFloat, TellsExtendedOverflowFromDoubleOverflow) {
    const std::string boundary = ExtendedOverflowBoundary();
    ASSERT_EQ(boundary.size(), 4933u);
    ASSERT_EQ(boundary.substr(0, 12), "118973149535");
    const std::string beyondExtended[] = {
        boundary,
        boundary + ",0000",
        "-" + boundary,
        "0," + boundary + "e4933",
        boundary + ",0000000000000000000000000000001",
        "0,118973149535723176505351158983e4933",
        "1e4999",
    };
    for (const auto& text : beyondExtended) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THROW(StrToFloat(text, ','), ConversionError);
    }
    const std::string beyondDouble[] = {
        MinusOne(boundary),
        MinusOne(boundary) + ",99999999999999999999",
        MinusOne(boundary) + "9e-1",
        "0,118973149535723176505351158982e4933",
        std::string(310, '9'),
        "1e309",
        "-1e500",
        "1,7976931348623159e308",
        "0,0001e4935",
    };
    for (const auto& text : beyondDouble) {
        SCOPED_TRACE(text.substr(0, 40));
        try {
            StrToFloat(text, ',');
            ADD_FAILURE() << "converted";
        } catch (const OverflowError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}

} // namespace
} // namespace ostrevo

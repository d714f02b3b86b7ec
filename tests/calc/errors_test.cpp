/*
 * Pins the exact wording of the calculation errors and the rule by which a message gains its
 * closing full stop for display.
 */
#include "calc/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrevo {
namespace {

TEST(ErrorMessages, AreWordForWord) {
    EXPECT_STREQ(ConversionError(" 1 5 ").what(), "' 1 5 ' is not a valid floating point value");
    EXPECT_STREQ(ConversionError("").what(), "'' is not a valid floating point value");
    EXPECT_STREQ(DivisionByZeroError().what(), "Floating point division by zero");
    EXPECT_STREQ(InvalidOperationError().what(), "Invalid floating point operation");
    EXPECT_STREQ(OverflowError().what(), "Floating point overflow");
}

// The last character is compared with '.', code 46: '7' (55) gains a stop, while ')' (41) and '.'
// itself do not. An empty message has no last character and stays empty. Bytes must compare as
// unsigned here, since the UTF-8 ending of В, 0x92, would be negative as a signed char.
TEST(ErrorBoxText, AppendsFullStopOnlyAfterCharactersAbovePoint) {
    const struct {
        std::string message;
        std::string shown;
    } cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Floating point overflow", "Floating point overflow."},
        {"ends with a digit 7", "ends with a digit 7."}, // '7' is 55
        {"already ends.", "already ends."},
        {"ends with a dash -", "ends with a dash -"}, // 45
        {"ends with a bracket)", "ends with a bracket)"},
        {"ends in Cyrillic В", "ends in Cyrillic В."}, // a multibyte character sorts above
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorBoxText(c.message), c.shown);
    }
}

} // namespace
} // namespace ostrevo

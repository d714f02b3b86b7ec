/*
 * Checks which character a number field receives for each key, and that the result converts.
 * FilterNumberKey returns the character to insert, or u'\0' for a swallowed key; Typed collects
 * those characters into a field, which StrToFloat then reads with the same separator.
 */
#include "calc/conversion.h"
#include "calc/key_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrevo {
namespace {

TEST(FilterNumberKey, PassesDigitsAndBackspaceSwallowsTheRest) {
    for (char16_t ch = u'0'; ch <= u'9'; ++ch) {
        EXPECT_EQ(FilterNumberKey(ch, u','), ch);
    }
    EXPECT_EQ(FilterNumberKey(u'\b', u','), u'\b');
    // '/' and ':' are the ASCII neighbours of '0' and '9', so a range check off by one shows here;
    // the last entry is a decimal digit in Unicode, yet not accepted.
    const char16_t swallowed[] = {
        u'-', u'+', u'e', u'E', u'a', u' ', u'/', u':', u'\0', u'\r', char16_t{22} /* Ctrl+V */,
        u'Ж', u'٣'};
    for (const char16_t ch : swallowed) {
        SCOPED_TRACE(static_cast<int>(ch));
        EXPECT_EQ(FilterNumberKey(ch, u','), u'\0');
        EXPECT_EQ(FilterNumberKey(ch, u'.'), u'\0');
    }
}

TEST(FilterNumberKey, BothSeparatorKeysTypeTheLocalesSeparator) {
    for (const char16_t separator : {u',', u'.'}) {
        EXPECT_EQ(FilterNumberKey(u'.', separator), separator);
        EXPECT_EQ(FilterNumberKey(u',', separator), separator);
    }
}

// What a field holds after typing keys one by one.
std::string Typed(std::u16string_view keys, char16_t separator) {
    std::string field;
    for (const char16_t key : keys) {
        if (const char16_t ch = FilterNumberKey(key, separator); ch != u'\0') {
            field += static_cast<char>(ch);
        }
    }
    return field;
}

// A point-decimal locale used to receive "1,5" for "1.5" and refuse it.
TEST(FilterNumberKey, TypedFractionsConvertInEitherLocale) {
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(separator);
        // In the third text '-', '+' and 'e' are dropped and '.' becomes the separator, so
        // "1-.+5e" also leaves "1,5" or "1.5".
        for (const std::u16string_view keys : {u"1.5", u"1,5", u"1-.+5e"}) {
            const std::string field = Typed(keys, static_cast<char16_t>(separator));
            EXPECT_EQ(field, std::string("1") + separator + "5");
            EXPECT_EQ(StrToFloat(field, separator), 1.5);
        }
    }
}

} // namespace
} // namespace ostrevo

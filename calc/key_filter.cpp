#include "calc/key_filter.h"

namespace ostrevo {

char16_t FilterNumberKey(char16_t ch, char16_t decimalSeparator) {
    constexpr char16_t backspace = 8;
    if ((ch >= u'0' && ch <= u'9') || ch == backspace) {
        return ch;
    }
    // Both keys type the locale's separator: a point-decimal locale must be
    // able to enter fractions too, and a comma-decimal keypad sends '.'.
    if (ch == u'.' || ch == u',') {
        return decimalSeparator;
    }
    return u'\0';
}

char InputDecimalSeparator(std::u16string_view localePoint) {
    if (localePoint.size() == 1 && localePoint[0] < 128) {
        return static_cast<char>(localePoint[0]);
    }
    return '.';
}

} // namespace ostrevo

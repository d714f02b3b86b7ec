#pragma once

#include <string_view>

namespace ostrevo {

// One typed character (a UTF-16 code unit) in, the character to deliver out,
// or u'\0' to swallow the keystroke. Digits and backspace pass; both '.' and
// ',' become decimalSeparator, so either key types a fraction in any locale.
char16_t FilterNumberKey(char16_t ch, char16_t decimalSeparator);

// The separator a window types and converts with, from the locale's decimal
// point: the core reads and writes numbers with a one-byte separator, so a
// locale whose point is not one ASCII character (Arabic, Persian) gets '.',
// for typing and converting alike, and the two always agree.
char InputDecimalSeparator(std::u16string_view localePoint);

} // namespace ostrevo

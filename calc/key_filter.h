#pragma once

namespace ostrevo {

// One typed character (a UTF-16 code unit) in, the character to deliver out,
// or u'\0' to swallow the keystroke. Digits and backspace pass; both '.' and
// ',' become decimalSeparator, so either key types a fraction in any locale.
char16_t FilterNumberKey(char16_t ch, char16_t decimalSeparator);

} // namespace ostrevo

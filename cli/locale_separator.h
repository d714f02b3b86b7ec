#pragma once

namespace ostrevo::cli {

// The decimal separator of the user's locale as the C library reads it from
// LC_ALL, LC_NUMERIC and LANG: ',' or '.', and '.' for anything else
// (an unknown locale, a multi-byte separator). Leaves the process in the
// "C" locale so nothing else the program prints depends on it.
char LocaleDecimalSeparator();

} // namespace ostrevo::cli

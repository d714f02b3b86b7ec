#pragma once

#include <string_view>

namespace ostrevo {

// Text to double by the input fields' grammar: leading blanks, optional sign,
// digits with at most one decimalSeparator, optional exponent, trailing
// blanks. Throws ConversionError for a text outside the grammar or beyond the
// 80-bit extended range, OverflowError for a value beyond a double.
// The result is the same on every platform: no long double is involved.
double StrToFloat(std::string_view text, char decimalSeparator);

} // namespace ostrevo

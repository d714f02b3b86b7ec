#pragma once

#include <cstdint>
#include <string>

namespace ostrevo {

// "%f" of the result lines: rounded to 18 significant digits, then to two
// decimals with halves away from zero, derived from the double's exact
// decimal expansion; more than 18 integer digits switch to "1,25E19".
// Non-finite values, which Calculate never formats, give "INF", "-INF", "NAN".
std::string FormatFixed(double value, char decimalSeparator);

// "%d": decimal digits, a leading '-' when negative.
std::string FormatInteger(std::int64_t value);

} // namespace ostrevo

#pragma once

#include "series/decimal_value.h"

#include <string>
#include <string_view>

namespace ostrevo::cli {

// As engineers write a value: its exact digits with the SI prefix (p .. G)
// that leaves 1 to 999 before the separator, a space and the unit:
// "240 Ω", "4.7 kΩ", "1 MΩ", "470 mΩ", "50 µA".
std::string FormatEngineering(DecimalValue value, std::string_view unit, char separator);

// value rounded to `decimals` places; with showPlus a positive value gets a
// '+'. An exact zero is "0": no sign and no digits that could suggest a
// rounded remainder.
std::string FormatDecimals(double value, int decimals, char separator, bool showPlus = false);

// A measured figure with the SI prefix (p .. G) that leaves 1 to 999 before
// the separator, rounded to `decimals` places: "3.47 mA", "+37.879 mV",
// "-4.883 µV"; an exact zero is "0".
std::string FormatSi(double value, std::string_view unit, int decimals, char separator,
                     bool showPlus = false);

// The exact digits without a prefix: "0.1", "1,25".
std::string FormatExact(DecimalValue value, char separator);

// For csv and json: the shortest plain decimal ('.', no exponent) that reads
// back as the same double, or the exact digits of a DecimalValue.
std::string FormatPlain(double value);
std::string FormatPlain(DecimalValue value);

// The width of a UTF-8 text in characters, for aligning columns.
std::size_t DisplayWidth(std::string_view text);

} // namespace ostrevo::cli

#pragma once

#include "calc/texts.h"
#include "design/units.h"
#include "series/decimal_value.h"

#include <string>
#include <string_view>

namespace ostrevo::design {

// The unit's symbol in a language: "V", "A", "Ω" in English; "В", "А", "Ом"
// in Russian; "%" in both.
std::string_view UnitSymbol(Unit unit, TLanguage language);

// As engineers write a value: its exact digits with the SI prefix (p .. G)
// that leaves 1 to 999 before the separator, a space and the unit:
// "240 Ω", "4.7 kΩ", "1 MΩ", "470 mΩ", "50 µA"; in Russian "4,7 кОм",
// "50 мкА" (with ','). Per cent takes no prefix: "0.001 %".
std::string FormatEngineering(DecimalValue value, Unit unit, TLanguage language, char separator);

// A measured figure with the SI prefix (p .. G) that leaves 1 to 999 before
// the separator, rounded to `decimals` places: "3.47 mA", "+37.879 mV",
// "-4.883 µV"; an exact zero is "0".
std::string FormatSi(double value, Unit unit, int decimals, TLanguage language, char separator,
                     bool showPlus = false);

// value rounded to `decimals` places; with showPlus a positive value gets a
// '+'. An exact zero is "0": no sign and no digits that could suggest a
// rounded remainder. The same in every language.
std::string FormatDecimals(double value, int decimals, char separator, bool showPlus = false);

// 10^power as a double: exact up to 10^22, and a negative power's the
// reciprocal rounded once, the same on every platform.
double PowerOfTen(int power);

// The power of ten (a multiple of 3, -12 .. 9) of the SI prefix that leaves
// 1 to 999 before the separator for magnitude; 0 for zero.
int EngineeringPower(double magnitude);

// The unit with the SI prefix of power (a multiple of 3, -12 .. 9): "mV",
// "V", "кОм".
std::string PrefixedUnit(int power, Unit unit, TLanguage language);

// The digits as they stand, unnormalised, so that a tick keeps its step's
// decimals: {50, -1} is "5.0", {-125, -2} is "-1.25".
std::string FormatFixedDigits(DecimalValue value, char separator);

// The exact digits without a prefix: "0.1", "1,25".
std::string FormatExact(DecimalValue value, char separator);

// The exact digits as a user types them into a field: with the ASCII prefix
// letter (p n u m k M G) that leaves 1 to 999 before the separator, and no
// unit, so that the text reads back as the same value: "50u", "1,25",
// "10k", "-1,213".
std::string FormatTypable(DecimalValue value, char separator);

// For csv and json, the same in every language: the shortest plain decimal
// ('.', no exponent) that reads back as the same double, or the exact digits
// of a DecimalValue.
std::string FormatPlain(double value);
std::string FormatPlain(DecimalValue value);

} // namespace ostrevo::design

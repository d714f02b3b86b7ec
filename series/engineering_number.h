#pragma once

#include "series/decimal_value.h"

#include <string_view>

namespace ostrevo {

// Why a text is not an engineering number.
enum class NumberTextFault {
    None,
    NotANumber,    // outside the grammar below
    TooManyDigits, // more than MaxDecimalDigits significant digits
    OutOfRange,    // beyond the normal range of a double (about 1e-307 .. 1e307)
};

struct NumberText {
    DecimalValue value;
    NumberTextFault fault = NumberTextFault::None;
};

// Numbers as engineers type them, read exactly:
//   [sign] digits [separator [digits]] [prefix]  "4700", "4.7k", "3,5m", "50u", "240R"
//   [sign] separator digits [prefix]             ".47"
//   [sign] digits marker digits                  "4k7", "2M2", "0R47"
//   [sign] R digits                              "R47" (the resistor marking of 0.47)
// separator: '.' or ','; prefix: p n u µ m k M G, also 'K' for kilo and the
// Greek small mu; marker: a prefix, or R (r) for the ohm's own decimal point.
// No blanks, no exponent, no unit. The value is normalized.
NumberText ParseEngineeringNumber(std::string_view text);

} // namespace ostrevo

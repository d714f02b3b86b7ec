#pragma once

#include "calc/calc_types.h"
#include "calc/texts.h"

#include <optional>
#include <string_view>

namespace ostrevo {

// The Calculate button: checks the two inputs the mode needs, converts them,
// applies Vout = 1.25 * (1 + R2/R1) in the mode's direction and returns the
// result lines or a notice in the language; with no mode chosen, neither.
// Throws the CalcError family; when it throws, nothing has been produced.
TCalcOutcome Calculate(std::optional<TCalcType> calcType, std::string_view voltageText,
                       std::string_view r1Text, std::string_view r2Text, char decimalSeparator,
                       TLanguage language);

} // namespace ostrevo

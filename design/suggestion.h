#pragma once

#include "design/fields.h"
#include "design/verdicts.h"

#include <optional>
#include <string_view>

namespace ostrevo::design {

// Legal values far from what adjustable regulators have are most often a
// prefix forgotten ("--iadj 50" for 50 uA) or the one above it typed ("3m"
// for 3 uA). A warning for value, the field's value (the top of a range),
// when it is far above the usual; text is the field as typed, from which
// the suggestion is made. Only VOUT, Vref, Iadj and the Iadj range warn.
std::optional<Warning> UnlikelyValue(Field field, DecimalValue value, std::string_view text);

// What regulators have: the largest value that draws no warning, its unit,
// and the prefix a larger value was probably meant to have.
struct UsualValues {
    DecimalValue above; // warned above this
    Unit unit;
    char prefix; // the prefix probably meant: 'm' or 'u'
};
std::optional<UsualValues> UsualValuesOf(Field field);

} // namespace ostrevo::design

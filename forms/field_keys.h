#pragma once

#include "design/fields.h"
#include "design/statistics_reader.h"

namespace ostrevo::design {

// What a key typed into a window's field delivers, or u'\0' to swallow it:
// the main form's rule (digits; '.' and ',' type the separator) widened to
// what the field reads. A number field also takes the engineering letters
// (p n u µ m k K M G, and R or r as the ohm's point: "4k7", "0R47", "50u");
// a field that may be negative for some regulator (Vout, Vref and its range,
// Vin) or below zero at all (the ambient) takes '-'; a range keeps '.' as it
// is, as ".." needs it, and reads either separator; a count takes digits
// alone. Control characters (Enter, Escape, backspace, Ctrl+letters) pass,
// so that the window's keys still work; a selector's field is not filtered.
char16_t FilterFieldKey(Field field, char16_t ch, char16_t decimalSeparator);

// The same for the statistics panel's fields: a distribution's words and
// figures ("normal:3", "binned:0,5") pass as typed; the window is a
// signed range or a percentage ("4,75..5,25", "-5,25..-4,75", "2 %"); the
// temperature a signed range; the tempcos and the drift plain numbers.
char16_t FilterStatisticsKey(StatisticsField field, char16_t ch, char16_t decimalSeparator);

} // namespace ostrevo::design

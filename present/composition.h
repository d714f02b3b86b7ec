#pragma once

#include "calc/texts.h"
#include "design/combination.h"

#include <string>
#include <string_view>

namespace ostrevo::design {

// A combination as a schematic note gives it, the part that sets the value
// first, in the language's units and separator: "1 kΩ + 47 Ω",
// "10 kΩ ∥ 47 kΩ", "1 kΩ + (2.2 kΩ ∥ 4.7 kΩ)".
std::string CompositionText(const Combination& combination, TLanguage language, char separator);

// A divider's leg: its resistor, or its composition and value,
// "10 kΩ ∥ 47 kΩ = 8.246 kΩ".
std::string LegText(const Leg& leg, double ohms, TLanguage language, char separator);

// The kind's key in csv and json: "single", "series", "parallel",
// "series_with_parallel", "parallel_with_series".
std::string_view CombinationKindKey(CombinationKind kind);

} // namespace ostrevo::design

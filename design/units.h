#pragma once

namespace ostrevo::design {

// The quantities the pair search names, each with its unit in the catalog.
// Degrees Celsius and °C/W, like per cent, take no prefix.
enum class Unit { Volt, Ampere, Ohm, Percent, Watt, Farad, Hertz, Celsius, Theta };

} // namespace ostrevo::design

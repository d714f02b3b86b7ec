#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace ostrevo::design {

// The fields of the two queries, as every face has them: the page's inputs,
// a window's, the command line's value and options. A refusal or a warning
// names its field; each face names the field in its own words (the command
// line "--r1", a window its label).
enum class Field {
    Vout,         // the wanted output voltage
    Value,        // the value whose nearest standard values are asked for
    Series,       // E6 .. E192
    R1,           // a fixed R1
    R1Range,      // the R1 searched, LO..HI
    Vref,         // the reference voltage
    VrefRange,    // its spread, MIN..MAX
    Iadj,         // the adjustment pin's current
    IadjRange,    // its spread, MIN..MAX
    Tolerance,    // of the resistors, in per cent
    MinCurrent,   // the least current R1 must carry
    Regulator,    // a regulator model by name: a preset or a list file's
    DividerRatio, // how many times the pin current the divider must carry
    // The operating point's:
    R2,             // the resistor to ground
    Vin,            // the input voltage, a value or MIN..MAX
    Load,           // the load current, a value or MIN..MAX
    Ambient,        // the ambient temperature
    Package,        // a package of the model, for its θJA
    ThetaJA,        // junction to ambient
    ThetaJC,        // junction to case, with a heatsink's figure
    Heatsink,       // case to ambient through the heatsink
    RippleHz,       // the ripple frequency
    ResistorRating, // each resistor's rated power
    MaxError,       // with preferred values, the bound of the rows they rank
    Count,          // how many pairs
};

inline constexpr std::size_t FieldCount = static_cast<std::size_t>(Field::Count) + 1;

// The operating point's own fields, in the order the windows show them (an
// R2 of the user's own first, for a pair the table does not hold) and the
// readers and the command line take them: a new field of the checks is
// added here, and every face's list follows.
inline constexpr std::array<Field, 10> OperatingPointFields = {
    Field::R2,      Field::Vin,     Field::Load,     Field::Ambient,  Field::Package,
    Field::ThetaJA, Field::ThetaJC, Field::Heatsink, Field::RippleHz, Field::ResistorRating,
};

constexpr bool IsOperatingPointField(Field field) {
    return std::find(OperatingPointFields.begin(), OperatingPointFields.end(), field) !=
           OperatingPointFields.end();
}

} // namespace ostrevo::design

#pragma once

// One resistor's value as a stock list, a bill of materials or a schematic
// writes it, read exactly in ohms.
#include "series/decimal_value.h"

#include <string>
#include <string_view>
#include <variant>

namespace ostrevo::design {

// Why a value's text is left out of a parts bin.
enum class BinValueFault {
    NotAResistance, // outside the grammar below
    NotPositive,    // zero or below: a jumper, or a sign typed
    OutsideLimits,  // below 1 mOhm or above 1 GOhm, where no search goes
    FinerThanStep,  // within them, but not a whole number of mOhm
};

// Where a file holds a value's text: its line and column (from 1, in bytes)
// and the text with the blanks around it trimmed.
struct BinEntry {
    int line = 1;
    int column = 1;
    std::string text;
};

// The value of a text as parts are marked and listed:
//   VALUE [TOLERANCE] [/PACKAGE]     "4k7", "10K 1%", "2.2kΩ", "10 kOhm", "0R1/0603"
// VALUE is an engineering number ("4.7k", "4K7", "100R", "1M"), optionally
// followed, with or without a blank, by a unit (Ω, ohm, ohms in any case,
// Ом) and with the prefix also as SPICE's "meg" or in Cyrillic (к, М, м);
// TOLERANCE is "1%", "±0.5 %" or "+/-5%"; whatever follows a slash is the
// package or a note. Nothing else may follow the value: "4 7k" is refused,
// not read as 4 Ohm.
std::variant<DecimalValue, BinValueFault> ReadBinValue(std::string_view text);

// Whether a part's reference is a resistor's: its letters, before the
// first digit or '?', are R alone ("R1", "R?", "R1,R2", "R1-R4"; not RV1,
// a trimmer, nor RN1, a network).
bool IsResistorReference(std::string_view reference);

// text without the blanks (space, tab, CR, LF) at either end.
std::string_view TrimmedBlanks(std::string_view text);

} // namespace ostrevo::design

#pragma once

// A KiCad schematic (".kicad_sch", KiCad 6 and later): the values of its
// resistors.
#include "design/bin_value.h"
#include "design/regulator_list_file.h"

#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::design {

// The "Value" property of every placed symbol whose "Reference" property is
// a resistor's (its letters R alone: R1, R?, not RV1 or RN1), leaving out
// those marked not to be fitted, (dnp yes), or left off the bill of
// materials, (in_bom no); the library's own symbols (lib_symbols), power
// symbols and every other part are not looked at. A resistor without a
// value is an entry with an empty text where the symbol starts. Where the
// text stops being a schematic ("(kicad_sch" ... ")" with its lists
// closed), the error says so in the regulator list file's terms; a file
// refused is not half-read.
std::variant<std::vector<BinEntry>, ListFileError> SchematicEntries(std::string_view text);

// Whether a text starts as a schematic does: "(kicad_sch" after blanks.
bool StartsAsSchematic(std::string_view text);

} // namespace ostrevo::design

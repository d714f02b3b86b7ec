#pragma once

// KiCad PCB Calculator's list of regulators (a ".pcbcalc" file): an
// S-expression
//   (datafile (version 2) (date "...") (tool "...")
//     (regulators
//       (regulator "NAME" (reg_vref_min V) (reg_vref_typ V) (reg_vref_max V)
//                         (reg_iadj_typ uA) (reg_iadj_max uA) (reg_type normal))
//       ...))
// with numbers as C's "%g" writes them. The older (reg_vref V) and
// (reg_iadj uA) give one value for min, typ and max. "normal" is the
// reference across R2 (a feedback pin), "3terminal" across R1.
#include "design/regulator_model.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::design {

// What the reader expected where it stopped.
enum class ListFileExpectation {
    Token,          // the token in `token`: "(", ")", "datafile", "regulators", "regulator"
    DatafileItem,   // version, date, tool or regulators
    Version,        // 1 or 2
    Number,         // a number as "%g" writes it
    NonNegative,    // a pin current of 0 or more
    Name,           // a quoted name
    Text,           // a quoted text (date, tool)
    RegulatorField, // one of the reg_ fields
    RegulatorType,  // normal or 3terminal
    Reference,      // a regulator without its reference voltage
    Type,           // a regulator without its reg_type
    Ordered,        // reg_vref_min <= reg_vref_typ <= reg_vref_max
    NewName,        // a name not used before in the file (`token` holds it)
    EndOfFile,      // nothing after the datafile
};

struct ListFileError {
    int line = 1;   // from 1
    int column = 1; // from 1, in bytes
    ListFileExpectation expected = ListFileExpectation::Token;
    std::string token;
};

// Every regulator of the file, or where and why it is not one: a file
// refused is not half-read.
std::variant<std::vector<RegulatorModel>, ListFileError> ReadRegulatorList(std::string_view text);

// The models in that form, for KiCad or for reading back: what the form
// carries (name, topology, reference, pin current), numbers exact.
std::string WriteRegulatorList(std::span<const RegulatorModel> models, std::string_view date,
                               std::string_view tool);

// Whether the form drops figures of the model that the checks use: the
// minimum load, the dropout, the junction limit or the packages' thermal
// resistance (KiCad's file has no place for them). Such a model read back
// from its own file is checked without them.
bool LosesFiguresInFileForm(const RegulatorModel& model);

} // namespace ostrevo::design

#pragma once

// A parts bin: the resistor values a designer already has, read from a
// stock list, a bill of materials or a KiCad schematic, for the searches
// that may use only those values. Pure functions over the file's text: the
// faces read the file and say where they found it.
#include "design/bin_value.h"
#include "design/regulator_list_file.h"
#include "series/decimal_value.h"

#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::design {

enum class PartsBinFormat {
    List,      // one value a line, "#" starting a comment
    Table,     // CSV or TSV with a header (design/bom_table.h)
    TabTable,  // the same, the separator a tab alone
    Schematic, // a KiCad schematic (design/kicad_schematic.h)
};

// The format a file's name gives (".kicad_sch", ".csv", ".tsv", in any
// case); for any other name what its text unambiguously is, a schematic or
// a table whose first line is its header; else a list.
PartsBinFormat PartsBinFormatOf(std::string_view fileName, std::string_view text);

// A value left out: where its text starts (line and column from 1, the
// column in bytes after a UTF-8 byte order mark), why, and the text.
struct BinDiagnostic {
    int line = 1;
    int column = 1;
    BinValueFault fault = BinValueFault::NotAResistance;
    std::string text;
};

struct PartsBin {
    // Distinct and ascending, normalized, each a whole number of mOhm from
    // 1 mOhm to 1 GOhm (ResistanceLimits).
    std::vector<DecimalValue> values;
    // The texts that could not be read as one, in the file's order.
    std::vector<BinDiagnostic> diagnostics;
};

enum class PartsBinRefusalKind {
    NoValue,       // not one value read; the diagnostics say what was there
    NoHeader,      // a table without a row naming a Value or Comment column
    NotASchematic, // where says where and what was expected
};

struct PartsBinRefusal {
    PartsBinRefusalKind kind = PartsBinRefusalKind::NoValue;
    std::vector<BinDiagnostic> diagnostics;
    ListFileError where;
};

// The values of a file in that format, with the texts left out; or, when
// not one value can be read, why.
std::variant<PartsBin, PartsBinRefusal> ReadPartsBin(std::string_view text, PartsBinFormat format);

} // namespace ostrevo::design

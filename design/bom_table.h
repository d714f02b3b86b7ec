#pragma once

// A bill of materials or a parts list as a table (CSV or TSV): the values
// of its resistors' rows.
#include "design/bin_value.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The value cells of the resistors' rows, from the first row that holds a
// value column (as a header, "Value" as KiCad's BOM export writes it or
// "Comment" as assembly houses' part lists do; any case): each row below it
// whose reference ("Reference", "References", "Ref", "Refs", "Designator",
// "Designators", "RefDes"; a list such as "R1,R2" or "R1-R4" counts by its
// first) is a resistor's, its letters being R alone, and that a "DNP"
// column does not mark as not fitted. Without a reference column every row
// counts: a stock kept as a spreadsheet. The separator is the one of comma,
// tab and semicolon under which a header comes first (tab alone when
// tabOnly); fields are quoted as RFC 4180 has it. None when no row is a
// header. text: without a byte order mark.
std::optional<std::vector<BinEntry>> TableEntries(std::string_view text, bool tabOnly);

// Whether the first line that is not blank is a table's header under some
// separator: two cells or more, one of them a value column.
bool StartsWithTableHeader(std::string_view text);

} // namespace ostrevo::design

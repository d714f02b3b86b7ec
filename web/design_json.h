#pragma once

#include "calc/texts.h"
#include "design/fields.h"

#include <array>
#include <string>
#include <string_view>

namespace ostrevo::web {

// The pair panel's fields as typed, indexed by design::Field (Field::Value
// stays empty). An empty text leaves its field at the query's default, but
// VOUT, which has none, is always read.
using PairFields = std::array<std::string_view, design::FieldCount>;

// The design library's answer as the page shows it, in one JSON object:
//   "refusals": [{"field", "text"}]  why there is no answer, each beside the
//               field it names (a field's text each, else the query's one);
//   "warnings": [{"field", "text"}]  values taken that regulators seldom have;
//   "rows":     the pairs, closest first: the exact figures under the keys of
//               ostrevo-calc's json (r1, r2, vout, error_v, error_pct, i_r1,
//               vout_min, vout_max) as plain numbers, to sort by, and "cells",
//               the table's seven cells in the language with the separator;
//   "csv":      the rows as ostrevo-calc pair --format csv prints them, byte
//               for byte (design/pair_csv.h); empty when there are no rows.
// "field" is the page's id of the field: vout, series, r1, r1Range, ...
std::string PairJson(const PairFields& fields, char separator, TLanguage language);

// The standard values around a value: "refusals" as for pairs; "caption",
// the exact value, below, above and nearer under ostrevo-calc's json keys,
// and "rows": [{"label", "cells"}] for below, above and the nearer one.
std::string NearestJson(std::string_view value, std::string_view series, char separator,
                        TLanguage language);

} // namespace ostrevo::web

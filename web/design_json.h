#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"
#include "design/regulator_model.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::web {

// The page's name of a field, the key of its refusals and of its text in
// the page's calls: vout, series, r1, r1Range, vref, ..., regulator,
// dividerRatio, r2, vin, load, ambient, package, thetaJA, ...
std::string_view FieldId(design::Field field);
std::optional<design::Field> FieldById(std::string_view id);

// The fields of a panel as typed, indexed by design::Field. An empty text
// leaves its field at the query's (or the regulator's) default.
using FieldTexts = std::array<std::string_view, design::FieldCount>;

// The regulators the page may name: the list file the user opened (none
// before), under the name of that file.
struct RegulatorList {
    std::span<const design::RegulatorModel> models;
    std::string_view fileName;
};

// The pair search's choices beyond the fields: how many resistors a
// divider may have, as the page's selector (or its address) gives it, empty
// for 2; the parts bin the user opened as a stock, whose values every
// resistor takes in place of a series'; and the one opened as the values
// already on the board, which the rows within the maximum error prefer.
// None when no such file is open.
struct PartsChoice {
    std::string_view parts;
    const std::vector<DecimalValue>* stock = nullptr;
    const std::vector<DecimalValue>* prefer = nullptr;
};

// The design library's answer as the page shows it, in one JSON object:
//   "asked":    false while VOUT is empty: the user has not asked yet, so
//               there is neither a table nor a refusal;
//   "refusals": [{"field", "text"}]  why there is no answer, each beside the
//               field it names (a field's text each, else the query's one);
//   "warnings": [{"field", "text"}]  values taken that regulators seldom have;
//   "heading":  the lines above the table (the model, the query, the spreads);
//   "regulator": the model used as ostrevo-calc's json carries it, or null;
//   "picture":  the topology's picture: "r1" (reference across R1), "r2"
//               (across R2) or "negative";
//   "rows":     the pairs, closest first: the exact figures under the keys of
//               ostrevo-calc's json (r1, r2, vout, error_v, error_pct, i_r1,
//               vout_min, vout_max; a doubled leg's r1 or r2 its value) as
//               plain numbers, to sort by, "cells",
//               the table's seven cells in the language with the separator
//               (a doubled leg's cell its composition and value), and
//               "typed", R1 and R2 as a field takes them, null for a row
//               with a doubled leg; with more than two parts, each leg's
//               r1_kind ("single", "series", "parallel"), r1_parts and
//               r1_exact, and R2's, and with preferred values new_values,
//               those the row adds to the bill of materials, as
//               ostrevo-calc's json has them; with preferred values the
//               cells end with the new values' cell;
//   "csv":      the rows as ostrevo-calc pair --format csv prints them, byte
//               for byte (present/pair_csv.h); empty when there are no rows.
// fileAsked is the list file the page's address names, if any: a regulator
// missing because that file is not open says so. With a parts bin the
// series is not read: the file's values stand in its place, as with
// ostrevo-calc's --stock. The rows answered are kept in kept (emptied when
// there are none), for PairOrderJson.
std::string PairJson(const FieldTexts& fields, const PartsChoice& choice, const RegulatorList& list,
                     std::string_view fileAsked, char separator, TLanguage language,
                     std::vector<design::PairRow>& kept);

// The order the table shows rows in when sorted by the column (0 for R1 to
// 6 for the worst case, 7 for the new values, as "cells" lists them), ascending or descending:
// [index, ...] into rows, from the design library's one ordering
// (present/pair_table.h). A column outside the table keeps the engine's
// order.
std::string PairOrderJson(std::span<const design::PairRow> rows, int column, bool descending);

// The operating point of one pair (the pair panel's regulator fields beside
// the panel's own): "asked", "refusals", "warnings" as for pairs, and
// "table": {"heading", "headings", "lines": [{"row", "verdict", "cells"}],
// "notes", "verdict"}, verdicts by ostrevo-calc's json keys (ok, warning,
// fails, not_checked).
std::string OperatingPointJson(const FieldTexts& fields, const RegulatorList& list, char separator,
                               TLanguage language);

// The regulator selector's choices, the file's first: [{"name",
// "description", "file", "picture", "dividerRule", "packages", "placeholders"}]
// and "custom": the placeholders without a model. The placeholders are what
// an empty field stands for with that choice, by field id, written with the
// separator (a range as [MIN, MAX]).
std::string RegulatorsJson(const RegulatorList& list, char separator, TLanguage language);

// A list file's text read: {"count"} with the models and the file's name
// kept, or {"error": "FILE:LINE:COLUMN: expected ..."} and both untouched.
std::string ReadListJson(std::string_view text, std::string_view fileName,
                         std::vector<design::RegulatorModel>& kept, std::string& keptName,
                         TLanguage language);

// A parts bin's text read (its format from its name and text, as
// ostrevo-calc's --stock reads a file), for a stock or for the preferred
// values alike: {"count", "file", "text", "notes"}
// with the values kept, text saying the file's name and its count, each value left out a note
// ("FILE:LINE:COLUMN: ..."); or, when not one value could be read, {"error", "notes"} and kept
// emptied, so that the search goes back to the series. An empty name forgets the file: {"count": 0,
// "file": "", "notes": []}.
std::string ReadPartsBinJson(std::string_view text, std::string_view fileName,
                             std::optional<std::vector<DecimalValue>>& kept, char separator,
                             TLanguage language);

// The standard values around a value: "refusals" as for pairs; "caption",
// the exact value, below, above and nearer under ostrevo-calc's json keys,
// and "rows": [{"label", "cells"}] for below, above and the nearer one.
std::string NearestJson(std::string_view value, std::string_view series, char separator,
                        TLanguage language);

} // namespace ostrevo::web

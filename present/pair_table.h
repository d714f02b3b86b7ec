#pragma once

#include "calc/texts.h"
#include "design/pair_design.h"
#include "design/queries.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ostrevo::design {

// The columns of the pair table, as every face shows them; NewValues only
// where the rows were ranked by preferred values.
enum class PairColumn { R1, R2, Vout, Error, ErrorPercent, CurrentR1, WorstCase, NewValues };

inline constexpr std::array<PairColumn, 7> PairColumns = {
    PairColumn::R1,           PairColumn::R2,        PairColumn::Vout,      PairColumn::Error,
    PairColumn::ErrorPercent, PairColumn::CurrentR1, PairColumn::WorstCase,
};

// The columns of a design's table: PairColumns, then NewValues when the
// design prefers values.
std::vector<PairColumn> PairColumnsOf(const PairDesign& design);

// The column's heading in the language: "R1", "R2" and "I(R1)" are symbols,
// the same in every language; the rest come from the catalog.
std::string PairHeading(PairColumn column, TLanguage language);

// A cell as the command line's table writes it, with its precision: R1 and
// R2 in engineering notation, Vout to 4 places, the error with its SI
// prefix, the worst case as "LOW .. HIGH".
std::string PairCell(const PairRow& row, PairColumn column, TLanguage language, char separator);

// Orders two rows by the column's exact figures (R1 and R2 by their decimal
// values; the worst case by its lowest output, then its highest; the new
// values by their number, then one by one): negative,
// zero or positive. Rows equal here keep the engine's rank.
int ComparePairRows(const PairRow& a, const PairRow& b, PairColumn column);

// The order a table shows the rows in when sorted by the column, as indices
// into rows: ComparePairRows ascending or descending, rows equal in the
// column kept in the engine's rank (closest first) in either direction.
// Every face sorts through this one function.
std::vector<std::size_t> PairRowOrder(std::span<const PairRow> rows, PairColumn column,
                                      bool descending);

// The lines above the table, as every face heads it: the model's, when the
// query names one (its name, what it is, where R1 and R2 sit, the formula);
// the series, Vref, Iadj, tolerance and the wanted Vout; the spreads the
// worst case takes (and the minimum current, when asked).
std::vector<std::string> PairTableHeadings(const PairDesignQuery& query, const PairDesign& design,
                                           TLanguage language, char separator);

// The rows as text to paste into a spreadsheet or a mail: the headings, then
// a line per row, cells separated by tabs, every line ended by '\n'.
std::string PairTableText(std::span<const PairRow* const> rows, TLanguage language, char separator);
// The same with these columns (PairColumnsOf a design, with its new values).
std::string PairTableText(std::span<const PairRow* const> rows, std::span<const PairColumn> columns,
                          TLanguage language, char separator);

} // namespace ostrevo::design

/*
 * Turns a pair design into the table people read: the lines above it, the column headings, the
 * cells, and the order of the rows. Sorting and formatting are kept apart: PairRowOrder compares
 * the rows' own figures through ComparePairRows and returns indices, while PairCell only writes
 * text. PairTableText prints the row pointers in the order it is given, so a caller that wants a
 * sorted table applies the indices first. Nothing here changes a row, and words that depend on the
 * language come from the text catalog.
 */
#include "present/pair_table.h"

#include "present/composition.h"
#include "present/quantity_format.h"
#include "series/preferred_series.h"

#include <algorithm>
#include <numeric>

namespace ostrevo::design {

namespace {

// -1, 0 or 1 for two doubles; the figures are finite, so there is no NaN.
int Order(double a, double b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two legs by their exact values; a single leg's value is its resistor.
int CompareLegs(DecimalValue a, const Leg& aLeg, DecimalValue b, const Leg& bLeg) {
    // Two single legs compare as decimals directly. As soon as one is a combination, both become
    // exact fractions, since a parallel value such as 470000000/57 has no finite decimal and
    // rounding could make different legs look equal.
    if (aLeg.kind == LegKind::Single && bLeg.kind == LegKind::Single) {
        return Compare(a, b);
    }
    const auto value = [](DecimalValue r, const Leg& leg) {
        return leg.kind == LegKind::Single ? Rational::Of(r) : CombinationOf(leg).exact();
    };
    const auto order = value(a, aLeg) <=> value(b, bLeg);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// "4.7 kΩ, 10 kΩ"; with a decimal comma "4,7 кОм; 10 кОм"; "—" for none.
std::string NewValuesText(const std::vector<DecimalValue>& values, TLanguage language,
                          char separator) {
    if (values.empty()) {
        return "—";
    }
    std::string text;
    for (const DecimalValue& v : values) {
        // The test on the still empty text keeps a separator from going before the first value.
        text += text.empty() ? "" : (separator == ',' ? "; " : ", ");
        text += FormatEngineering(v, Unit::Ohm, language, separator);
    }
    return text;
}

// The shorter list comes first whatever its values: one new value of 100 kΩ sorts before two of 1
// kΩ and 2 kΩ. Between lists of equal length the first differing position decides, so the order of
// the values within a row matters.
int CompareNewValues(const std::vector<DecimalValue>& a, const std::vector<DecimalValue>& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // The sizes are equal from here on, so b[i] is in range.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (const int order = Compare(a[i], b[i]); order != 0) {
            return order;
        }
    }
    return 0;
}

} // namespace

std::vector<PairColumn> PairColumnsOf(const PairDesign& design) {
    std::vector<PairColumn> columns(PairColumns.begin(), PairColumns.end());
    if (design.preferring) {
        columns.push_back(PairColumn::NewValues);
    }
    return columns;
}

std::string PairHeading(PairColumn column, TLanguage language) {
    switch (column) {
    case PairColumn::R1:
        return "R1";
    case PairColumn::R2:
        return "R2";
    case PairColumn::Vout:
        return std::string(Text(tkVoutColumn, language));
    case PairColumn::Error:
        return std::string(Text(tkErrorColumn, language));
    case PairColumn::ErrorPercent:
        return std::string(Text(tkErrorPercentColumn, language));
    case PairColumn::CurrentR1:
        return "I(R1)";
    case PairColumn::WorstCase:
        return std::string(Text(tkWorstCaseColumn, language));
    case PairColumn::NewValues:
        return std::string(Text(tkNewValuesColumn, language));
    }
    // Reached only by a value outside the enumeration; with no default label, a compiler can warn
    // when a new column lacks its case.
    return {};
}

std::string PairCell(const PairRow& row, PairColumn column, TLanguage language, char separator) {
    switch (column) {
    case PairColumn::R1:
        // A single leg is rebuilt around row.r1, because for that kind the resistor is taken from
        // the row and not from r1Leg. A combination is passed on as it stands.
        return LegText(row.r1Leg.kind == LegKind::Single ? Leg{LegKind::Single, row.r1, {}}
                                                         : row.r1Leg,
                       row.r1Ohms, language, separator);
    case PairColumn::R2:
        return LegText(row.r2Leg.kind == LegKind::Single ? Leg{LegKind::Single, row.r2, {}}
                                                         : row.r2Leg,
                       row.r2Ohms, language, separator);
    case PairColumn::Vout:
        return FormatDecimals(row.vout, 4, separator);
    case PairColumn::Error:
        // The last argument asks for a plus sign, so that an output above the wanted one is told
        // from one below it at a glance.
        return FormatSi(row.errorV, Unit::Volt, 3, language, separator, true);
    case PairColumn::ErrorPercent:
        return FormatDecimals(row.errorPercent, 3, separator, true);
    case PairColumn::CurrentR1:
        return FormatSi(row.currentR1, Unit::Ampere, 2, language, separator);
    case PairColumn::WorstCase:
        return FormatDecimals(row.lowest.vout, 4, separator) + " .. " +
               FormatDecimals(row.highest.vout, 4, separator);
    case PairColumn::NewValues:
        return NewValuesText(row.newValues, language, separator);
    }
    return {};
}

int ComparePairRows(const PairRow& a, const PairRow& b, PairColumn column) {
    switch (column) {
    case PairColumn::R1:
        return CompareLegs(a.r1, a.r1Leg, b.r1, b.r1Leg);
    case PairColumn::R2:
        return CompareLegs(a.r2, a.r2Leg, b.r2, b.r2Leg);
    case PairColumn::Vout:
        return Order(a.vout, b.vout);
    case PairColumn::Error:
        return Order(a.errorV, b.errorV);
    case PairColumn::ErrorPercent:
        return Order(a.errorPercent, b.errorPercent);
    case PairColumn::CurrentR1:
        return Order(a.currentR1, b.currentR1);
    case PairColumn::WorstCase:
        if (const int lowest = Order(a.lowest.vout, b.lowest.vout); lowest != 0) {
            return lowest;
        }
        return Order(a.highest.vout, b.highest.vout);
    case PairColumn::NewValues:
        return CompareNewValues(a.newValues, b.newValues);
    }
    return 0;
}

// Sorts indices and leaves the rows in place. For column values 5, 7, 5 ascending order gives 0,
// 2, 1 and descending gives 1, 0, 2; reversing the ascending result would give 1, 2, 0 and turn
// the tied rows round.
std::vector<std::size_t> PairRowOrder(std::span<const PairRow> rows, PairColumn column,
                                      bool descending) {
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Strict in both directions, and a tie at either end of the column keeps
    // the engine's rank: the rows' indices break it, which makes the order
    // total, so a plain sort gives what a stable one would, without the
    // buffered merge's code (about 3 KB of the page's module).
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int compared = ComparePairRows(rows[a], rows[b], column);
        // Ties are settled before the direction is looked at, so descending never flips them.
        if (compared == 0) {
            return a < b;
        }
        return descending ? compared > 0 : compared < 0;
    });
    return order;
}

std::string PairTableText(std::span<const PairRow* const> rows, TLanguage language,
                          char separator) {
    // Prints the seven fixed columns; new values appear only when the caller passes PairColumnsOf
    // to the other overload.
    return PairTableText(rows, PairColumns, language, separator);
}

// Each pointer must point to a row, as it is dereferenced unchecked. With no rows the result is
// the heading line alone.
std::string PairTableText(std::span<const PairRow* const> rows, std::span<const PairColumn> columns,
                          TLanguage language, char separator) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        text += i == 0 ? "" : "\t";
        text += PairHeading(columns[i], language);
    }
    text += '\n';
    for (const PairRow* row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            text += i == 0 ? "" : "\t";
            text += PairCell(*row, columns[i], language, separator);
        }
        text += '\n';
    }
    return text;
}

// Gives two to four lines in a fixed order: the regulator if the query has one, the search, the
// worst case, and the preferred values if there are any. The search line states the nominal
// figures from the query, while the worst case line takes its spreads from the design.
std::vector<std::string> PairTableHeadings(const PairDesignQuery& query, const PairDesign& design,
                                           TLanguage language, char separator) {
    const PairQuery& q = query.search;
    const auto quantity = [&](DecimalValue value, Unit unit) {
        return FormatEngineering(value, unit, language, separator);
    };
    // "1.25 V" for a single value, "1.2 V to 1.3 V" for a spread.
    const auto spread = [&](DecimalRange range, Unit unit) {
        if (Compare(range.low, range.high) == 0) {
            return quantity(range.low, unit);
        }
        return ExpandText(Text(tkSpread, language), {{"low", quantity(range.low, unit)},
                                                     {"high", quantity(range.high, unit)}});
    };
    const std::string tolerance = FormatExact(q.tolerancePercent, separator);
    // The pin current of a feedback pin is Ifb, and R1 and R2 swap roles.
    const bool acrossR2 = q.topology == Topology::AcrossR2;
    std::vector<std::string> lines;
    if (const auto& model = query.regulator) {
        // A model without a description of its own gets the general wording for one read from a
        // file.
        const std::string_view description =
            Text(model->description ? *model->description : tkRegulatorFromFile, language);
        lines.push_back(
            ExpandText(Text(acrossR2 ? tkRegulatorHeadingR2 : tkRegulatorHeadingR1, language),
                       {{"description", description}, {"name", model->name}}));
    }
    // With a stock the line names the number of its values in place of a series, and q.series is
    // not used.
    lines.push_back(
        ExpandText(Text(acrossR2 ? tkPairHeadingR2 : tkPairHeading, language),
                   {{"series", q.stock ? ExpandText(Text(tkStockSeriesName, language),
                                                    {{"count", std::to_string(q.stock->size())}})
                                       : std::string(SeriesName(q.series))},
                    {"vref", quantity(q.vref, Unit::Volt)},
                    {"iadj", quantity(q.iadj, Unit::Ampere)},
                    {"tolerance", tolerance},
                    {"vout", quantity(q.vout, Unit::Volt)}}));
    const std::string vref = spread(design.vrefSpread, Unit::Volt);
    const std::string iadj = spread(design.iadjSpread, Unit::Ampere);
    if (q.minCurrent) {
        lines.push_back(ExpandText(
            Text(acrossR2 ? tkWorstCaseMinCurrentHeadingR2 : tkWorstCaseMinCurrentHeading,
                 language),
            {{"tolerance", tolerance},
             {"vref", vref},
             {"iadj", iadj},
             {"current", quantity(*q.minCurrent, Unit::Ampere)}}));
    } else {
        lines.push_back(
            ExpandText(Text(acrossR2 ? tkWorstCaseHeadingR2 : tkWorstCaseHeading, language),
                       {{"tolerance", tolerance}, {"vref", vref}, {"iadj", iadj}}));
    }
    // The bound shown is maxError when the query sets it and otherwise the resistor tolerance:
    // with a tolerance of 1 and no maxError it reads 1.
    if (q.prefer) {
        lines.push_back(ExpandText(
            Text(tkPreferHeading, language),
            {{"count", std::to_string(q.prefer->size())},
             {"bound", FormatExact(q.maxError.value_or(q.tolerancePercent), separator)}}));
    }
    return lines;
}

} // namespace ostrevo::design

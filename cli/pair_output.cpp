/*
 * Writes pair designs and nearest values as a table, csv or json. Tables take their words and
 * numbers from the request's language and separator, partly through Writer, while csv and json use
 * plain number formatting that depends on neither. Points and statistics are optional: a null
 * pointer leaves their columns out, and otherwise they are read by row index, so each needs an
 * entry for every row of the design. Tables are collected as cells first and then handed to
 * WriteAligned, because a column's width is known only once its last cell is.
 */
#include "cli/pair_output.h"

#include "cli/regulators_command.h"
#include "present/composition.h"
#include "present/pair_csv.h"
#include "present/pair_table.h"
#include "present/quantity_format.h"
#include "present/statistics_table.h"

#include <sstream>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace ostrevo::cli {

namespace {

using design::FormatDecimals;
using design::FormatEngineering;
using design::FormatExact;
using design::FormatPlain;
using design::Unit;

// The width of a UTF-8 text in characters, for aligning columns.
std::size_t DisplayWidth(std::string_view text) {
    // "°C" is three bytes but counts as 2: the second byte of the degree sign is a continuation
    // byte and is skipped. Each code point counts as one column, so double-width or combining
    // characters would still be misaligned.
    std::size_t width = 0;
    for (const char ch : text) {
        // Count every byte but UTF-8 continuation bytes (10xxxxxx).
        width += (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return width;
}

} // namespace

void WriteAligned(std::ostream& out, const std::vector<std::vector<std::string>>& lines,
                  std::size_t leftColumns) {
    // The first pass finds the widest cell of each column, the second writes. Lines may differ in
    // length: widths grows to the longest one and never shrinks, so a short line simply ends
    // early.
    std::vector<std::size_t> widths;
    for (const auto& cells : lines) {
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
        }
    }
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Padding is counted in characters, where a stream's setw would count the bytes of a
            // std::string. The subtraction cannot wrap below zero, because widths[i] is the
            // maximum over these same cells. In a column 5 wide, "4.7" gets two blanks, before it
            // when aligned right and after it when aligned left.
            const std::string padding(widths[i] - DisplayWidth(cells[i]), ' ');
            line.append(i == 0 ? 0 : 2, ' ');
            line += i < leftColumns ? cells[i] + padding : padding + cells[i];
        }
        // A left-aligned or empty last cell would otherwise leave blanks at the end of the line.
        while (line.ends_with(' ')) {
            line.pop_back();
        }
        out << line << '\n';
    }
}

namespace {

// The words and numbers of a table in the request's language and separator.
class Writer {
public:
    // Binds the language and separator once, so that the table code cannot mix settings between
    // cells.
    Writer(TLanguage language, char separator)
        : language_(language)
        , separator_(separator) {}

    // Returns a view; the table cells own their text, so callers wrap the result in std::string.
    std::string_view text(TTextKey key) const { return Text(key, language_); }
    // The values are views, often of temporaries such as std::to_string(...). Those live until the
    // end of the full expression, so pass the braced list directly and do not store it first.
    std::string
    expand(TTextKey key,
           std::initializer_list<std::pair<std::string_view, std::string_view>> values) const {
        return ExpandText(text(key), values);
    }
    std::string quantity(DecimalValue value, Unit unit) const {
        return FormatEngineering(value, unit, language_, separator_);
    }
    std::string measured(double value, Unit unit, int decimals, bool showPlus = false) const {
        return FormatSi(value, unit, decimals, language_, separator_, showPlus);
    }
    std::string decimals(double value, int places, bool showPlus = false) const {
        return FormatDecimals(value, places, separator_, showPlus);
    }

private:
    TLanguage language_;
    char separator_;
};

using Points = const std::vector<design::OperatingPoint>*;
using Statistics = const std::vector<design::BoardStatistics>*;

// A row's yield and Cpk in plain numbers, each after `lead`; `none` where
// Cpk has no value.
std::string PlainYield(const design::BoardStatistics& s, std::string_view lead,
                       std::string_view none) {
    // Gives four fields in every case: yield, low bound, high bound, Cpk. With "," as lead and an
    // empty `none`, a row without Cpk ends in a bare comma, which keeps the csv's column count.
    return std::string(lead) + FormatPlain(s.yield) + std::string(lead) + FormatPlain(s.yieldLow) +
           std::string(lead) + FormatPlain(s.yieldHigh) + std::string(lead) +
           (s.cpk ? FormatPlain(*s.cpk) : std::string(none));
}

// The pairs' csv with each row's yield and Cpk after its other figures.
std::string WithYieldColumns(const std::string& csv,
                             const std::vector<design::BoardStatistics>& s) {
    std::istringstream in(csv);
    std::string line;
    std::string result;
    for (std::size_t i = 0; std::getline(in, line); ++i) {
        result += line;
        result += i == 0 ? ",yield,yield_low,yield_high,cpk" : PlainYield(s[i - 1], ",", "");
        result += '\n';
    }
    return result;
}

// "7.31 W / 390.4 °C", or the dissipation alone without a thermal path.
std::string PdTj(const Writer& w, const design::OperatingPoint& p, TLanguage language) {
    std::string text = w.measured(p.thermal.pdWorst, Unit::Watt, 2);
    if (p.thermal.tjWorst) {
        text += " / " + w.decimals(*p.thermal.tjWorst, 1) + ' ' +
                std::string(design::UnitSymbol(Unit::Celsius, language));
    }
    return text;
}

void WritePairTable(std::ostream& out, const PairRequest& request, const design::PairDesign& design,
                    Points points, Statistics statistics) {
    const Writer w(request.language, request.decimalSeparator);
    for (const std::string& line : design::PairTableHeadings(
             request.query, design, request.language, request.decimalSeparator)) {
        out << line << '\n';
    }
    std::vector<std::vector<std::string>> lines;
    // This reference points into `lines`, and adding the first row may move the vector's storage.
    // The headings must therefore be complete before the row loop starts.
    std::vector<std::string>& headings = lines.emplace_back();
    // Asked for once and used for headings and rows alike, so the two cannot disagree about which
    // columns are shown.
    const std::vector<design::PairColumn> columns = design::PairColumnsOf(design);
    for (const design::PairColumn column : columns) {
        headings.push_back(design::PairHeading(column, request.language));
    }
    if (points) {
        headings.push_back(std::string(w.text(tkPdTjColumn)));
    }
    if (statistics) {
        headings.push_back(std::string(w.text(tkYieldColumn)));
        headings.push_back("Cpk");
    }
    // The cells follow the order of the headings: the pair's columns, then Pd and Tj, then yield
    // and Cpk. A column added to one block needs its partner at the same place in the other.
    for (std::size_t r = 0; r < design.rows.size(); ++r) {
        std::vector<std::string>& cells = lines.emplace_back();
        for (const design::PairColumn column : columns) {
            cells.push_back(design::PairCell(design.rows[r], column, request.language,
                                             request.decimalSeparator));
        }
        if (points) {
            cells.push_back(PdTj(w, (*points)[r], request.language));
        }
        if (statistics) {
            cells.push_back(design::YieldCell((*statistics)[r], request.decimalSeparator));
            cells.push_back(design::CpkCell((*statistics)[r], request.decimalSeparator));
        }
    }
    // No left columns are passed, so headings and numbers are all aligned right.
    WriteAligned(out, lines);
}

// The worst Tj in plain numbers; null without a thermal path.
std::string PlainTj(const design::OperatingPoint& p) {
    return p.thermal.tjWorst ? FormatPlain(*p.thermal.tjWorst) : std::string("null");
}

void WritePairRowsJson(std::ostream& out, const design::PairDesign& design, Points points,
                       Statistics statistics) {
    // Ends without a newline, because the caller may still have to close an enclosing object. With
    // no rows the result is an empty but valid array.
    out << "[";
    for (std::size_t r = 0; r < design.rows.size(); ++r) {
        const auto fields = design::PairPlainFields(design.rows[r]);
        out << (r == 0 ? "\n  {" : ",\n  {");
        // PairKeys[i] names fields[i], and the fields are written unquoted, so each must already
        // be a valid json value.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out << (i == 0 ? "" : ", ") << '"' << design::PairKeys[i] << "\": " << fields[i];
        }
        if (design.parts > 2) {
            const auto legs = design::PairLegFields(design.rows[r], ", ");
            for (std::size_t i = 0; i < legs.size(); ++i) {
                // The leg fields come in groups of three with a list in the middle. Fields 0 and 2
                // are written as quoted strings, field 1, already joined with commas, goes into
                // brackets, and the pattern starts again at field 3.
                const bool parts = i % 3 == 1;
                const char* quote = parts ? "" : "\"";
                out << ", \"" << design::PairLegKeys[i] << "\": " << (parts ? "[" : quote)
                    << legs[i] << (parts ? "]" : quote);
            }
        }
        // Tests the design, not the row, so all rows of one output carry the same keys.
        if (design.preferring) {
            out << ", \"" << design::PairNewValuesKey << "\": ["
                << design::PairNewValuesField(design.rows[r], ", ") << ']';
        }
        if (points) {
            const design::OperatingPoint& p = (*points)[r];
            out << ", \"pd_worst\": " << FormatPlain(p.thermal.pdWorst)
                << ", \"tj_worst\": " << PlainTj(p);
        }
        if (statistics) {
            const design::BoardStatistics& st = (*statistics)[r];
            out << ", \"yield\": " << FormatPlain(st.yield)
                << ", \"yield_low\": " << FormatPlain(st.yieldLow)
                << ", \"yield_high\": " << FormatPlain(st.yieldHigh)
                << ", \"cpk\": " << (st.cpk ? FormatPlain(*st.cpk) : std::string("null"));
        }
        out << '}';
    }
    out << "\n]";
}

// Today's array of rows; with a model, an object that carries the model too.
void WritePairJson(std::ostream& out, const PairRequest& request, const design::PairDesign& design,
                   Points points, Statistics statistics) {
    // The top level is an object with a model and a bare array without one, so a reader of this
    // json has to expect both shapes.
    if (const auto& model = request.query.regulator) {
        out << "{\"regulator\": ";
        WriteModelJson(out, *model);
        out << ",\n \"pairs\": ";
        WritePairRowsJson(out, design, points, statistics);
        out << "}\n";
        return;
    }
    WritePairRowsJson(out, design, points, statistics);
    out << '\n';
}

void WriteCombination(std::ostream& out, const NearestRequest& request,
                      const design::NearestDesign& n) {
    // Dereferenced without a test; WriteNeighbours calls this only when there is a combination.
    const design::Combination& c = *n.combination;
    const Writer w(request.language, request.decimalSeparator);
    // Parts of 100 and 220 become "100;220" in csv, where a comma would split the field in two,
    // and "100, 220" for the json array. The table shows the composition text instead.
    std::string parts;
    for (const DecimalValue& part : c.parts) {
        parts += (parts.empty()                         ? ""
                  : request.format == OutputFormat::Csv ? ";"
                                                        : ", ") +
                 FormatPlain(part);
    }
    switch (request.format) {
    case OutputFormat::Table:
        if (request.stockFile) {
            out << w.expand(request.query.parts > 1 ? tkStockPartsHeading : tkStockHeading,
                            {{"file", *request.stockFile},
                             {"count", std::to_string(request.query.stock.size())},
                             {"parts", std::to_string(request.query.parts)},
                             {"value", w.quantity(n.value, Unit::Ohm)}})
                << '\n';
        } else {
            out << w.expand(tkCombinationHeading, {{"series", SeriesName(request.query.series)},
                                                   {"parts", std::to_string(request.query.parts)},
                                                   {"value", w.quantity(n.value, Unit::Ohm)}})
                << '\n';
        }
        WriteAligned(out,
                     {{std::string(w.text(tkCombinationRow)),
                       design::CompositionText(c, request.language, request.decimalSeparator)},
                      {std::string(w.text(tkCombinationValueRow)),
                       w.measured(n.combinationValue, Unit::Ohm, 3)},
                      {std::string(w.text(tkCombinationErrorRow)),
                       w.decimals(n.combinationPercent, 3, true) + " %"}},
                     1);
        break;
    case OutputFormat::Csv:
        // The fields below must stay in the order of this header; both are written by hand.
        out << "value,kind,parts,exact,achieved,error_pct\n"
            << FormatPlain(n.value) << ',' << design::CombinationKindKey(c.kind) << ',' << parts
            << ',' << design::ExactText(c) << ',' << FormatPlain(n.combinationValue) << ','
            << FormatPlain(n.combinationPercent) << '\n';
        break;
    case OutputFormat::Json:
        out << "{\"value\": " << FormatPlain(n.value) << ", \"kind\": \""
            << design::CombinationKindKey(c.kind) << "\", \"parts\": [" << parts
            << "], \"exact\": \"" << design::ExactText(c)
            << "\", \"achieved\": " << FormatPlain(n.combinationValue)
            << ", \"error_pct\": " << FormatPlain(n.combinationPercent) << "}\n";
        break;
    }
}

} // namespace

void WritePairs(std::ostream& out, const PairRequest& request, const design::PairDesign& design,
                Points points, Statistics statistics) {
    switch (request.format) {
    case OutputFormat::Table:
        WritePairTable(out, request, design, points, statistics);
        break;
    case OutputFormat::Csv: {
        // The points' figures come from PairCsv itself and the yield columns are appended
        // afterwards, so yield and Cpk are the last columns with or without points.
        const std::string csv = points ? design::PairCsv(design, *points) : design::PairCsv(design);
        out << (statistics ? WithYieldColumns(csv, *statistics) : csv);
        break;
    }
    case OutputFormat::Json:
        WritePairJson(out, request, design, points, statistics);
        break;
    }
}

void WriteNeighbours(std::ostream& out, const NearestRequest& request,
                     const design::NearestDesign& n) {
    // A combination has its own layout in every format, so the values below and above are not
    // printed with it.
    if (n.combination) {
        WriteCombination(out, request, n);
        return;
    }
    const Writer w(request.language, request.decimalSeparator);
    switch (request.format) {
    case OutputFormat::Table:
        out << w.expand(tkNearestHeading, {{"series", SeriesName(request.query.series)},
                                           {"value", w.quantity(n.value, Unit::Ohm)}})
            << '\n';
        // The last line has two cells to the others' three, which WriteAligned accepts. The
        // deviations are printed with their sign, so a value above the wanted one shows a plus.
        WriteAligned(out,
                     {{std::string(w.text(tkBelowRow)), w.quantity(n.below, Unit::Ohm),
                       w.decimals(n.belowPercent, 3, true) + " %"},
                      {std::string(w.text(tkAboveRow)), w.quantity(n.above, Unit::Ohm),
                       w.decimals(n.abovePercent, 3, true) + " %"},
                      {std::string(w.text(tkNearerRow)), w.quantity(n.nearer(), Unit::Ohm)}},
                     1);
        break;
    case OutputFormat::Csv:
        // Carries the values alone: the deviations appear only in the table, and the json below
        // leaves them out too.
        out << "value,below,above,nearer\n"
            << FormatPlain(n.value) << ',' << FormatPlain(n.below) << ',' << FormatPlain(n.above)
            << ',' << FormatPlain(n.nearer()) << '\n';
        break;
    case OutputFormat::Json:
        out << "{\"value\": " << FormatPlain(n.value) << ", \"below\": " << FormatPlain(n.below)
            << ", \"above\": " << FormatPlain(n.above)
            << ", \"nearer\": " << FormatPlain(n.nearer()) << "}\n";
        break;
    }
}

} // namespace ostrevo::cli

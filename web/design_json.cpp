#include "web/design_json.h"

#include "design/field_reader.h"
#include "design/pair_csv.h"
#include "design/pair_design.h"
#include "design/pair_form.h"
#include "design/quantity_format.h"
#include "design/sentences.h"
#include "series/preferred_series.h"
#include "web/json_text.h"

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace ostrevo::web {

namespace {

using design::Field;
using design::FormatDecimals;
using design::FormatEngineering;
using design::FormatPlain;
using design::FormatSi;
using design::Unit;

// The field as page.js names its inputs.
std::string_view FieldId(Field field) {
    switch (field) {
    case Field::Vout:
        return "vout";
    case Field::Value:
        return "value";
    case Field::Series:
        return "series";
    case Field::R1:
        return "r1";
    case Field::R1Range:
        return "r1Range";
    case Field::Vref:
        return "vref";
    case Field::VrefRange:
        return "vrefRange";
    case Field::Iadj:
        return "iadj";
    case Field::IadjRange:
        return "iadjRange";
    case Field::Tolerance:
        return "tolerance";
    case Field::MinCurrent:
        return "minCurrent";
    case Field::Count:
        return "count";
    }
    return {};
}

// The refusals and warnings of one query, as sentences in the language.
class Verdicts {
public:
    Verdicts(char separator, TLanguage language)
        : separator_(separator)
        , language_(language) {}

    void refuse(const design::Refusal& refusal) {
        add(refusals_, refusal.field,
            design::RefusalText(refusal, design::PairFieldName(refusal.field, language_), language_,
                                separator_));
    }
    void warn(const design::Warning& warning) {
        add(warnings_, warning.field,
            design::WarningText(warning, design::PairFieldName(warning.field, language_), language_,
                                separator_));
    }
    bool refused() const { return !refusals_.empty(); }

    // "refusals":[...],"warnings":[...]
    void appendTo(std::string& json) const {
        AppendJsonKey(json, "refusals");
        json += '[' + refusals_ + ']';
        AppendJsonKey(json, "warnings");
        json += '[' + warnings_ + ']';
    }

private:
    static void add(std::string& list, Field field, std::string_view text) {
        list += list.empty() ? "{" : ",{";
        AppendJsonKey(list, "field");
        AppendJsonString(list, FieldId(field));
        AppendJsonKey(list, "text");
        AppendJsonString(list, text);
        list += '}';
    }

    char separator_;
    TLanguage language_;
    std::string refusals_;
    std::string warnings_;
};

// "name":number, a figure as ostrevo-calc's json writes it.
template <typename Figure>
void AppendFigure(std::string& json, std::string_view name, const Figure& figure) {
    AppendJsonKey(json, name);
    json += FormatPlain(figure);
}

void AppendCells(std::string& json, std::initializer_list<std::string> cells) {
    AppendJsonKey(json, "cells");
    json += '[';
    bool first = true;
    for (const std::string& cell : cells) {
        json += first ? "" : ",";
        first = false;
        AppendJsonString(json, cell);
    }
    json += ']';
}

void AppendPairRow(std::string& json, const design::PairRow& row, char separator,
                   TLanguage language) {
    json += '{';
    AppendFigure(json, "r1", row.r1);
    AppendFigure(json, "r2", row.r2);
    AppendFigure(json, "vout", row.vout);
    AppendFigure(json, "error_v", row.errorV);
    AppendFigure(json, "error_pct", row.errorPercent);
    AppendFigure(json, "i_r1", row.currentR1);
    AppendFigure(json, "vout_min", row.lowest.vout);
    AppendFigure(json, "vout_max", row.highest.vout);
    // The precision of each column is the command line's table's, so that a
    // row reads the same on the page and in a terminal.
    AppendCells(json, {
                          FormatEngineering(row.r1, Unit::Ohm, language, separator),
                          FormatEngineering(row.r2, Unit::Ohm, language, separator),
                          FormatDecimals(row.vout, 4, separator),
                          FormatSi(row.errorV, Unit::Volt, 3, language, separator, true),
                          FormatDecimals(row.errorPercent, 3, separator, true),
                          FormatSi(row.currentR1, Unit::Ampere, 2, language, separator),
                          FormatDecimals(row.lowest.vout, 4, separator) + " .. " +
                              FormatDecimals(row.highest.vout, 4, separator),
                      });
    json += '}';
}

} // namespace

std::string PairJson(const PairFields& fields, char separator, TLanguage language) {
    Verdicts verdicts(separator, language);
    design::PairQueryReader reader;
    // Every field is read, so that each refused one is named at once.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto field = static_cast<Field>(i);
        if (field == Field::Value || (fields[i].empty() && field != Field::Vout)) {
            continue;
        }
        if (const std::optional<design::Refusal> refusal = reader.read(field, fields[i])) {
            verdicts.refuse(*refusal);
        }
    }
    std::string rows;
    std::string csv;
    if (!verdicts.refused()) {
        // As on the command line: a query refused as a whole says only why;
        // an answered one warns first.
        if (const std::optional<design::Refusal> refusal = design::CheckPairs(reader.query())) {
            verdicts.refuse(*refusal);
        } else {
            for (const design::Warning& warning : reader.warnings()) {
                verdicts.warn(warning);
            }
            const auto outcome = design::DesignPairs(reader.query());
            if (const auto* refused = std::get_if<design::Refusal>(&outcome)) {
                verdicts.refuse(*refused);
            } else {
                const auto& pairs = std::get<design::PairDesign>(outcome);
                for (const design::PairRow& row : pairs.rows) {
                    rows += rows.empty() ? "" : ",";
                    AppendPairRow(rows, row, separator, language);
                }
                csv = design::PairCsv(pairs);
            }
        }
    }
    std::string json = "{";
    verdicts.appendTo(json);
    AppendJsonKey(json, "rows");
    json += '[' + rows + ']';
    AppendJsonKey(json, "csv");
    AppendJsonString(json, csv);
    return json + '}';
}

std::string NearestJson(std::string_view value, std::string_view series, char separator,
                        TLanguage language) {
    Verdicts verdicts(separator, language);
    design::NearestQuery query;
    if (const auto refusal = design::ReadNearestField(query, Field::Value, value)) {
        verdicts.refuse(*refusal);
    }
    if (!series.empty()) {
        if (const auto refusal = design::ReadNearestField(query, Field::Series, series)) {
            verdicts.refuse(*refusal);
        }
    }
    std::optional<design::NearestDesign> nearest;
    if (!verdicts.refused()) {
        auto outcome = design::DesignNearest(query);
        if (const auto* refused = std::get_if<design::Refusal>(&outcome)) {
            verdicts.refuse(*refused);
        } else {
            nearest = std::get<design::NearestDesign>(outcome);
        }
    }
    std::string json = "{";
    verdicts.appendTo(json);
    if (nearest) {
        const auto ohms = [&](DecimalValue v) {
            return FormatEngineering(v, Unit::Ohm, language, separator);
        };
        const auto percent = [&](double p) {
            return FormatDecimals(p, 3, separator, true) + " %";
        };
        AppendJsonKey(json, "caption");
        AppendJsonString(json, ExpandText(Text(tkNearestHeading, language),
                                          {{"series", SeriesName(query.series)},
                                           {"value", ohms(nearest->value)}}));
        AppendFigure(json, "value", nearest->value);
        AppendFigure(json, "below", nearest->below);
        AppendFigure(json, "above", nearest->above);
        AppendFigure(json, "nearer", nearest->nearer());
        AppendJsonKey(json, "rows");
        const auto row = [&](TTextKey label, std::initializer_list<std::string> cells) {
            json += '{';
            AppendJsonKey(json, "label");
            AppendJsonString(json, Text(label, language));
            AppendCells(json, cells);
            json += '}';
        };
        json += '[';
        row(tkBelowRow, {ohms(nearest->below), percent(nearest->belowPercent)});
        json += ',';
        row(tkAboveRow, {ohms(nearest->above), percent(nearest->abovePercent)});
        json += ',';
        row(tkNearerRow, {ohms(nearest->nearer())});
        json += ']';
    }
    json += '}';
    return json;
}

} // namespace ostrevo::web

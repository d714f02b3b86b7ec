/*
 * Turns the texts typed in the page's panels into JSON answers, and takes in the regulator list
 * file those panels draw on. The pair, operating point and nearest answers follow one path: a
 * reader takes the fields, a Verdicts collects the refusals and warnings, and only with nothing
 * refused is the query run and its result written. Nothing is kept here between calls; what must
 * last goes out through the caller's references. PairJson leaves its rows in kept for
 * PairOrderJson to sort by index, and ReadListJson replaces the models that later calls get back
 * as a RegulatorList.
 */
#include "web/design_json.h"

#include "web/page_verdicts.h"

#include "design/field_reader.h"
#include "design/pair_design.h"
#include "design/regulator_list_file.h"
#include "forms/pair_form.h"
#include "forms/point_form.h"
#include "present/json_writer.h"
#include "present/pair_csv.h"
#include "present/pair_table.h"
#include "present/quantity_format.h"
#include "present/regulator_json.h"
#include "present/sentences.h"
#include "present/verdict_table.h"
#include "series/preferred_series.h"

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace ostrevo::web {

namespace {

using design::AppendJsonKey;
using design::AppendJsonString;
using design::Field;
using design::FormatDecimals;
using design::FormatEngineering;
using design::FormatPlain;
using design::Unit;

// The page's ids, indexed by design::Field.
constexpr std::array<std::string_view, design::FieldCount> FieldIds = {
    "vout",       "value",     "series",         "r1",        "r1Range",
    "vref",       "vrefRange", "iadj",           "iadjRange", "tolerance",
    "minCurrent", "regulator", "dividerRatio",   "r2",        "vin",
    "load",       "ambient",   "package",        "thetaJA",   "thetaJC",
    "heatsink",   "rippleHz",  "resistorRating", "maxError",  "count",
};
// The ids are found by position, so their order must follow the enum's. This check ties the last
// id to Field::Count, and the next one ties resistorRating to 22, counting from vout at 0; an
// enumerator inserted before either shifts it and stops the build. Two ids exchanged elsewhere
// pass both checks, so the order still has to be kept by hand.
static_assert(static_cast<std::size_t>(Field::Count) == FieldIds.size() - 1);
static_assert(static_cast<std::size_t>(Field::ResistorRating) == 22);

// "name":number, a figure as ostrevo-calc's json writes it.
template <typename Figure>
void AppendFigure(std::string& json, std::string_view name, const Figure& figure) {
    // The callers here write no comma between members; that is left to AppendJsonKey. The figure
    // goes in without quotes and takes no decimal separator, unlike the cells, which are text for
    // the reader.
    AppendJsonKey(json, name);
    json += FormatPlain(figure);
}

// Writes a "cells" member from texts already formatted. The number of cells is the caller's:
// NearestJson gives two for the neighbours and one for the nearer value.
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

// Writes one row three ways: plain figures, the cells in the language and separator asked for, and
// the two resistors again as exact text. PairJson calls it in the order of the search's rows,
// which is what lets the page address a row by its index.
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
    // The cells as every face's table writes them, so that a row reads the
    // same on the page, in a window and in a terminal.
    AppendJsonKey(json, "cells");
    json += '[';
    for (const design::PairColumn column : design::PairColumns) {
        // The comma is left out wherever the column equals the first one, so this relies on
        // PairColumns not holding its first column twice.
        json += column == design::PairColumns.front() ? "" : ",";
        AppendJsonString(json, design::PairCell(row, column, language, separator));
    }
    json += ']';
    // R1 then R2 as strings written with the user's separator, where the figures "r1" and "r2"
    // above are plain numbers.
    AppendJsonKey(json, "typed");
    json += '[';
    AppendJsonString(json, design::FormatExact(row.r1, separator));
    json += ',';
    AppendJsonString(json, design::FormatExact(row.r2, separator));
    json += "]}";
}

// An empty list still gives the member, as "name":[], so the page finds an array in each case.
void AppendStrings(std::string& json, std::string_view name,
                   const std::vector<std::string>& texts) {
    AppendJsonKey(json, name);
    json += '[';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        json += i == 0 ? "" : ",";
        AppendJsonString(json, texts[i]);
    }
    json += ']';
}

// A negative regulator has one picture whatever its topology: AcrossR2 with negative set gives
// "negative", not "r2". The topology counts only for the others.
std::string_view Picture(Topology topology, bool negative) {
    return negative ? "negative" : topology == Topology::AcrossR2 ? "r2" : "r1";
}

} // namespace

// The index is not checked, so the field must be one that has an id. The view points into the
// constant table and stays valid for the whole run.
std::string_view FieldId(Field field) {
    return FieldIds[static_cast<std::size_t>(field)];
}

// Compares the whole id, case included, and gives nothing for an unknown one. ReadFields relies on
// that to pass over the ids that belong to other panels or to the parts choice.
std::optional<Field> FieldById(std::string_view id) {
    for (std::size_t i = 0; i < FieldIds.size(); ++i) {
        if (FieldIds[i] == id) {
            return static_cast<Field>(i);
        }
    }
    return std::nullopt;
}

// Goes through three gates: VOUT typed, no field refused, the query accepted as a whole. Whichever
// one stops it, the same members are written, with empty lists and an empty csv in place of the
// results.
std::string PairJson(const FieldTexts& fields, const RegulatorList& list,
                     std::string_view fileAsked, char separator, TLanguage language,
                     std::vector<design::PairRow>& kept) {
    // Cleared before anything can return or fail, so that after a refusal PairOrderJson has no
    // rows of an earlier answer to sort.
    kept.clear();
    Verdicts verdicts(separator, language);
    design::PairQueryReader reader;
    const auto typed = [&](Field field) {
        return !fields[static_cast<std::size_t>(field)].empty();
    };
    // With VOUT empty the user has not asked yet, as in the desktop window.
    const bool asked = typed(Field::Vout);
    std::vector<std::string> heading;
    std::string rows;
    std::string csv;
    // These starting values are the answer when nothing gets computed: no regulator, and the
    // picture "r1" from AcrossR1 and not negative.
    std::string model = "null";
    Topology topology = Topology::AcrossR1;
    bool negative = false;
    if (asked) {
        // The regulator first: it decides how VOUT and Vref are read.
        ReadRegulator(fields, list, fileAsked, reader, verdicts, language);
        // Every field is read, so that each refused one is named at once;
        // the regulator has been set above. The divider ratio is one of the
        // window's fields, not of the typed query's.
        for (const Field field : design::PairWindowFields) {
            if (field != Field::Regulator && typed(field)) {
                if (const std::optional<design::Refusal> refusal =
                        reader.read(field, fields[static_cast<std::size_t>(field)])) {
                    verdicts.refuse(*refusal);
                }
            }
        }
        // A fixed R1 leaves nothing to search: the command line's rule.
        if (reader.has(Field::R1) && reader.has(Field::R1Range)) {
            verdicts.refuse(FieldId(Field::R1Range), Text(tkPageFixedR1AndRange, language));
        }
    }
    if (asked && !verdicts.refused()) {
        const design::PairDesignQuery query = reader.query();
        // Topology, sign and model are taken before the query is checked, so an answer that
        // refuses the query still shows its regulator and the right picture.
        topology = query.search.topology;
        negative = query.regulator && query.regulator->negative();
        if (query.regulator) {
            model = design::RegulatorModelJson(*query.regulator);
        }
        // As on the command line: a query refused as a whole says only why;
        // an answered one warns first.
        if (const std::optional<design::Refusal> refusal = design::CheckPairs(query)) {
            verdicts.refuse(*refusal);
        } else {
            for (const design::Warning& warning : reader.warnings()) {
                verdicts.warn(warning);
            }
            const auto outcome = design::DesignPairs(query);
            // The search can still refuse a query that CheckPairs let through; heading, rows, csv
            // and kept then stay empty.
            if (const auto* refused = std::get_if<design::Refusal>(&outcome)) {
                verdicts.refuse(*refused);
            } else {
                const auto& pairs = std::get<design::PairDesign>(outcome);
                heading = design::PairTableHeadings(query, pairs, language, separator);
                for (const design::PairRow& row : pairs.rows) {
                    rows += rows.empty() ? "" : ",";
                    AppendPairRow(rows, row, separator, language);
                }
                csv = design::PairCsv(pairs);
                // Copied in the order the rows were written to the JSON. PairOrderJson answers
                // with indices into this list, so sorting or filtering one without the other would
                // make the page move the wrong rows.
                kept = pairs.rows;
            }
        }
    }
    std::string json = "{\"asked\":";
    json += asked ? "true" : "false";
    verdicts.appendTo(json);
    AppendStrings(json, "heading", heading);
    AppendJsonKey(json, "regulator");
    // Appended as it is, for it is JSON already: either null or the model's object. The csv below
    // is plain text and has to go through AppendJsonString.
    json += model;
    AppendJsonKey(json, "picture");
    AppendJsonString(json, Picture(topology, negative));
    AppendJsonKey(json, "rows");
    json += '[' + rows + ']';
    AppendJsonKey(json, "csv");
    AppendJsonString(json, csv);
    return json + '}';
}

// Gives the sorted order as indices and leaves the rows alone. A column outside PairColumns keeps
// the search's order and ignores descending: three rows with column 9 give [0,1,2]. No rows give
// [].
std::string PairOrderJson(std::span<const design::PairRow> rows, int column, bool descending) {
    std::vector<std::size_t> order(rows.size());
    if (column >= 0 && static_cast<std::size_t>(column) < design::PairColumns.size()) {
        order = design::PairRowOrder(rows, design::PairColumns[static_cast<std::size_t>(column)],
                                     descending);
    } else {
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
    }
    std::string json = "[";
    for (const std::size_t index : order) {
        json += json.size() > 1 ? "," : "";
        json += std::to_string(index);
    }
    return json + ']';
}

namespace {

// Fixed keys by which the page can tell the checks apart in any language, the name in the cells
// being translated. The switch has no default, so a compiler that warns about unhandled
// enumerators points out a new check; until it gets a key here it would be written as "".
std::string_view RowKey(design::CheckRow row) {
    switch (row) {
    case design::CheckRow::Dissipation:
        return "dissipation";
    case design::CheckRow::Junction:
        return "junction";
    case design::CheckRow::Headroom:
        return "headroom";
    case design::CheckRow::MinimumLoad:
        return "minimum_load";
    case design::CheckRow::R1Power:
        return "r1_power";
    case design::CheckRow::R2Power:
        return "r2_power";
    case design::CheckRow::Capacitor:
        return "capacitor";
    }
    return {};
}

// Each line carries its row and verdict twice: as keys that do not depend on the language, and as
// words among the five cells. The cells' order, name, typical, worst, limit, verdict, has to match
// that of the headings.
void AppendVerdictTable(std::string& json, const design::VerdictTable& table) {
    json += '{';
    AppendJsonKey(json, "heading");
    AppendJsonString(json, table.heading);
    AppendStrings(json, "headings", {table.headings.begin(), table.headings.end()});
    AppendJsonKey(json, "lines");
    json += '[';
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        const design::VerdictLine& line = table.lines[i];
        json += i == 0 ? "{" : ",{";
        AppendJsonKey(json, "row");
        AppendJsonString(json, RowKey(line.row));
        AppendJsonKey(json, "verdict");
        AppendJsonString(json, design::VerdictKey(line.verdict));
        AppendStrings(json, "cells",
                      {line.name, line.typical, line.worst, line.limit, line.verdictWord});
        json += '}';
    }
    json += ']';
    AppendStrings(json, "notes", table.notes);
    AppendJsonKey(json, "verdict");
    AppendJsonString(json, design::VerdictKey(table.overall));
    json += '}';
}

// The fields of a check, in the order their refusals are named: the
// regulator's and R1 from the pair panel, then the operating point's own
// (design/fields.h, the one list of them).
constexpr Field CheckPairFields[] = {
    Field::Vref,      Field::VrefRange,    Field::Iadj, Field::IadjRange,
    Field::Tolerance, Field::DividerRatio, Field::R1,
};

} // namespace

// Checks in stages, each run only if the one before refused nothing: the single fields, then which
// of them are present together, then the regulator and the thermal path as a whole. The "table"
// member stays null unless all of them pass.
std::string OperatingPointJson(const FieldTexts& fields, const RegulatorList& list, char separator,
                               TLanguage language) {
    Verdicts verdicts(separator, language);
    design::OperatingPointReader reader;
    const auto text = [&](Field field) {
        return fields[static_cast<std::size_t>(field)];
    };
    // Nothing of the pair typed: not asked yet.
    const bool asked =
        !text(Field::R1).empty() || !text(Field::R2).empty() || !text(Field::Vin).empty();
    std::string table = "null";
    if (asked) {
        // The regulator is read before the fields of the pair panel and the operating point, as in
        // PairJson. No list file is asked for by name here, hence the empty argument.
        ReadRegulator(fields, list, {}, reader, verdicts, language);
        const auto readField = [&](Field field) {
            // An empty field is not handed to the reader at all, so leaving it blank is never a
            // refusal of that field.
            if (!text(field).empty()) {
                if (const std::optional<design::Refusal> refusal =
                        reader.read(field, text(field))) {
                    verdicts.refuse(*refusal);
                }
            }
        };
        for (const Field field : CheckPairFields) {
            readField(field);
        }
        for (const Field field : design::OperatingPointFields) {
            readField(field);
        }
    }
    if (asked && !verdicts.refused()) {
        // Counts the ways the thermal path is given; ThetaJC and Heatsink make one way between
        // them. None at all passes. Package with ThetaJC counts 2 and is refused; ThetaJC alone
        // counts 1 but is refused below for lacking Heatsink; ThetaJC with Heatsink counts 1 and
        // passes.
        const int paths = (reader.has(Field::Package) ? 1 : 0) +
                          (reader.has(Field::ThetaJA) ? 1 : 0) +
                          (reader.has(Field::ThetaJC) || reader.has(Field::Heatsink) ? 1 : 0);
        // One of the three is enough to count as asked, but the check needs all of them: R1 alone
        // gets this refusal, on the panel rather than on a field.
        if (!reader.has(Field::R1) || !reader.has(Field::R2) || !reader.has(Field::Vin)) {
            verdicts.refuse(PanelId, Text(tkPagePointNeeds, language));
        } else if (paths > 1 || reader.has(Field::ThetaJC) != reader.has(Field::Heatsink)) {
            verdicts.refuse(PanelId, Text(tkPageThermalPathRefusal, language));
        }
    }
    if (asked && !verdicts.refused()) {
        const design::OperatingPointQuery query = reader.query();
        // The regulator's fields as the pair search would refuse them, as
        // the command line's check does; the wanted voltage is no field here.
        design::PairDesignQuery regulator{query.regulator, query.model};
        regulator.search.vout = {query.regulator.vref.significand < 0 ? -1 : 1, 6};
        regulator.search.r1 = query.r1;
        regulator.search.minCurrent.reset();
        if (const auto refusal = design::CheckPairs(regulator);
            refusal && refusal->field != Field::Vout) {
            verdicts.refuse(*refusal);
        } else if (const std::optional<std::string> thermal =
                       design::OperatingPointRefusal(query, language)) {
            verdicts.refuse(FieldId(Field::Package), *thermal);
        } else {
            for (const design::Warning& warning : reader.warnings()) {
                verdicts.warn(warning);
            }
            const auto outcome = design::EvaluateOperatingPoint(query);
            // Taken without a test: were the outcome a refusal, std::get would throw
            // std::bad_variant_access, which ostrevo_check catches and answers as an error.
            const auto& point = std::get<design::OperatingPoint>(outcome);
            // Removes the "null" that stands for no table; the object would otherwise be appended
            // after it and break the JSON.
            table.clear();
            AppendVerdictTable(table, design::OperatingPointTable(query, point, language, separator,
                                                                  design::InputNames::Fields));
        }
    }
    std::string json = "{\"asked\":";
    json += asked ? "true" : "false";
    verdicts.appendTo(json);
    AppendJsonKey(json, "table");
    json += table;
    return json + '}';
}

namespace {

// What each empty field stands for with the model (none: custom), as the
// desktop window shows it: the design library's placeholders, a range's
// split between its two inputs.
void AppendPlaceholders(std::string& json, const design::RegulatorModel* model, char separator) {
    // A null pointer becomes an empty optional, which is how the placeholder functions are told
    // that the regulator is custom.
    const std::optional<design::RegulatorModel> chosen =
        model ? std::optional<design::RegulatorModel>(*model) : std::nullopt;
    json += '{';
    for (const Field field : {Field::Vref, Field::Iadj, Field::Tolerance, Field::MinCurrent,
                              Field::Count, Field::DividerRatio}) {
        AppendJsonKey(json, FieldId(field));
        AppendJsonString(json, design::PairFieldPlaceholder(field, separator, chosen));
    }
    for (const Field field : {Field::VrefRange, Field::IadjRange, Field::R1Range}) {
        const std::string text = design::PairFieldPlaceholder(field, separator, chosen);
        // Cuts at the first "..", so a single decimal point does no harm: "1.2..1.3" gives "1.2"
        // and "1.3". A text without ".." gives two empty strings, so the page gets a pair for each
        // range.
        const std::size_t dots = text.find("..");
        AppendStrings(json, FieldId(field),
                      dots == std::string::npos
                          ? std::vector<std::string>{"", ""}
                          : std::vector<std::string>{text.substr(0, dots), text.substr(dots + 2)});
    }
    for (const Field field :
         {Field::Load, Field::Ambient, Field::RippleHz, Field::ResistorRating}) {
        AppendJsonKey(json, FieldId(field));
        AppendJsonString(json, design::PointFieldPlaceholder(field, separator, chosen, {}));
    }
    json += '}';
}

} // namespace

// Writes the custom choice first, then one "models" array for both sources, in which the "file"
// flag tells the opened file's models from the presets.
std::string RegulatorsJson(const RegulatorList& list, char separator, TLanguage language) {
    std::string json = "{";
    AppendJsonKey(json, "file");
    AppendJsonString(json, list.fileName);
    AppendJsonKey(json, "fileGroup");
    // Empty while no list file is open, so that no group title is made up around a missing name.
    AppendJsonString(json, list.fileName.empty() ? std::string()
                                                 : ExpandText(Text(tkPageFileRegulators, language),
                                                              {{"file", list.fileName}}));
    AppendJsonKey(json, "custom");
    AppendPlaceholders(json, nullptr, separator);
    AppendJsonKey(json, "models");
    json += '[';
    bool first = true;
    const auto add = [&](const design::RegulatorModel& model, bool fromFile) {
        json += first ? "{" : ",{";
        first = false;
        AppendJsonKey(json, "name");
        AppendJsonString(json, model.name);
        AppendJsonKey(json, "description");
        AppendJsonString(json, model.description ? Text(*model.description, language) : "");
        AppendJsonKey(json, "file");
        json += fromFile ? "true" : "false";
        AppendJsonKey(json, "picture");
        AppendJsonString(json, Picture(model.topology, model.negative()));
        std::vector<std::string> packages;
        for (const design::PackageTheta& package : model.thetaJA) {
            packages.push_back(package.package);
        }
        AppendStrings(json, "packages", packages);
        AppendJsonKey(json, "placeholders");
        AppendPlaceholders(json, &model, separator);
        json += '}';
    };
    // The file's models come before the presets. Both loops share the lambda's first flag, so the
    // comma is right even when the file gives no models.
    for (const design::RegulatorModel& model : list.models) {
        add(model, true);
    }
    for (const design::RegulatorModel& model : design::PresetRegulators()) {
        add(model, false);
    }
    return json + "]}";
}

// Replaces the kept models and their name together, and only when the text reads as a list. After
// an error both stay as they were, so a list opened earlier remains in use.
std::string ReadListJson(std::string_view text, std::string_view fileName,
                         std::vector<design::RegulatorModel>& kept, std::string& keptName,
                         TLanguage language) {
    auto read = design::ReadRegulatorList(text);
    std::string json = "{";
    if (const auto* error = std::get_if<design::ListFileError>(&read)) {
        AppendJsonKey(json, "error");
        AppendJsonString(json, design::ListFileErrorText(*error, fileName, language));
    } else {
        // The models are moved out of read, so the count below is taken from kept.
        kept = std::get<std::vector<design::RegulatorModel>>(std::move(read));
        keptName = std::string(fileName);
        AppendJsonKey(json, "count");
        json += std::to_string(kept.size());
    }
    return json + '}';
}

// Answers with the verdicts alone when anything is refused; caption, figures and rows appear only
// with a result. There is no "asked" member here, unlike the pair and operating point answers.
std::string NearestJson(std::string_view value, std::string_view series, char separator,
                        TLanguage language) {
    Verdicts verdicts(separator, language);
    design::NearestQuery query;
    // The value is read even when empty, leaving it to the reader to judge, whereas an empty
    // series is skipped and the query keeps the one it starts with.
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
        // The series is named from the query, not from the typed text, so the caption is right for
        // an empty series field too.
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
        // Opens the value of the "rows" key written before the lambda, so nothing may be appended
        // to json between the two.
        json += '[';
        row(tkBelowRow, {ohms(nearest->below), percent(nearest->belowPercent)});
        json += ',';
        row(tkAboveRow, {ohms(nearest->above), percent(nearest->abovePercent)});
        json += ',';
        // One cell only: the nearer value is one of the two above, where its deviation already
        // stands.
        row(tkNearerRow, {ohms(nearest->nearer())});
        json += ']';
    }
    json += '}';
    return json;
}

} // namespace ostrevo::web

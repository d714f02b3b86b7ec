/*
 * Turns the typed texts of a resistor pair and of the statistics fields into one JSON answer with
 * refusals, headings, figures and a plot model. BoardStatisticsJson feeds the texts to two
 * readers, gathers what they refuse in one Verdicts, and computes only when R1 and R2 both have
 * text and nothing was refused. One table, indexed by StatisticsField, ties each field to its id
 * and label for the placeholders, the refusals and the lookups in both directions. The sections of
 * the answer are built as JSON text first and joined at the end, so its keys are the same whether
 * or not there is a result.
 */
#include "web/statistics_json.h"

#include "design/board_statistics.h"
#include "design/field_reader.h"
#include "present/json_writer.h"
#include "present/quantity_format.h"
#include "present/statistics_plain.h"
#include "present/statistics_plot.h"
#include "present/statistics_sentences.h"
#include "present/statistics_table.h"
#include "web/page_verdicts.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace ostrevo::web {

namespace {

using design::AppendJsonKey;
using design::AppendJsonString;
using design::Field;
using design::StatisticsField;

// The id goes into the JSON and is what StatisticsFieldById matches; the label is a text key,
// resolved in the language only when a refusal has to name the field.
struct StatisticsFieldName {
    std::string_view id;
    TTextKey label;
};

// Indexed by StatisticsField; the label names the field in its refusals too.
constexpr std::array<StatisticsFieldName, design::StatisticsFieldCount> StatisticsFields = {{
    {"rDist", tkPageStatResistorDistLabel},
    {"vrefDist", tkPageStatVrefDistLabel},
    {"temp", tkPageStatTemperatureLabel},
    {"tcr", tkPageStatTcrLabel},
    {"vrefTc", tkPageStatVrefTcLabel},
    {"drift", tkPageStatDriftLabel},
    {"window", tkPageStatWindowLabel},
    {"samples", tkPageStatSamplesLabel},
    {"seed", tkPageStatSeedLabel},
}};
// This ties the size to the last enumerator but does not check the order of the rows: two rows
// swapped would still compile, and each field would then take the other's id and label.
static_assert(static_cast<std::size_t>(StatisticsField::Seed) + 1 == StatisticsFields.size());

// The pair's fields a board is built from, in the order the command line's
// yield reads them after the regulator.
constexpr Field BoardFields[] = {
    Field::Vref,         Field::VrefRange, Field::Iadj, Field::IadjRange, Field::Tolerance,
    Field::DividerRatio, Field::Vout,      Field::R1,   Field::R2,
};

// The library's function of the same name takes the field's name as an argument; this one supplies
// it from the table.
std::string StatisticsRefusalText(const design::StatisticsRefusal& refusal, char separator,
                                  TLanguage language) {
    const std::string_view name =
        Text(StatisticsFields[static_cast<std::size_t>(refusal.field)].label, language);
    return design::StatisticsRefusalText(refusal, name, language, separator);
}

// What each empty field stands for: the engine's defaults.
void AppendPlaceholders(std::string& json, char separator) {
    // Default-constructed so that the placeholders follow the engine when a default changes. The
    // two "uniform" texts are literals and have to be kept in step by hand.
    const design::StatisticsOptions defaults;
    const auto plain = [&](double value) {
        return design::PlainNumber(value, separator);
    };
    const std::pair<StatisticsField, std::string> placeholders[] = {
        {StatisticsField::ResistorDistribution, "uniform"},
        {StatisticsField::VrefDistribution, "uniform"},
        {StatisticsField::Temperature, plain(defaults.temperatureLow)},
        {StatisticsField::Tcr, plain(defaults.tcrPpm)},
        {StatisticsField::VrefTc, plain(defaults.vrefTcPpm)},
        {StatisticsField::Drift, plain(defaults.driftPercent)},
        {StatisticsField::Window, plain(design::DefaultWindow.percent) + "%"},
        {StatisticsField::Samples, std::to_string(defaults.samples)},
        {StatisticsField::Seed, std::to_string(defaults.seed)},
    };
    json += '{';
    for (const auto& [field, text] : placeholders) {
        AppendJsonKey(json, StatisticsFieldId(field));
        AppendJsonString(json, text);
    }
    json += '}';
}

// The same keys name the colours and the "mark" of each range, so a range's colour can be found by
// its mark. A new mark needs a case here and a place in PlotJson's list of colours.
std::string_view MarkKey(design::PlotMark mark) {
    switch (mark) {
    case design::PlotMark::Window:
        return "window";
    case design::PlotMark::WorstCase:
        return "worst";
    case design::PlotMark::ThreeSigma:
        return "sigma";
    }
    // Reached only by a value that no case names; with no default label, compilers can warn about
    // an enumerator left out.
    return {};
}

// Supplies the key, brackets and commas, while write must append exactly one JSON value to this
// same string. Counts of 3, 0 and 5 give [3,0,5], and an empty vector gives [].
template <typename Item, typename Write>
void AppendList(std::string& json, std::string_view name, const std::vector<Item>& items,
                Write write) {
    AppendJsonKey(json, name);
    json += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        json += i == 0 ? "" : ",";
        write(items[i]);
    }
    json += ']';
}

// The plot model as it is: the page only scales it to its pixels.
std::string PlotJson(const design::StatisticsPlot& plot) {
    using design::FormatPlain;
    std::string json = "{";
    AppendJsonKey(json, "axisLow");
    json += FormatPlain(plot.axisLow);
    AppendJsonKey(json, "axisHigh");
    json += FormatPlain(plot.axisHigh);
    AppendJsonKey(json, "axisTitle");
    AppendJsonString(json, plot.axisTitle);
    // A tick is a two-element array, not an object, so position alone tells the number from its
    // label.
    AppendList(json, "ticks", plot.ticks, [&](const design::PlotTick& tick) {
        json += '[' + FormatPlain(tick.value) + ',';
        AppendJsonString(json, tick.label);
        json += ']';
    });
    AppendJsonKey(json, "binLow");
    json += FormatPlain(plot.binLow);
    AppendJsonKey(json, "binWidth");
    json += FormatPlain(plot.binWidth);
    // The counts are bare integers without edges of their own; binLow and binWidth are what places
    // them on the axis.
    AppendList(json, "counts", plot.counts,
               [&](std::uint64_t count) { json += std::to_string(count); });
    AppendJsonKey(json, "tallest");
    json += std::to_string(plot.tallest);
    // The picture's colours, as the windows and ostrevo-calc's SVG take them.
    AppendJsonKey(json, "colours");
    json += '{';
    AppendJsonKey(json, "bar");
    AppendJsonString(json, design::CssColour(design::PlotBarColour));
    for (const design::PlotMark mark :
         {design::PlotMark::Window, design::PlotMark::WorstCase, design::PlotMark::ThreeSigma}) {
        AppendJsonKey(json, MarkKey(mark));
        AppendJsonString(json, design::CssColour(design::PlotMarkColour(mark)));
    }
    json += '}';
    AppendJsonKey(json, "washOpacity");
    // The floating-point divisor keeps the fraction even for an integer alpha: 51 gives 0.2, where
    // dividing by the integer 255 would give 0.
    json += design::FormatPlain(design::PlotWindowWashAlpha / 255.0);
    AppendList(json, "ranges", plot.ranges, [&](const design::PlotRange& range) {
        json += '{';
        AppendJsonKey(json, "mark");
        AppendJsonString(json, MarkKey(range.mark));
        AppendJsonKey(json, "low");
        json += FormatPlain(range.low);
        AppendJsonKey(json, "high");
        json += FormatPlain(range.high);
        AppendJsonKey(json, "label");
        AppendJsonString(json, range.label);
        json += '}';
    });
    AppendList(json, "figures", plot.figures,
               [&](const std::string& figure) { AppendJsonString(json, figure); });
    AppendList(json, "shares", plot.shares, [&](const design::PlotShare& share) {
        json += '{';
        AppendJsonKey(json, "label");
        AppendJsonString(json, share.label);
        AppendJsonKey(json, "share");
        json += FormatPlain(share.share);
        AppendJsonKey(json, "text");
        AppendJsonString(json, share.text);
        json += '}';
    });
    return json + '}';
}

} // namespace

// Indexes the table without a range check, so the field must be one of the enumerators.
std::string_view StatisticsFieldId(StatisticsField field) {
    return StatisticsFields[static_cast<std::size_t>(field)].id;
}

// The position in the table is the enumerator's value: "tcr" is found at index 3 and cast back
// from it. The match is exact, so "TCR" gives nullopt.
std::optional<StatisticsField> StatisticsFieldById(std::string_view id) {
    for (std::size_t i = 0; i < StatisticsFields.size(); ++i) {
        if (StatisticsFields[i].id == id) {
            return static_cast<StatisticsField>(i);
        }
    }
    return std::nullopt;
}

std::string BoardStatisticsJson(const FieldTexts& fields, const StatisticsTexts& statistics,
                                const RegulatorList& list, std::string_view fileAsked,
                                char separator, TLanguage language) {
    Verdicts verdicts(separator, language);
    const auto text = [&](Field field) {
        return fields[static_cast<std::size_t>(field)];
    };
    // Both resistors are needed. With R1 typed and R2 empty no text is read at all, so even a
    // malformed one elsewhere draws no refusal yet.
    const bool asked = !text(Field::R1).empty() && !text(Field::R2).empty();
    design::OperatingPointReader pair;
    design::StatisticsReader reader;
    if (asked) {
        // An empty name refuses nothing and sets no model. An unknown one adds a refusal, but
        // reading goes on through both loops, so one answer can report several fields at once.
        ReadRegulator(fields, list, fileAsked, pair, verdicts, language);
        for (const Field field : BoardFields) {
            if (!text(field).empty()) {
                if (const std::optional<design::Refusal> refusal = pair.read(field, text(field))) {
                    verdicts.refuse(*refusal);
                }
            }
        }
        for (std::size_t i = 0; i < statistics.size(); ++i) {
            const auto field = static_cast<StatisticsField>(i);
            if (statistics[i].empty()) {
                continue;
            }
            if (const auto refusal = reader.read(field, statistics[i])) {
                verdicts.refuse(StatisticsFieldId(field),
                                StatisticsRefusalText(*refusal, separator, language));
            }
        }
    }
    std::vector<std::string> heading;
    // These start as valid JSON because they are joined to the answer unquoted: whichever check
    // refuses, [] and null remain and the answer still parses.
    std::string figures = "[]";
    std::string machine = "null";
    std::string plot = "null";
    if (asked && !verdicts.refused()) {
        // As ostrevo-calc yield asks: the regulator's part, then the window
        // around the wanted voltage (else the pair's typical output).
        const design::OperatingPointQuery point = pair.query();
        design::BoardQuery query;
        query.regulator = point.regulator;
        query.r1 = point.r1;
        query.r2 = point.r2;
        query.options = reader.options();
        if (pair.has(Field::Vout)) {
            query.wanted = ToDouble(point.regulator.vout);
        }
        // With VOUT typed as 3.3 and a pair whose typical output is 3.28, the centre is 3.3; with
        // VOUT empty it is 3.28.
        const double centre =
            query.wanted.value_or(design::NominalOutput(query.regulator, query.r1, query.r2));
        std::tie(query.windowLow, query.windowHigh) =
            reader.window().value_or(design::DefaultWindow).around(centre);
        // At most one of these two checks reports. The first refusal goes beside a field of the
        // pair, the second beside a field of the statistics, hence the different ways to refuse.
        if (const auto refusal = design::BoardRegulatorRefusal(query)) {
            verdicts.refuse(*refusal);
        } else if (const auto windowRefusal =
                       design::BoardQueryRefusal(query, design::CheckBoardQuery(query), reader)) {
            verdicts.refuse(StatisticsFieldId(windowRefusal->field),
                            StatisticsRefusalText(*windowRefusal, separator, language));
        } else {
            // Warnings are added only once every check has passed, so an answer with refusals
            // carries none.
            for (const design::Warning& warning : pair.warnings()) {
                verdicts.warn(warning);
            }
            query.histogramBins = design::PlotBins;
            // The bin count has to be in the query before this call. The headings, the figures,
            // the machine-readable object and the plot all use this one result, so they describe
            // the same run.
            const design::BoardStatistics s = design::ComputeBoardStatistics(query);
            heading = design::StatisticsHeadings(query, s, point.model ? point.model->name : "",
                                                 language, separator);
            figures = "[";
            for (const auto& [label, value] : design::StatisticsRows(s, language, separator)) {
                // The text already holds its opening bracket, so a length of 1 means that no row
                // has been written and no comma is due.
                figures += figures.size() > 1 ? ",[" : "[";
                AppendJsonString(figures, label);
                figures += ',';
                AppendJsonString(figures, value);
                figures += ']';
            }
            figures += ']';
            machine = design::StatisticsJson(query, s);
            // Relies on exactly one line feed at the end; without it this would cut off the
            // object's closing brace.
            machine.pop_back(); // its line feed, which ends the command line's output
            plot = PlotJson(design::MakeStatisticsPlot(query, s, language, separator));
        }
    }
    // This stays true when the query is refused, which tells a refused query from one whose
    // resistors are not filled in yet.
    std::string json = "{\"asked\":";
    json += asked ? "true" : "false";
    verdicts.appendTo(json);
    AppendJsonKey(json, "placeholders");
    // Written even when nothing was asked, so the empty fields can show their defaults from the
    // start.
    AppendPlaceholders(json, separator);
    AppendJsonKey(json, "heading");
    json += '[';
    for (std::size_t i = 0; i < heading.size(); ++i) {
        json += i == 0 ? "" : ",";
        AppendJsonString(json, heading[i]);
    }
    json += ']';
    AppendJsonKey(json, "figures");
    json += figures;
    AppendJsonKey(json, "statistics");
    json += machine;
    AppendJsonKey(json, "plot");
    json += plot;
    return json + '}';
}

} // namespace ostrevo::web

#include "web/statistics_json.h"

#include "design/board_statistics.h"
#include "design/field_reader.h"
#include "present/json_writer.h"
#include "present/statistics_plain.h"
#include "present/statistics_sentences.h"
#include "present/statistics_table.h"
#include "web/page_verdicts.h"

#include <cstddef>
#include <tuple>
#include <utility>

namespace ostrevo::web {

namespace {

using design::AppendJsonKey;
using design::AppendJsonString;
using design::Field;
using design::StatisticsField;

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
static_assert(static_cast<std::size_t>(StatisticsField::Seed) + 1 == StatisticsFields.size());

// The pair's fields a board is built from, in the order the command line's
// yield reads them after the regulator.
constexpr Field BoardFields[] = {
    Field::Vref,         Field::VrefRange, Field::Iadj, Field::IadjRange, Field::Tolerance,
    Field::DividerRatio, Field::Vout,      Field::R1,   Field::R2,
};

std::string StatisticsRefusalText(const design::StatisticsRefusal& refusal, char separator,
                                  TLanguage language) {
    const std::string_view name =
        Text(StatisticsFields[static_cast<std::size_t>(refusal.field)].label, language);
    return design::StatisticsRefusalText(refusal, name, language, separator);
}

// What each empty field stands for: the engine's defaults.
void AppendPlaceholders(std::string& json, char separator) {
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

} // namespace

std::string_view StatisticsFieldId(StatisticsField field) {
    return StatisticsFields[static_cast<std::size_t>(field)].id;
}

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
    const bool asked = !text(Field::R1).empty() && !text(Field::R2).empty();
    design::OperatingPointReader pair;
    design::StatisticsReader reader;
    if (asked) {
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
        const double centre =
            query.wanted.value_or(design::NominalOutput(query.regulator, query.r1, query.r2));
        std::tie(query.windowLow, query.windowHigh) =
            reader.window().value_or(design::DefaultWindow).around(centre);
        if (const auto refusal = design::BoardRegulatorRefusal(query)) {
            verdicts.refuse(*refusal);
        } else if (const auto windowRefusal =
                       design::BoardQueryRefusal(query, design::CheckBoardQuery(query), reader)) {
            verdicts.refuse(StatisticsFieldId(windowRefusal->field),
                            StatisticsRefusalText(*windowRefusal, separator, language));
        } else {
            for (const design::Warning& warning : pair.warnings()) {
                verdicts.warn(warning);
            }
            const design::BoardStatistics s = design::ComputeBoardStatistics(query);
            heading = design::StatisticsHeadings(query, s, point.model ? point.model->name : "",
                                                 language, separator);
            figures = "[";
            for (const auto& [label, value] : design::StatisticsRows(s, language, separator)) {
                figures += figures.size() > 1 ? ",[" : "[";
                AppendJsonString(figures, label);
                figures += ',';
                AppendJsonString(figures, value);
                figures += ']';
            }
            figures += ']';
            machine = design::StatisticsJson(query, s);
            machine.pop_back(); // its line feed, which ends the command line's output
        }
    }
    std::string json = "{\"asked\":";
    json += asked ? "true" : "false";
    verdicts.appendTo(json);
    AppendJsonKey(json, "placeholders");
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

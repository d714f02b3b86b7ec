/*
 * Turns the texts of the statistics panel into a board query, or into sentences that each belong
 * beside a field. The first four functions are lookups by field, and a refusal's sentence takes
 * its field name from one of them. Reading goes in three stages: the reader takes the texts, the
 * subject's regulator and pair join the reader's options, and the finished query is checked as a
 * whole. A refusal in the first stage ends the reading before a query is built.
 */
#include "forms/statistics_form.h"

#include "present/statistics_plot.h"
#include "present/statistics_sentences.h"

#include <tuple>

namespace ostrevo::design {

std::string_view StatisticsFieldIdentifier(StatisticsField field) {
    switch (field) {
    case StatisticsField::Window:
        return "Spec";
    case StatisticsField::ResistorDistribution:
        return "RDist";
    case StatisticsField::VrefDistribution:
        return "VrefDist";
    case StatisticsField::Temperature:
        return "Temp";
    case StatisticsField::Tcr:
        return "Tcr";
    case StatisticsField::VrefTc:
        return "VrefTc";
    case StatisticsField::Drift:
        return "Drift";
    case StatisticsField::Samples:
        return "Samples";
    case StatisticsField::Seed:
        return "Seed";
    }
    return {};
}

// Samples and Seed have no label of their own and fall out of the switch to the drift label; the
// panel's field list holds neither.
TTextKey StatisticsFieldLabel(StatisticsField field) {
    switch (field) {
    case StatisticsField::Window:
        return tkStatWindowLabel;
    case StatisticsField::ResistorDistribution:
        return tkStatResistorDistLabel;
    case StatisticsField::VrefDistribution:
        return tkStatVrefDistLabel;
    case StatisticsField::Temperature:
        return tkStatTemperatureLabel;
    case StatisticsField::Tcr:
        return tkStatTcrLabel;
    case StatisticsField::VrefTc:
        return tkStatVrefTcLabel;
    case StatisticsField::Drift:
    case StatisticsField::Samples:
    case StatisticsField::Seed:
        break;
    }
    return tkStatDriftLabel;
}

// The two distributions go by their labels here too, while the window, the temperature, both
// coefficients and the drift have a separate text for use inside a sentence.
std::string_view StatisticsFieldName(StatisticsField field, TLanguage language) {
    switch (field) {
    case StatisticsField::Window:
        return Text(tkStatWindowName, language);
    case StatisticsField::ResistorDistribution:
        return Text(tkStatResistorDistLabel, language);
    case StatisticsField::VrefDistribution:
        return Text(tkStatVrefDistLabel, language);
    case StatisticsField::Temperature:
        return Text(tkStatTemperatureName, language);
    case StatisticsField::Tcr:
        return Text(tkStatTcrName, language);
    case StatisticsField::VrefTc:
        return Text(tkStatVrefTcName, language);
    case StatisticsField::Drift:
    case StatisticsField::Samples:
    case StatisticsField::Seed:
        break;
    }
    return Text(tkStatDriftName, language);
}

std::string StatisticsFieldPlaceholder(StatisticsField field, char separator) {
    // The figures come from default options, and the window's from the constant that
    // ReadStatisticsForm falls back on, so a changed default shows in the placeholder as well. The
    // word for the distributions is written out below and must be kept in step by hand.
    const StatisticsOptions defaults;
    switch (field) {
    case StatisticsField::Window:
        return PlainNumber(DefaultWindowPercent, separator) + "%";
    case StatisticsField::ResistorDistribution:
    case StatisticsField::VrefDistribution:
        return "uniform";
    case StatisticsField::Temperature:
        return PlainNumber(defaults.temperatureLow, separator);
    case StatisticsField::Tcr:
        return PlainNumber(defaults.tcrPpm, separator);
    case StatisticsField::VrefTc:
        return PlainNumber(defaults.vrefTcPpm, separator);
    case StatisticsField::Drift:
        return PlainNumber(defaults.driftPercent, separator);
    case StatisticsField::Samples:
    case StatisticsField::Seed:
        break;
    }
    return {};
}

StatisticsFormReading ReadStatisticsForm(const StatisticsFormTexts& texts,
                                         const StatisticsSubject& subject, TLanguage language,
                                         char separator) {
    StatisticsFormReading reading;
    const auto sentence = [&](const StatisticsRefusal& refusal) {
        return StatisticsSentence{
            refusal.field,
            StatisticsRefusalText(refusal, StatisticsFieldName(refusal.field, language), language,
                                  separator)};
    };
    StatisticsReader reader;
    // A refusal does not stop the loop: two bad texts give two sentences in one pass. An empty
    // text is not handed to the reader, so its option stays at the default.
    for (const StatisticsField field : StatisticsPanelFields) {
        const std::string& text = texts[static_cast<std::size_t>(field)];
        if (text.empty()) {
            continue;
        }
        if (const std::optional<StatisticsRefusal> refusal = reader.read(field, text)) {
            reading.refusals.push_back(sentence(*refusal));
        }
    }
    if (!reading.refusals.empty()) {
        return reading;
    }
    BoardQuery query;
    query.regulator = subject.regulator;
    query.r1 = subject.r1;
    query.r2 = subject.r2;
    query.r1Leg = subject.r1Leg;
    query.r2Leg = subject.r2Leg;
    query.options = reader.options();
    // Set before the window is worked out, as the window is centred on it.
    query.wanted = ToDouble(subject.regulator.vout);
    // A typed window wins. The fallback is a percentage, so a wanted 5 V gives 4.75 to 5.25 V.
    const OutputWindow window =
        reader.window().value_or(OutputWindow{true, 0, 0, DefaultWindowPercent});
    std::tie(query.windowLow, query.windowHigh) = window.around(*query.wanted);
    query.histogramBins = PlotBins;
    const BoardQueryFault fault = CheckBoardQuery(query);
    // A fault that a panel field can answer for becomes that field's sentence. Any other fault
    // adds no sentence and leaves the query unset, so a caller must expect both to be empty.
    if (const std::optional<StatisticsRefusal> refusal = BoardQueryRefusal(query, fault, reader)) {
        reading.refusals.push_back(sentence(*refusal));
        return reading;
    }
    if (fault == BoardQueryFault::None) {
        reading.query = std::move(query);
    }
    return reading;
}

} // namespace ostrevo::design

#include "forms/pair_form.h"

#include "design/field_reader.h"
#include "present/quantity_format.h"
#include "present/sentences.h"
#include "series/preferred_series.h"

#include <cstddef>
#include <utility>

namespace ostrevo::design {

namespace {

std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

} // namespace

TTextKey PairFieldLabel(Field field) {
    switch (field) {
    case Field::Vout:
        return tkPagePairVoutLabel;
    case Field::Series:
        return tkPageSeriesLabel;
    case Field::R1:
        return tkPageR1Label;
    case Field::R1Range:
        return tkPageR1RangeLabel;
    case Field::Vref:
        return tkPageVrefLabel;
    case Field::VrefRange:
        return tkPageVrefRangeLabel;
    case Field::Iadj:
        return tkPageIadjLabel;
    case Field::IadjRange:
        return tkPageIadjRangeLabel;
    case Field::Tolerance:
        return tkPageToleranceLabel;
    case Field::MinCurrent:
        return tkPageMinCurrentLabel;
    case Field::Count:
        return tkPageCountLabel;
    case Field::Regulator:
        return tkPageRegulatorLabel;
    case Field::DividerRatio:
        return tkPageDividerRatioLabel;
    case Field::R2:
        return tkPageR2Label;
    case Field::Vin:
        return tkPageVinLabel;
    case Field::Load:
        return tkPageLoadLabel;
    case Field::Ambient:
        return tkPageAmbientLabel;
    case Field::Package:
        return tkPagePackageLabel;
    case Field::ThetaJA:
        return tkPageThetaJALabel;
    case Field::ThetaJC:
        return tkPageThetaJCLabel;
    case Field::Heatsink:
        return tkPageHeatsinkLabel;
    case Field::RippleHz:
        return tkPageRippleLabel;
    case Field::ResistorRating:
        return tkPageResistorRatingLabel;
    case Field::MaxError:
        return tkPageMaxErrorLabel;
    case Field::Value:
        return tkPageNearestValueLabel;
    }
    return tkPagePairVoutLabel;
}

std::string_view PairFieldName(Field field, TLanguage language) {
    switch (field) {
    case Field::Vout:
        return "Vout";
    case Field::R1:
    case Field::R1Range:
        return "R1";
    case Field::R2:
        return "R2";
    case Field::Vin:
        return "Vin";
    case Field::ThetaJA:
        return "θJA";
    case Field::ThetaJC:
        return "θJC";
    case Field::Vref:
    case Field::VrefRange:
        return "Vref";
    case Field::Iadj:
    case Field::IadjRange:
        return "Iadj";
    case Field::Value:
        return Text(tkPageValueName, language);
    case Field::Series:
        return Text(tkPageSeriesLabel, language);
    case Field::Tolerance:
        return Text(tkPageToleranceName, language);
    case Field::MinCurrent:
        return Text(tkPageMinCurrentName, language);
    case Field::Count:
        return Text(tkPageCountName, language);
    case Field::Regulator:
        return Text(tkPageRegulatorLabel, language);
    case Field::DividerRatio:
        return Text(tkPageDividerRatioName, language);
    case Field::Load:
        return Text(tkPageLoadName, language);
    case Field::Ambient:
        return Text(tkPageAmbientName, language);
    case Field::Package:
        return Text(tkPagePackageLabel, language);
    case Field::Heatsink:
        return Text(tkPageHeatsinkName, language);
    case Field::RippleHz:
        return Text(tkPageRippleName, language);
    case Field::ResistorRating:
        return Text(tkPageResistorRatingName, language);
    case Field::MaxError:
        return Text(tkPageMaxErrorName, language);
    }
    return {};
}

std::vector<RegulatorChoice> PairRegulatorChoices(std::span<const RegulatorModel> fromFile,
                                                  TLanguage language) {
    std::vector<RegulatorChoice> choices;
    choices.push_back({{}, std::string(Text(tkCustomRegulatorItem, language))});
    const auto inFile = [&](std::string_view name) {
        for (const RegulatorModel& model : fromFile) {
            if (SameRegulatorName(model.name, name)) {
                return true;
            }
        }
        return false;
    };
    for (const RegulatorModel& preset : PresetRegulators()) {
        if (inFile(preset.name)) {
            continue;
        }
        std::string text = preset.name;
        if (preset.description) {
            text += ": ";
            text += Text(*preset.description, language);
        }
        choices.push_back({preset.name, std::move(text)});
    }
    for (const RegulatorModel& model : fromFile) {
        choices.push_back({model.name, model.name + " (" +
                                           std::string(Text(tkRegulatorFromFile, language)) + ")"});
    }
    return choices;
}

std::optional<RegulatorModel> PairFormRegulator(const PairFormTexts& texts,
                                                std::span<const RegulatorModel> fromFile) {
    const std::string& name = texts[Index(Field::Regulator)];
    if (name.empty()) {
        return std::nullopt;
    }
    return FindRegulator(name, fromFile);
}

bool PairFieldShown(Field field, const std::optional<RegulatorModel>& model) {
    if (field == Field::DividerRatio) {
        return model && DividerRuleApplies(*model);
    }
    return true;
}

PairCircuit PairCircuitOf(const std::optional<RegulatorModel>& model) {
    if (!model) {
        return PairCircuit::AcrossR1;
    }
    if (model->topology == Topology::AcrossR2) {
        return PairCircuit::AcrossR2;
    }
    return model->negative() ? PairCircuit::Negative : PairCircuit::AcrossR1;
}

std::string PairFieldPlaceholder(Field field, char separator,
                                 const std::optional<RegulatorModel>& model) {
    if (!model) {
        return PairFieldPlaceholder(field, separator);
    }
    // What the query takes from the model when the field is left empty.
    PairQuery query;
    ApplyRegulator(*model, {}, DefaultDividerRatio, query);
    const auto range = [&](DecimalRange r) {
        return FormatTypable(r.low, separator) + ".." + FormatTypable(r.high, separator);
    };
    switch (field) {
    case Field::Vref:
        return FormatTypable(query.vref, separator);
    case Field::VrefRange:
        return query.vrefRange ? range(*query.vrefRange) : std::string();
    case Field::Iadj:
        return FormatTypable(query.iadj, separator);
    case Field::IadjRange:
        return query.iadjRange ? range(*query.iadjRange) : std::string();
    case Field::R1Range:
        return range({query.r1Low, query.r1High});
    case Field::MinCurrent:
        return query.minCurrent ? FormatTypable(*query.minCurrent, separator) : std::string();
    case Field::DividerRatio:
        return DividerRuleApplies(*model) ? std::to_string(DefaultDividerRatio) : std::string();
    default:
        return PairFieldPlaceholder(field, separator);
    }
}

std::string PairFieldPlaceholder(Field field, char separator) {
    const PairQuery defaults;
    switch (field) {
    case Field::Vref:
        return FormatExact(defaults.vref, separator);
    case Field::Iadj:
        return FormatExact(defaults.iadj, separator);
    case Field::Tolerance:
        return FormatExact(defaults.tolerancePercent, separator);
    case Field::R1Range:
        return FormatExact(defaults.r1Low, separator) + ".." +
               FormatExact(defaults.r1High, separator);
    case Field::Count:
        return std::to_string(defaults.count);
    default:
        return {};
    }
}

PairFormTexts PairFormStart(std::string_view vout, std::string_view r1) {
    const PairQuery defaults;
    PairFormTexts texts;
    texts[Index(Field::Vout)] = std::string(vout);
    texts[Index(Field::R1)] = std::string(r1);
    texts[Index(Field::Series)] = std::string(SeriesName(defaults.series));
    texts[Index(Field::Count)] = std::to_string(defaults.count);
    return texts;
}

FieldSentence RefusalSentence(const Refusal& refusal, TLanguage language, char separator) {
    return {refusal.field,
            RefusalText(refusal, PairFieldName(refusal.field, language), language, separator)};
}

PairFormReading ReadPairForm(const PairFormTexts& texts, TLanguage language, char separator) {
    return ReadPairForm(texts, {}, language, separator);
}

PairFormReading ReadPairForm(const PairFormTexts& texts, std::span<const RegulatorModel> fromFile,
                             TLanguage language, char separator) {
    return ReadPairForm(texts, fromFile, {}, language, separator);
}

PairFormReading ReadPairForm(const PairFormTexts& texts, std::span<const RegulatorModel> fromFile,
                             const PairFormChoices& choices, TLanguage language, char separator) {
    PairFormReading reading;
    PairQueryReader reader;
    // The model first: it decides whether the voltages may be negative.
    const std::optional<RegulatorModel> model = PairFormRegulator(texts, fromFile);
    if (model) {
        reader.setRegulator(*model);
    } else if (!texts[Index(Field::Regulator)].empty()) {
        Refusal refusal;
        refusal.kind = RefusalKind::NotARegulator;
        refusal.field = Field::Regulator;
        refusal.text = texts[Index(Field::Regulator)];
        for (const RegulatorChoice& choice : PairRegulatorChoices(fromFile, language)) {
            if (!choice.name.empty()) {
                refusal.example += (refusal.example.empty() ? "" : ", ") + choice.name;
            }
        }
        reading.refusals.push_back(RefusalSentence(refusal, language, separator));
    }
    // Every field is read, so that each refused one is named at once.
    for (const Field field : PairWindowFields) {
        const std::string& text = texts[Index(field)];
        if (text.empty() || field == Field::Regulator || !PairFieldShown(field, model)) {
            continue;
        }
        if (const std::optional<Refusal> refusal = reader.read(field, text)) {
            reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
        }
    }
    const std::string& maxError = texts[Index(Field::MaxError)];
    if (choices.prefer && !maxError.empty()) {
        if (const std::optional<Refusal> refusal = reader.read(Field::MaxError, maxError)) {
            reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
        }
    }
    if (!reading.refusals.empty() || !reader.has(Field::Vout)) {
        return reading;
    }
    PairDesignQuery query = reader.query();
    query.search.parts = choices.parts;
    query.search.stock = choices.stock;
    query.search.prefer = choices.prefer;
    // A query refused as a whole says only why; an answerable one warns.
    if (const std::optional<Refusal> refusal = CheckPairs(query)) {
        reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
        return reading;
    }
    for (const Warning& warning : reader.warnings()) {
        reading.warnings.push_back(
            {warning.field,
             WarningText(warning, PairFieldName(warning.field, language), language, separator)});
    }
    reading.query = std::move(query);
    return reading;
}

} // namespace ostrevo::design

#include "forms/point_form.h"

#include "design/field_reader.h"
#include "present/quantity_format.h"

#include <cstddef>

namespace ostrevo::design {

namespace {

std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

// The regulator's fields of the pair form that the checks take too.
constexpr std::array<Field, 6> RegulatorFields = {
    Field::Vref,      Field::VrefRange, Field::Iadj,
    Field::IadjRange, Field::Tolerance, Field::DividerRatio,
};

} // namespace

std::vector<std::string> PointPackageChoices(const std::optional<RegulatorModel>& model) {
    std::vector<std::string> choices{std::string()};
    if (model) {
        for (const PackageTheta& package : model->thetaJA) {
            choices.push_back(package.package);
        }
    }
    return choices;
}

std::string PointFieldPlaceholder(Field field, char separator,
                                  const std::optional<RegulatorModel>& model,
                                  std::string_view package) {
    const OperatingPointQuery defaults;
    switch (field) {
    case Field::Load:
        return FormatTypable(defaults.load.low, separator);
    case Field::Ambient:
        return FormatTypable(defaults.ambient, separator);
    case Field::RippleHz:
        return FormatTypable(defaults.rippleHz, separator);
    case Field::ResistorRating:
        return FormatExact(defaults.resistorRating, separator);
    case Field::ThetaJA:
        if (model) {
            for (const PackageTheta& p : model->thetaJA) {
                if (!package.empty() && SameRegulatorName(p.package, package)) {
                    return FormatExact(p.thetaJA, separator);
                }
            }
        }
        return {};
    default:
        return {};
    }
}

PointFormReading ReadPointForm(const PairFormTexts& texts, std::span<const RegulatorModel> fromFile,
                               const PairRow* chosen, TLanguage language, char separator) {
    PointFormReading reading;
    const auto text = [&](Field field) -> const std::string& {
        return texts[Index(field)];
    };
    OperatingPointReader reader;
    const std::optional<RegulatorModel> model = PairFormRegulator(texts, fromFile);
    if (model) {
        reader.setRegulator(*model);
    }
    // The pair form shows these fields' refusals; a refused one stays at the
    // regulator's figure here, as there is no pair to check anyway.
    for (const Field field : RegulatorFields) {
        if (!text(field).empty() && PairFieldShown(field, model)) {
            (void)reader.read(field, text(field));
        }
    }
    // The pair: R2 typed takes R1 from its field, else from the row. The
    // checks take one resistor a leg: a row with a doubled leg has none.
    const bool doubled =
        chosen && (chosen->r1Leg.kind != LegKind::Single || chosen->r2Leg.kind != LegKind::Single);
    if (chosen && !doubled) {
        reading.pair = CheckedPair{chosen->r1, chosen->r2};
    }
    if (doubled && text(Field::R2).empty() && !text(Field::Vin).empty()) {
        reading.refusals.push_back({Field::R2, std::string(Text(tkDoubledLegUnchecked, language))});
    }
    if (!text(Field::R2).empty()) {
        PairQueryReader r1Reader;
        std::optional<DecimalValue> r1;
        if (text(Field::R1).empty()) {
            r1 = chosen && chosen->r1Leg.kind == LegKind::Single ? std::optional(chosen->r1)
                                                                 : std::nullopt;
        } else if (!r1Reader.read(Field::R1, text(Field::R1))) {
            r1 = r1Reader.query().search.r1;
        }
        OperatingPointReader r2Reader;
        if (std::optional<Refusal> refusal = r2Reader.read(Field::R2, text(Field::R2))) {
            reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
            reading.pair.reset();
        } else {
            reading.pair = r1 ? std::optional(CheckedPair{*r1, r2Reader.query().r2}) : std::nullopt;
        }
    }
    const bool caseTyped = !text(Field::ThetaJC).empty();
    const bool heatsinkTyped = !text(Field::Heatsink).empty();
    for (const Field field : PointFormFields) {
        if (text(field).empty() || field == Field::R2) {
            continue;
        }
        // One thermal path: θJC with a heatsink, else θJA, else the package.
        if ((field == Field::ThetaJA && (caseTyped || heatsinkTyped)) ||
            (field == Field::Package &&
             (caseTyped || heatsinkTyped || !text(Field::ThetaJA).empty()))) {
            continue;
        }
        if (const std::optional<Refusal> refusal = reader.read(field, text(field))) {
            reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
        }
    }
    if (caseTyped != heatsinkTyped) {
        reading.refusals.push_back({caseTyped ? Field::Heatsink : Field::ThetaJC,
                                    std::string(Text(tkCaseWithHeatsinkRefusal, language))});
    }
    if (!reading.refusals.empty() || !reader.has(Field::Vin) || !reading.pair) {
        return reading;
    }
    OperatingPointQuery query = reader.query();
    query.r1 = reading.pair->r1;
    query.r2 = reading.pair->r2;
    if (CheckOperatingPoint(query) != OperatingPointFault::None) {
        // What the fields cannot reach (a reversed range is refused as it is
        // read): a pair not above zero, which no search gives.
        return reading;
    }
    reading.query = std::move(query);
    return reading;
}

} // namespace ostrevo::design

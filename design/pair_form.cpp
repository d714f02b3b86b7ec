/*
 * Turns the texts of a form into a pair query, or into refusal and warning sentences placed by
 * field, and supplies the labels, names, placeholders and opening texts around them. One
 * PairQueryReader gathers the non-empty texts into a query; CheckPairs judges that query as a
 * whole only when no text was refused and Vout is present. Opening texts and placeholders come
 * from a default-constructed PairQuery, so they follow its defaults without a second copy here.
 */
#include "design/pair_form.h"

#include "design/field_reader.h"
#include "design/quantity_format.h"
#include "design/sentences.h"
#include "series/preferred_series.h"

#include <cstddef>

namespace ostrevo::design {

namespace {

// The result indexes PairFormTexts unchecked, so every Field passed in must have a value below
// FieldCount.
std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

} // namespace

TTextKey PairFieldLabel(Field field) {
    // Without a default case, a compiler that warns about unhandled enumerators can point at a
    // Field added without a label.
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
    case Field::Value:
        return tkPageNearestValueLabel;
    }
    // Reached only by a value that has no case above; running off the end of the function would be
    // undefined behaviour.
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
    }
    // A value without a case gives an empty name, and the sentence built around it would then name
    // no field.
    return {};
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
    // Seen once the user clears the count that PairFormStart filled in.
    case Field::Count:
        return std::to_string(defaults.count);
    // Series and the Vref and Iadj ranges end here too. Unlike the switches above, a new Field
    // falls in silently and shows no placeholder.
    default:
        return {};
    }
}

PairFormTexts PairFormStart(std::string_view vout, std::string_view r1) {
    const PairQuery defaults;
    PairFormTexts texts;
    // Entries not set here stay empty strings, which ReadPairForm skips.
    texts[Index(Field::Vout)] = std::string(vout);
    texts[Index(Field::R1)] = std::string(r1);
    // The series is held by its name because ReadPairForm passes it to the reader as text, like
    // any typed field.
    texts[Index(Field::Series)] = std::string(SeriesName(defaults.series));
    texts[Index(Field::Count)] = std::to_string(defaults.count);
    return texts;
}

FieldSentence RefusalSentence(const Refusal& refusal, TLanguage language, char separator) {
    return {refusal.field,
            RefusalText(refusal, PairFieldName(refusal.field, language), language, separator)};
}

PairFormReading ReadPairForm(const PairFormTexts& texts, TLanguage language, char separator) {
    PairFormReading reading;
    PairQueryReader reader;
    // Every field is read, so that each refused one is named at once.
    for (const Field field : PairFormFields) {
        const std::string& text = texts[Index(field)];
        // The reader is never told of an empty field, so that part of the query keeps its default.
        // A text of blanks alone is not empty and does go to the reader.
        if (text.empty()) {
            continue;
        }
        if (const std::optional<Refusal> refusal = reader.read(field, text)) {
            reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
        }
    }
    // Field refusals return before CheckPairs, which would otherwise judge a query that lacks what
    // the user typed. With Vout empty, a refusal of another field is still shown; with nothing
    // refused the reading comes back empty.
    if (!reading.refusals.empty() || !reader.has(Field::Vout)) {
        return reading;
    }
    // A query refused as a whole says only why; an answerable one warns.
    if (const std::optional<Refusal> refusal = CheckPairs(reader.query())) {
        reading.refusals.push_back(RefusalSentence(*refusal, language, separator));
        return reading;
    }
    // Warnings are copied only past both early returns, so a reading with refusals carries none.
    for (const Warning& warning : reader.warnings()) {
        reading.warnings.push_back(
            {warning.field,
             WarningText(warning, PairFieldName(warning.field, language), language, separator)});
    }
    // Set last: a reading that holds a query has no refusals.
    reading.query = reader.query();
    return reading;
}

} // namespace ostrevo::design

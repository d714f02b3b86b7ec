/*
 * Turns refusals, warnings and list file errors into sentences of the text catalog. RefusalText
 * and WarningText each build a Sentence, which holds the field name, language, separator and unit
 * for one message, then choose a text key and fill it with values formatted through that Sentence.
 * A current shortfall takes a longer path: RuleText makes the opening words, and MinCurrentText or
 * MissesVoutText sets them into a larger text. ListFileErrorText has no field or unit to hold, so
 * it expands the catalog texts itself.
 */
#include "present/sentences.h"

#include "design/suggestion.h"
#include "present/quantity_format.h"
#include "present/quoted_text.h"

namespace ostrevo::design {

namespace {

// The catalog's text with its placeholders filled. ExpandText fills them in
// the order given and would fill a placeholder inside an earlier value, so
// the field's name comes first and what the user typed always last.
class Sentence {
public:
    // Only views and small values are kept: the field name is not copied and has to outlive the
    // Sentence.
    Sentence(std::string_view field, TLanguage language, char separator, Unit unit)
        : field_(field)
        , language_(language)
        , separator_(separator)
        , unit_(unit) {}

    // The values are views, often of temporary strings such as say.value(r.low). Those live until
    // the end of the calling expression, and the result is a string of its own.
    std::string operator()(
        TTextKey key,
        std::initializer_list<std::pair<std::string_view, std::string_view>> values = {}) const {
        return ExpandText(ExpandText(Text(key, language_), {{"field", field_}}), values);
    }

    // A value of the verdict's unit; a zero bound is a bare 0.
    std::string value(DecimalValue v) const {
        // Zero is told by the significand, whatever the exponent. A zero percentage still goes
        // through quantity, while 0 V becomes a bare 0.
        return v.significand == 0 && unit_ != Unit::Percent ? "0" : quantity(v, unit_);
    }
    // The unit is a parameter because one sentence may mix several: a current shortfall names
    // amperes, volts and ohms whatever unit_ is.
    std::string quantity(DecimalValue v, Unit unit) const {
        return FormatEngineering(v, unit, language_, separator_);
    }
    std::string exact(DecimalValue v) const { return FormatExact(v, separator_); }
    // Without a prefix: "0.6 V", as regulators' data give a reference.
    std::string unprefixed(DecimalValue v, Unit unit) const {
        return exact(v) + " " + std::string(UnitSymbol(unit, language_));
    }
    // For a figure held as a double, such as the current a fixed R1 carries; the other methods
    // take an exact DecimalValue.
    std::string measured(double v, Unit unit) const {
        return FormatSi(v, unit, 2, language_, separator_);
    }

private:
    std::string_view field_;
    TLanguage language_;
    char separator_;
    Unit unit_;
};

// The rule a minimum current comes from, as the refusal's first words: the
// option and its figure, or the divider rule with where its figure comes from.
std::string RuleText(const MinCurrentShortfall& s, const Sentence& say) {
    const std::string current = say.quantity(s.minCurrent, Unit::Ampere);
    if (s.dividerRatio) {
        return say(tkDividerRuleShortfall, {{"ratio", std::to_string(*s.dividerRatio)},
                                            {"pin", say.quantity(s.pinCurrentMax, Unit::Ampere)},
                                            {"current", current}});
    }
    return say(tkMinCurrentOptionRule, {{"current", current}});
}

// No R2 that carries the current reaches the wanted output: fixed R1 or a
// range, with the largest R1 that would, or none.
std::string MissesVoutText(const MinCurrentShortfall& s, const std::string& rule,
                           const Sentence& say) {
    // Needs s.vout to hold a value, which MinCurrentText checks before it calls. Dereferencing an
    // empty optional would be undefined.
    const std::string vout = say.quantity(*s.vout, Unit::Volt);
    const std::string vref = say.quantity(s.vrefLow, Unit::Volt);
    const std::string tolerance = say.exact(s.tolerancePercent);
    // The empty string is a filler: the texts that use largest are chosen by the same test on
    // s.largestR1.
    const std::string largest = s.largestR1 ? say.quantity(*s.largestR1, Unit::Ohm) : "";
    const std::string r1Min = say.quantity(s.r1Min, Unit::Ohm);
    const std::string r1Max = say.quantity(s.r1Max, Unit::Ohm);
    if (s.fixedR1) {
        const std::string r1 = say.quantity(*s.fixedR1, Unit::Ohm);
        // Either the largest R1 that would do, or, when there is none, the limits r1Min and r1Max
        // in its place. rule can stand first in the list as it is already expanded and holds no
        // text the user typed.
        return s.largestR1 ? say(tkMinCurrentMissesFixedRefusal, {{"rule", rule},
                                                                  {"r1", r1},
                                                                  {"vout", vout},
                                                                  {"vref", vref},
                                                                  {"tolerance", tolerance},
                                                                  {"largest", largest}})
                           : say(tkMinCurrentMissesFixedNoneRefusal, {{"rule", rule},
                                                                      {"r1", r1},
                                                                      {"vout", vout},
                                                                      {"vref", vref},
                                                                      {"tolerance", tolerance},
                                                                      {"r1Min", r1Min},
                                                                      {"r1Max", r1Max}});
    }
    const std::string series(SeriesName(s.series));
    const std::string low = say.quantity(s.r1Low, Unit::Ohm);
    const std::string high = say.quantity(s.r1High, Unit::Ohm);
    return s.largestR1 ? say(tkMinCurrentMissesRangeRefusal, {{"rule", rule},
                                                              {"series", series},
                                                              {"low", low},
                                                              {"high", high},
                                                              {"vout", vout},
                                                              {"vref", vref},
                                                              {"tolerance", tolerance},
                                                              {"largest", largest}})
                       : say(tkMinCurrentMissesRangeNoneRefusal, {{"rule", rule},
                                                                  {"series", series},
                                                                  {"low", low},
                                                                  {"high", high},
                                                                  {"vout", vout},
                                                                  {"vref", vref},
                                                                  {"tolerance", tolerance},
                                                                  {"r1Min", r1Min},
                                                                  {"r1Max", r1Max}});
}

// The order of the tests matters: a wanted output goes to MissesVoutText whatever the topology,
// then a reference across R2 gets its own text, and only then does a fixed R1 or a range count.
// Moving the s.vout test down would hide the output voltage from the refusal.
std::string MinCurrentText(const MinCurrentShortfall& s, const Sentence& say) {
    const std::string rule = RuleText(s, say);
    if (s.vout) {
        return MissesVoutText(s, rule, say);
    }
    const std::string vref = say.quantity(s.vrefLow, Unit::Volt);
    const std::string tolerance = say.exact(s.tolerancePercent);
    // This text is about R2, so its lower bound is the constant R2Low and not a figure of the
    // shortfall; fixedR1 and largestR1 are not looked at.
    if (s.topology == Topology::AcrossR2) {
        return say(tkMinCurrentR2Refusal, {{"rule", rule},
                                           {"series", std::string(SeriesName(s.series))},
                                           {"low", say.quantity(R2Low, Unit::Ohm)},
                                           {"vref", vref},
                                           {"tolerance", tolerance}});
    }
    const std::string largest = s.largestR1 ? say.quantity(*s.largestR1, Unit::Ohm) : "";
    const std::string r1Min = say.quantity(s.r1Min, Unit::Ohm);
    const std::string r1Max = say.quantity(s.r1Max, Unit::Ohm);
    // Unlike in MissesVoutText, the text for a fixed R1 states the current it carries, to set
    // beside the minimum in rule.
    if (s.fixedR1) {
        const std::string r1 = say.quantity(*s.fixedR1, Unit::Ohm);
        const std::string carried = say.measured(s.fixedR1Current, Unit::Ampere);
        return s.largestR1 ? say(tkMinCurrentFixedRefusal, {{"rule", rule},
                                                            {"r1", r1},
                                                            {"carried", carried},
                                                            {"vref", vref},
                                                            {"tolerance", tolerance},
                                                            {"largest", largest}})
                           : say(tkMinCurrentFixedNoneRefusal, {{"rule", rule},
                                                                {"r1", r1},
                                                                {"carried", carried},
                                                                {"vref", vref},
                                                                {"tolerance", tolerance},
                                                                {"r1Min", r1Min},
                                                                {"r1Max", r1Max}});
    }
    const std::string series(SeriesName(s.series));
    const std::string low = say.quantity(s.r1Low, Unit::Ohm);
    const std::string high = say.quantity(s.r1High, Unit::Ohm);
    return s.largestR1 ? say(tkMinCurrentRangeRefusal, {{"rule", rule},
                                                        {"series", series},
                                                        {"low", low},
                                                        {"high", high},
                                                        {"vref", vref},
                                                        {"tolerance", tolerance},
                                                        {"largest", largest}})
                       : say(tkMinCurrentRangeNoneRefusal, {{"rule", rule},
                                                            {"series", series},
                                                            {"low", low},
                                                            {"high", high},
                                                            {"vref", vref},
                                                            {"tolerance", tolerance},
                                                            {"r1Min", r1Min},
                                                            {"r1Max", r1Max}});
}

// What regulators have, in the sentence of a warning about the field.
std::string UsualText(Field field, const Sentence& say) {
    switch (field) {
    case Field::Vref:
        // Each pair is a significand and a power of ten: {125, -2} is 125 × 0.01 = 1.25 V, {6, -1}
        // is 0.6 V and {5, 0} is 5 V.
        return say(tkUsualVref, {{"typical", say.unprefixed({125, -2}, Unit::Volt)},
                                 {"low", say.unprefixed({6, -1}, Unit::Volt)},
                                 {"high", say.unprefixed({5, 0}, Unit::Volt)}});
    case Field::Iadj:
    case Field::IadjRange:
        // Here a prefix is wanted: {50, -6} and {100, -6} are 50 and 100 millionths of an ampere,
        // 50 µA to 100 µA.
        return say(tkUsualIadj, {{"low", say.quantity({50, -6}, Unit::Ampere)},
                                 {"high", say.quantity({100, -6}, Unit::Ampere)}});
    default:
        return say(tkUsualVout);
    }
}

} // namespace

std::string RefusalText(const Refusal& r, std::string_view fieldName, TLanguage language,
                        char separator) {
    // r.unit becomes the unit of each say.value below, so the bounds in a refusal have to be in
    // that unit.
    const Sentence say(fieldName, language, separator, r.unit);
    const std::string text = QuotedText(r.text);
    using enum RefusalKind;
    switch (r.kind) {
    case NotANumber:
        return say(tkNotANumberRefusal, {{"text", text}});
    case TooManyDigits:
        return say(tkTooManyDigitsRefusal, {{"text", text}});
    case OutOfRange:
        return say(tkOutOfRangeRefusal, {{"text", text}});
    case NotNegative:
        return say(tkNotNegativeRefusal);
    case NotARegulator:
        return say(tkNotARegulatorRefusal, {{"example", r.example}, {"text", text}});
    case NotPositive:
        // An empty text means there is nothing typed to quote. QuotedText would turn it into a
        // bare pair of quotes, so the sentence without that placeholder is taken.
        return r.text.empty() ? say(tkNotPositiveRefusal)
                              : say(tkNotPositiveTextRefusal, {{"text", text}});
    case Negative:
        return r.text.empty() ? say(tkNegativeRefusal)
                              : say(tkNegativeTextRefusal, {{"text", text}});
    case AboveLimit:
        return say(tkAboveLimitRefusal, {{"limit", say.value(r.high)}, {"text", text}});
    case FinerThanStep:
        // step is optional, and value_or gives a default DecimalValue when it is empty, where *
        // would be undefined.
        return say(tkFinerThanStepRefusal,
                   {{"step", say.value(r.step.value_or(DecimalValue{}))}, {"text", text}});
    case NotASeries:
        return say(tkNotASeriesRefusal, {{"text", text}});
    case NotARange:
        return say(tkNotARangeRefusal, {{"example", r.example}, {"text", text}});
    case NotACount:
        // high holds a count here, so it is written by exact, without the unit that value would
        // add.
        return say(tkNotACountRefusal, {{"max", say.exact(r.high)}, {"text", text}});
    case OutsideLimits:
        return say(tkOutsideLimitsRefusal, {{"low", say.value(r.low)},
                                            {"high", say.value(r.high)},
                                            {"step", say.value(r.step.value_or(DecimalValue{}))}});
    case RangeOutsideLimits:
        // A set step chooses the text that names it, and makes the dereference below valid.
        if (r.step) {
            return say(tkRangeOutsideStepsRefusal, {{"low", say.value(r.low)},
                                                    {"high", say.value(r.high)},
                                                    {"step", say.value(*r.step)}});
        }
        return say(tkRangeOutsideRefusal, {{"low", say.value(r.low)}, {"high", say.value(r.high)}});
    case ToleranceOutside:
        // The refused figure goes through exact and its bound through value, so only the bound can
        // carry the unit.
        return say(tkToleranceOutsideRefusal,
                   {{"value", say.exact(r.value)},
                    {"high", say.value(r.high)},
                    {"step", say.value(r.step.value_or(DecimalValue{}))}});
    case VoutNotAboveVref:
        // high holds the reference voltage, and its sign picks the text: with -1.25 V, a
        // significand of -125, the output has to lie below the reference, not above it.
        return say(r.high.significand < 0 ? tkVoutNotBelowVrefRefusal : tkVoutNotAboveVrefRefusal,
                   {{"vout", say.value(r.value)}, {"vref", say.value(r.high)}});
    case RangeReversed:
        return say(tkRangeReversedRefusal);
    case EmptyR1Range:
        return say(tkEmptyR1RangeRefusal, {{"series", SeriesName(r.series)},
                                           {"low", say.value(r.low)},
                                           {"high", say.value(r.high)}});
    case MinCurrentUnmet:
        // MinCurrentText needs the figures of the shortfall; a refusal without them leaves the
        // switch for the closing text.
        if (r.shortfall) {
            return MinCurrentText(*r.shortfall, say);
        }
        break;
    case CountOutside:
        return say(tkCountOutsideRefusal, {{"max", say.exact(r.high)}});
    case TooLargeToCompute:
        break;
    case PartsValueOutside:
        return say(tkPartsValueOutsideRefusal,
                   {{"low", say.value(r.low)}, {"high", say.value(r.high)}});
    }
    // Reached by TooLargeToCompute, by a current refusal without figures and by a value outside
    // the enumerators, so the function returns a sentence in each case.
    return say(tkTooLargeRefusal);
}

std::string WarningText(const Warning& w, std::string_view fieldName, TLanguage language,
                        char separator) {
    const Sentence say(fieldName, language, separator, w.unit);
    const std::string value = say.quantity(w.value, w.unit);
    const std::string usual = UsualText(w.field, say);
    if (w.suggestion.empty()) {
        return say(tkFarAboveWarning, {{"value", value}, {"usual", usual}});
    }
    return say(tkFarAboveSuggestionWarning,
               {{"value", value}, {"usual", usual}, {"suggestion", w.suggestion}});
}

std::string ListFileErrorText(const ListFileError& error, std::string_view fileName,
                              TLanguage language) {
    using enum ListFileExpectation;
    std::string expected;
    switch (error.expected) {
    case Token:
        expected = "'" + error.token + "'";
        break;
    case DatafileItem:
        // The using enum above brings in an enumerator named Text, which hides the catalog
        // function, so the calls here write ostrevo::Text in full. The last choice is a value
        // apart from the list, which leaves the word between them to the language.
        expected = ExpandText(ostrevo::Text(tkChoiceList, language),
                              {{"list", "version, date, tool"}, {"last", "regulators"}});
        break;
    case Version:
        // The parentheses open in one value and close in the other, so that together they enclose
        // both versions, 1 and 2.
        expected = ExpandText(ostrevo::Text(tkChoiceList, language),
                              {{"list", "(version 1"}, {"last", "2)"}});
        break;
    case Number:
        expected = ostrevo::Text(tkListFileNumber, language);
        break;
    case NonNegative:
        expected = ostrevo::Text(tkListFileNonNegative, language);
        break;
    case Name:
        expected = ostrevo::Text(tkListFileName, language);
        break;
    case Text:
        expected = ostrevo::Text(tkListFileText, language);
        break;
    case RegulatorField:
        // The field names are the file's own tokens and stay the same in each language; a name the
        // file form gains has to be added here by hand.
        expected = ExpandText(ostrevo::Text(tkChoiceList, language),
                              {{"list", "reg_vref_min, reg_vref_typ, reg_vref_max, reg_vref, "
                                        "reg_iadj_typ, reg_iadj_max, reg_iadj"},
                               {"last", "reg_type"}});
        break;
    case RegulatorType:
        expected = ExpandText(ostrevo::Text(tkChoiceList, language),
                              {{"list", "normal"}, {"last", "3terminal"}});
        break;
    case Reference:
        expected = ostrevo::Text(tkListFileReference, language);
        break;
    case Type:
        expected = ostrevo::Text(tkListFileType, language);
        break;
    case Ordered:
        expected = ostrevo::Text(tkListFileOrdered, language);
        break;
    case NewName:
        // The token is quoted by QuotedText, which cuts a name of more than 60 bytes and writes
        // unprintable ones as \xNN.
        expected = ExpandText(ostrevo::Text(tkListFileNewName, language),
                              {{"name", QuotedText(error.token)}});
        break;
    case EndOfFile:
        expected = ostrevo::Text(tkListFileEnd, language);
        break;
    }
    // expected is filled last, because it can hold a name from the file, and a value filled after
    // it could replace a placeholder inside that name.
    return ExpandText(ostrevo::Text(tkListFileError, language),
                      {{"line", std::to_string(error.line)},
                       {"column", std::to_string(error.column)},
                       {"file", fileName},
                       {"expected", expected}});
}

} // namespace ostrevo::design

/*
 * Reads arbitrary text as an engineering number and checks that an accepted value survives being
 * written and read again. A refused text must carry a zero value and ends the check. An accepted
 * one is first held to its normal form, digit limit and range, and then passes through each exact
 * formatter and back into ParseEngineeringNumber.
 */
#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "present/quantity_format.h"
#include "series/engineering_number.h"

#include <cmath>
#include <string>
#include <string_view>

namespace ostrevo::fuzz {

namespace {

std::string Describe(DecimalValue value) {
    return std::to_string(value.significand) + "e" + std::to_string(value.exponent);
}

// The formatter writes "4.7 kV"; typed, the number goes without the blank
// and the unit.
std::string AsTyped(std::string text) {
    // The unit symbol must come from the same language the text was formatted in, or the suffix is
    // not found and stays. "4.7 kV" loses its V, then its blank, and leaves "4.7k".
    const std::string_view unit = design::UnitSymbol(design::Unit::Volt, lgEnglish);
    if (text.ends_with(unit)) {
        text.resize(text.size() - unit.size());
    }
    std::erase(text, ' ');
    return text;
}

// Significand and exponent are compared one by one, not as a numeric value: 47e-1 read back as
// 470e-2 would fail. This works because the parser has to return normalized values, which the
// caller checks first.
void ExpectReadsBack(std::string_view input, DecimalValue value, const std::string& written,
                     const char* formatter) {
    const NumberText back = ParseEngineeringNumber(written);
    const std::string what = Printable(input) + " read as " + Describe(value) + ", written by " +
                             formatter + " as " + Printable(written);
    Expect(back.fault == NumberTextFault::None, what + ", is refused when read again (fault " +
                                                    std::to_string(static_cast<int>(back.fault)) +
                                                    ")");
    Expect(back.value.significand == value.significand && back.value.exponent == value.exponent,
           what + ", reads back as " + Describe(back.value));
}

} // namespace

void CheckEngineeringNumber(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const NumberText number = ParseEngineeringNumber(text);
    if (number.fault != NumberTextFault::None) {
        Expect(number.value.significand == 0 && number.value.exponent == 0,
               Printable(text) + " is refused but carries a value");
        return;
    }
    const DecimalValue value = number.value;
    const DecimalValue normalized = Normalized(value);
    Expect(value.significand == normalized.significand && value.exponent == normalized.exponent,
           Printable(text) + " read as " + Describe(value) + ", which is not normalized");
    Expect(DigitCount(value.significand) <= MaxDecimalDigits,
           Printable(text) + " read as " + Describe(value) + ", more than 18 digits");
    // Accepted values stay within the normal doubles.
    const double asDouble = ToDouble(value);
    // A zero double is right for a zero significand alone; for any other it would mean that the
    // value was lost to underflow.
    Expect(std::isfinite(asDouble) && (value.significand == 0 || asDouble != 0),
           Printable(text) + " read as " + Describe(value) + ", which leaves the doubles");

    // Both separators are tried whatever the text itself used, so the parser has to take either
    // one back.
    for (const char separator : {'.', ','}) {
        ExpectReadsBack(
            text, value,
            AsTyped(design::FormatEngineering(value, design::Unit::Volt, lgEnglish, separator)),
            "FormatEngineering");
        ExpectReadsBack(text, value, design::FormatExact(value, separator), "FormatExact");
    }
    ExpectReadsBack(text, value, design::FormatPlain(value), "FormatPlain");
    // The measured-figure formatters take any double without failing, in
    // every language.
    for (const TLanguage language : {lgRussian, lgEnglish}) {
        // This text is rounded to a few digits and so is not read back; it just has to be there.
        Expect(!design::FormatSi(asDouble, design::Unit::Volt, 3, language, '.', true).empty(),
               "FormatSi gave nothing");
    }
}

} // namespace ostrevo::fuzz

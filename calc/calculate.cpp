/*
 * Turns the typed texts of one calculation into finished result lines or a single notice.
 * Calculate picks the mode and passes the two texts it needs to OutputVoltage or Resistance, which
 * look for blanks first, then convert, compute and format. Each arithmetic step goes through
 * Checked or Divide, so a failed step leaves as an exception before an outcome exists.
 */
#include "calc/calculate.h"

#include "calc/conversion.h"
#include "calc/errors.h"
#include "calc/fixed_format.h"
#include "calc/form_model.h"
#include "calc/standard_values.h"
#include "calc/texts.h"

#include <cfloat>
#include <cmath>
#include <string>

// The results must agree bit for bit on every platform: each operation is
// rounded once to double, never held in a wider register or fused.
#if defined(__FAST_MATH__)
#error "the calculation core must not be built with -ffast-math"
#endif
#if defined(FLT_EVAL_METHOD) && (FLT_EVAL_METHOD == 1 || FLT_EVAL_METHOD == 2)
#error "double arithmetic must be evaluated in double (on x87, build with SSE2)"
#endif

namespace ostrevo {

namespace {

constexpr double ReferenceVoltage = 1.25;
constexpr double VoltageFloor = 1.2; // below the reference: 1.2..1.25 gives negative resistors

// isinf holds for both signs, so a result that overflows toward minus infinity is refused too.
double Checked(double result) {
    if (std::isinf(result)) {
        throw OverflowError();
    }
    return result;
}

double Divide(double dividend, double divisor) {
    if (divisor == 0) {
        if (dividend == 0) {
            throw InvalidOperationError();
        }
        throw DivisionByZeroError();
    }
    return Checked(dividend / divisor);
}

double Convert(std::string_view text, char decimalSeparator) {
    return Checked(StrToFloat(text, decimalSeparator));
}

// How the results are written: the numbers' separator and the words' language.
struct TWriting {
    char separator;
    TLanguage language;
};

// "R2 = 720,00 Ом": the quantity, its value and its unit.
std::string Line(std::string_view quantity, const std::string& value, TTextKey unit,
                 TLanguage language) {
    std::string line(quantity);
    line += " = ";
    line += value;
    line += ' ';
    line += Text(unit, language);
    return line;
}

TCalcOutcome Lines(std::initializer_list<std::string> lines) {
    TCalcOutcome outcome;
    outcome.lines.assign(lines);
    return outcome;
}

TCalcOutcome NoticeOutcome(TNoticeKind kind, TTextKey text, TLanguage language) {
    TCalcOutcome outcome;
    outcome.notice = TNotice{kind, std::string(Text(text, language))};
    return outcome;
}

TCalcOutcome OutputVoltage(std::string_view r1Text, std::string_view r2Text, TWriting writing) {
    if (r1Text.empty() || r2Text.empty()) {
        return NoticeOutcome(nkWarning, tkMissingR1R2, writing.language);
    }
    const double r1 = Convert(r1Text, writing.separator);
    const double r2 = Convert(r2Text, writing.separator);
    // With R1 = 240 and R2 = 720: 720 / 240 = 3, plus 1 is 4, times 1.25 is 5 V. R1 = 0 leaves
    // through Divide as an exception.
    const double vout = Checked(Checked(Divide(r2, r1) + 1) * ReferenceVoltage);
    return Lines(
        {std::string(Text(tkOutputVoltageHeading, writing.language)), "",
         Line("Vout", FormatFixed(vout, writing.separator), tkVoltUnit, writing.language)});
}

// R1 and R2 alike: the wanted voltage and the other resistor in, the exact
// resistance and its nearest standard value out. Only the formula differs:
// R1 = R2 / (Vout/1.25 - 1), R2 = (Vout/1.25 - 1) * R1.
TCalcOutcome Resistance(TCalcType mode, std::string_view voltageText, std::string_view otherText,
                        TWriting writing) {
    const bool r1Wanted = mode == ctR1Res;
    const char separator = writing.separator;
    const TLanguage language = writing.language;
    if (voltageText.empty() || otherText.empty()) {
        return NoticeOutcome(nkWarning, r1Wanted ? tkMissingVoltageR2 : tkMissingVoltageR1,
                             language);
    }
    const double vout = Convert(voltageText, separator);
    // Tested before the other text is converted, so a voltage that is too low gives this notice
    // even when the resistor text would fail to convert.
    if (vout < VoltageFloor) {
        return NoticeOutcome(nkError, tkVoltageBelowFloor, language);
    }
    const double other = Convert(otherText, separator);
    // For 5 V the ratio is 5 / 1.25 - 1 = 3, so R2 = 720 gives R1 = 240 and R1 = 240 gives R2 =
    // 720. At 1.25 V the ratio is 0: R1 fails in Divide, while R2 comes out as 0.
    const double ratio = Checked(Divide(vout, ReferenceVoltage) - 1);
    const double wanted = r1Wanted ? Divide(other, ratio) : Checked(ratio * other);
    const std::string_view quantity = r1Wanted ? "R1" : "R2";
    // The standard value is sought from the unrounded resistance, not from the formatted line
    // above it.
    return Lines({std::string(Text(ModeLayout(mode).heading, language)), "",
                  std::string(Text(tkExactValue, language)),
                  Line(quantity, FormatFixed(wanted, separator), tkOhmUnit, language),
                  std::string(Text(tkStandardValue, language)),
                  Line(quantity, FormatStandardValue(NearestStandardValue(wanted), separator),
                       tkOhmUnit, language)});
}

} // namespace

TCalcOutcome Calculate(std::optional<TCalcType> calcType, std::string_view voltageText,
                       std::string_view r1Text, std::string_view r2Text, char decimalSeparator,
                       TLanguage language) {
    if (!calcType) {
        return {};
    }
    const TWriting writing{decimalSeparator, language};
    switch (*calcType) {
    case ctOutputVoltage:
        return OutputVoltage(r1Text, r2Text, writing);
    case ctR1Res:
        return Resistance(ctR1Res, voltageText, r2Text, writing);
    case ctR2Res:
        return Resistance(ctR2Res, voltageText, r1Text, writing);
    }
    // Reached only by a value outside the enumerators, which an int-based enum can hold; the
    // outcome is then empty, as with no mode.
    return {};
}

} // namespace ostrevo

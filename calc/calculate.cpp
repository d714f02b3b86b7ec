#include "calc/calculate.h"

#include "calc/conversion.h"
#include "calc/errors.h"
#include "calc/fixed_format.h"
#include "calc/standard_values.h"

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

constexpr double kReferenceVoltage = 1.25;
constexpr double kVoltageFloor = 1.2; // below the reference: 1.2..1.25 gives negative resistors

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

std::string Line(std::string_view head, const std::string& value, std::string_view unit) {
    std::string line(head);
    line += value;
    line += unit;
    return line;
}

TCalcOutcome Lines(std::initializer_list<std::string> lines) {
    TCalcOutcome outcome;
    outcome.lines.assign(lines);
    return outcome;
}

TCalcOutcome WarningNotice(const char* text) {
    TCalcOutcome outcome;
    outcome.notice = Notice{nkWarning, text};
    return outcome;
}

TCalcOutcome FloorNotice() {
    TCalcOutcome outcome;
    outcome.notice = Notice{nkError, "Выходное напряжение не может\rбыть меньше 1.2 В"};
    return outcome;
}

TCalcOutcome OutputVoltage(std::string_view r1Text, std::string_view r2Text, char separator) {
    if (r1Text.empty() || r2Text.empty()) {
        return WarningNotice("Введены не все параметры (R1,R2)");
    }
    const double r1 = Convert(r1Text, separator);
    const double r2 = Convert(r2Text, separator);
    const double vout = Checked(Checked(Divide(r2, r1) + 1) * kReferenceVoltage);
    return Lines({"Расчет выходного напряжения Vout по R1 и R2", "",
                  Line("Vout = ", FormatFixed(vout, separator), " В")});
}

TCalcOutcome R1Resistance(std::string_view voltageText, std::string_view r2Text, char separator) {
    if (voltageText.empty() || r2Text.empty()) {
        return WarningNotice("Введены не все параметры (Vout,R2)");
    }
    const double vout = Convert(voltageText, separator);
    if (vout < kVoltageFloor) {
        return FloorNotice();
    }
    const double r2 = Convert(r2Text, separator);
    const double r1 = Divide(r2, Checked(Divide(vout, kReferenceVoltage) - 1));
    const StandardValue standard = NearestStandardValue(r1);
    return Lines({"Расчет сопротивления R1 по Vout и R2", "", "Точное значение",
                  Line("R1 = ", FormatFixed(r1, separator), " Ом"), "Стандартное значение",
                  Line("R1 = ", FormatStandardValue(standard, separator), " Ом")});
}

TCalcOutcome R2Resistance(std::string_view voltageText, std::string_view r1Text, char separator) {
    if (voltageText.empty() || r1Text.empty()) {
        return WarningNotice("Введены не все параметры (Vout,R1)");
    }
    const double vout = Convert(voltageText, separator);
    if (vout < kVoltageFloor) {
        return FloorNotice();
    }
    const double r1 = Convert(r1Text, separator);
    const double r2 = Checked(Checked(Divide(vout, kReferenceVoltage) - 1) * r1);
    const StandardValue standard = NearestStandardValue(r2);
    return Lines({"Расчет сопротивления R2 по Vout и R1", "", "Точное значение",
                  Line("R2 = ", FormatFixed(r2, separator), " Ом"), "Стандартное значение",
                  Line("R2 = ", FormatStandardValue(standard, separator), " Ом")});
}

} // namespace

TCalcOutcome Calculate(int calcType, std::string_view voltageText, std::string_view r1Text,
                       std::string_view r2Text, char decimalSeparator) {
    switch (calcType) {
    case ctOutputVoltage:
        return OutputVoltage(r1Text, r2Text, decimalSeparator);
    case ctR1Res:
        return R1Resistance(voltageText, r2Text, decimalSeparator);
    case ctR2Res:
        return R2Resistance(voltageText, r1Text, decimalSeparator);
    default:
        return {};
    }
}

} // namespace ostrevo

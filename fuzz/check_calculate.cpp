/*
 * Turns fuzz bytes into one call of Calculate and compares the result with a separate run of the
 * same steps. Parse splits the bytes into a mode, a separator and three texts; Model then works
 * out the expected lines, notice or error from them. Errors travel as exceptions inside Model and
 * as values outside it, so that one comparison covers results and failures alike.
 */
#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "calc/calculate.h"
#include "calc/conversion.h"
#include "calc/fixed_format.h"
#include "calc/form_model.h"
#include "calc/standard_values.h"

#include <array>
#include <cmath>

namespace ostrevo::fuzz {

namespace {

struct Input {
    int mode = -1;
    char separator = ',';
    std::array<std::string, 3> texts; // voltage, R1, R2
};

// Byte 0 gives the mode, byte 1 the separator, and the rest the texts, parted by newlines. Short
// input leaves the defaults: mode -1, a comma and empty texts.
Input Parse(const std::uint8_t* data, std::size_t size) {
    Input input;
    if (size > 0) {
        const auto byte = static_cast<char>(data[0]);
        if (byte >= '0' && byte <= '2') {
            input.mode = byte - '0';
        } else if (byte != '-') {
            // A byte that is neither '0' to '2' nor '-' gives its signed value, so 'A' asks for
            // mode 65 and 0xFF for -1. This reaches modes outside the known range; '-' itself
            // keeps the default -1.
            input.mode = static_cast<signed char>(byte);
        }
    }
    if (size > 1 && data[1] == '.') {
        input.separator = '.';
    }
    std::size_t field = 0;
    // The loop ends at the third newline, since field then equals the number of texts; later bytes
    // are dropped.
    for (std::size_t i = 2; i < size && field < input.texts.size(); ++i) {
        if (data[i] == '\n') {
            ++field;
        } else {
            input.texts[field] += static_cast<char>(data[i]);
        }
    }
    return input;
}

// The result of Calculate, step by step in the order the modes take them,
// built from the core's own conversion, format and standard value: a
// disagreement is a fault in how Calculate puts them together.
class Model {
public:
    explicit Model(const Input& input)
        : input_(input) {}

    // Turns a thrown TypedError into a value, so that the result has the same form as the outcome
    // CheckCalculate compares it with.
    std::variant<TCalcOutcome, TypedError> Run() const {
        try {
            return Steps();
        } catch (const TypedError& error) {
            return error;
        }
    }

private:
    // Throws the conversion's error again, so that Steps stops at the first text that fails. The
    // order of the Convert calls therefore decides which error is expected.
    double Convert(const std::string& text) const {
        const auto outcome = Outcome([&] { return StrToFloat(text, input_.separator); });
        if (const auto* error = std::get_if<TypedError>(&outcome)) {
            throw *error;
        }
        return std::get<double>(outcome);
    }

    // The test comes before the division because a plain double division would yield an infinity
    // or NaN: 0/0 is an invalid operation, 5/0 a division by zero. A divisor of -0.0 counts as
    // zero too.
    static double Divide(double dividend, double divisor) {
        if (divisor == 0) {
            throw dividend == 0
                ? TypedError{ErrorKind::InvalidOperation, "Invalid floating point operation"}
                : TypedError{ErrorKind::DivisionByZero, "Floating point division by zero"};
        }
        return dividend / divisor;
    }

    static double Finite(double result) {
        if (!std::isfinite(result)) {
            throw TypedError{ErrorKind::Overflow, "Floating point overflow"};
        }
        return result;
    }

    std::string Standard(double value) const {
        const auto outcome = Outcome([&] { return NearestStandardValue(value); });
        if (const auto* error = std::get_if<TypedError>(&outcome)) {
            throw *error;
        }
        return FormatStandardValue(std::get<TStandardValue>(outcome), input_.separator);
    }

    static TCalcOutcome MakeNotice(TNoticeKind kind, std::string text) {
        return TCalcOutcome{{}, ostrevo::TNotice{kind, std::move(text)}};
    }

    TCalcOutcome Steps() const {
        const std::string& voltage = input_.texts[0];
        const std::string& r1 = input_.texts[1];
        const std::string& r2 = input_.texts[2];
        const char sep = input_.separator;
        const std::string floor = "Выходное напряжение не может\rбыть меньше 1.2 В";
        switch (input_.mode) {
        case ctOutputVoltage: {
            // Empty texts are looked for before any conversion, so an empty R1 beside a malformed
            // R2 gives the notice, not a conversion error.
            if (r1.empty() || r2.empty()) {
                return MakeNotice(nkWarning, "Введены не все параметры (R1,R2)");
            }
            const double r1Value = Convert(r1);
            const double r2Value = Convert(r2);
            // With R1 = 240 and R2 = 720 the quotient is 3, and (3 + 1) * 1.25 gives 5. The
            // quotient is checked for overflow by itself, before the sum.
            const double vout = Finite((Finite(Divide(r2Value, r1Value)) + 1.0) * 1.25);
            return {{"Расчет выходного напряжения Vout по R1 и R2", "",
                     "Vout = " + FormatFixed(vout, sep) + " В"},
                    {}};
        }
        case ctR1Res: {
            if (voltage.empty() || r2.empty()) {
                return MakeNotice(nkWarning, "Введены не все параметры (Vout,R2)");
            }
            const double vout = Convert(voltage);
            // The voltage is judged before R2 is converted: 1 V with a malformed R2 gives this
            // notice, not an error.
            if (vout < 1.2) {
                return MakeNotice(nkError, floor);
            }
            const double r2Value = Convert(r2);
            // For 5 V and R2 = 720 the divisor is 5 / 1.25 - 1 = 3, which gives R1 = 240. At 1.25
            // V the divisor is zero, and Divide picks the error by whether R2 is zero as well.
            const double r1Value = Finite(Divide(r2Value, vout / 1.25 - 1.0));
            const std::string standard = Standard(r1Value);
            return {{"Расчет сопротивления R1 по Vout и R2", "", "Точное значение",
                     "R1 = " + FormatFixed(r1Value, sep) + " Ом", "Стандартное значение",
                     "R1 = " + standard + " Ом"},
                    {}};
        }
        case ctR2Res: {
            if (voltage.empty() || r1.empty()) {
                return MakeNotice(nkWarning, "Введены не все параметры (Vout,R1)");
            }
            const double vout = Convert(voltage);
            if (vout < 1.2) {
                return MakeNotice(nkError, floor);
            }
            const double r1Value = Convert(r1);
            // The same relation solved for R2 needs no division by an input, so overflow is the
            // one arithmetic error here: 5 V and R1 = 240 give 3 * 240 = 720.
            const double r2Value = Finite((vout / 1.25 - 1.0) * r1Value);
            const std::string standard = Standard(r2Value);
            return {{"Расчет сопротивления R2 по Vout и R1", "", "Точное значение",
                     "R2 = " + FormatFixed(r2Value, sep) + " Ом", "Стандартное значение",
                     "R2 = " + standard + " Ом"},
                    {}};
        }
        default:
            return {};
        }
    }

    // Held by reference: the Input must outlive the Model.
    const Input& input_;
};

std::string Describe(const TCalcOutcome& outcome) {
    std::string out = "{lines:";
    for (const std::string& line : outcome.lines) {
        out += " " + Printable(line);
    }
    if (outcome.notice) {
        out += ", notice " + std::to_string(outcome.notice->kind) + " " +
               Printable(outcome.notice->text);
    }
    return out + "}";
}

std::string Describe(const std::variant<TCalcOutcome, TypedError>& outcome) {
    if (const auto* error = std::get_if<TypedError>(&outcome)) {
        // The qualified name reaches the overload of the enclosing namespace, which the overloads
        // declared here hide from plain lookup. A TypedError also converts to this function's own
        // parameter type, so the wrong choice would recurse.
        return fuzz::Describe(*error);
    }
    return Describe(std::get<TCalcOutcome>(outcome));
}

} // namespace

void CheckCalculate(const std::uint8_t* data, std::size_t size) {
    const Input input = Parse(data, size);
    const std::string call = "Calculate(" + std::to_string(input.mode) + ", " +
                             Printable(input.texts[0]) + ", " + Printable(input.texts[1]) + ", " +
                             Printable(input.texts[2]) + ", '" + input.separator + "')";
    // The mode is converted inside the lambda, so an error raised there becomes part of the
    // outcome as well.
    const auto outcome = Outcome([&] {
        return Calculate(CalcTypeFromIndex(input.mode), input.texts[0], input.texts[1],
                         input.texts[2], input.separator, lgRussian);
    });
    if (const auto* result = std::get_if<TCalcOutcome>(&outcome)) {
        // Lines, a notice, or with no mode neither; never both.
        const bool known = input.mode >= ctOutputVoltage && input.mode <= ctR2Res;
        Expect(result->lines.empty() != !result->notice.has_value() ||
                   (!known && result->lines.empty() && !result->notice),
               call + " gave " + Describe(*result));
    }
    const auto expected = Model(input).Run();
    Expect(outcome == expected,
           call + " gave " + Describe(outcome) + ", expected " + Describe(expected));
}

} // namespace ostrevo::fuzz

/*
 * Checks Calculate from input texts to finished output, with tables of cases for the three modes.
 * A call can end in result lines, in a notice or in an exception, and separate tests cover each
 * ending along with the order in which the inputs are examined. Expected lines are written out
 * literally, except in the last test, which formats known resistor and voltage triples and solves
 * each for all three of its members.
 */
#include "calc/calculate.h"
#include "calc/conversion.h"
#include "calc/errors.h"
#include "calc/fixed_format.h"
#include "calc/standard_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace ostrevo {
namespace {

using Lines = std::vector<std::string>;

// The arguments of Calculate in its own order, as typed text. A row may stop early: {ctR2Res, "5",
// "240", ""} keeps the decimal comma. The value being solved for is usually left empty.
struct Inputs {
    std::optional<TCalcType> mode;
    std::string voltage, r1, r2;
    char separator = ',';
};

TCalcOutcome CalculateWith(const Inputs& in) {
    return Calculate(in.mode, in.voltage, in.r1, in.r2, in.separator, lgRussian);
}

TEST(Calculate, OutputVoltage) {
    // The rows follow Vout = 1.25 * (1 + R2 / R1): 240 and 720 give 1.25 * 4 = 5, and -1000 with
    // 1000 gives 0, so a negative resistance is calculated, not refused. The last row shows a
    // large result switching to exponent form.
    const struct {
        Inputs in;
        std::string line;
    } cases[] = {
        {{ctOutputVoltage, "", "240", "720"}, "Vout = 5,00 В"},
        {{ctOutputVoltage, "9", "240", "720", '.'}, "Vout = 5.00 В"}, // the voltage is not read
        {{ctOutputVoltage, "", "1000", "0"}, "Vout = 1,25 В"},
        {{ctOutputVoltage, "", "330", "1000"}, "Vout = 5,04 В"},
        {{ctOutputVoltage, "", "-1000", "1000"}, "Vout = 0,00 В"},
        {{ctOutputVoltage, "", "1", "1e20"}, "Vout = 1,25E20 В"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const TCalcOutcome outcome = CalculateWith(c.in);
        EXPECT_FALSE(outcome.notice);
        // Comparing the whole list also fixes the title, the blank second line and the absence of
        // further lines.
        EXPECT_EQ(outcome.lines,
                  (Lines{"Расчет выходного напряжения Vout по R1 и R2", "", c.line}));
    }
}

TEST(Calculate, ResistorModes) {
    // The same formula solved for a resistor: 5 V and 240 give R2 = 240 * (5 / 1.25 - 1) = 720,
    // and 5 V with R2 = 14 gives R1 = 14 / 3 = 4.67. The standard value is the near one, 750 for
    // 720, while zero and these negative results give 1. "junk" stands in the field being solved
    // for and must not be read.
    const struct {
        Inputs in;
        std::string exact, standard;
    } cases[] = {
        {{ctR2Res, "5", "240", ""}, "R2 = 720,00 Ом", "R2 = 750 Ом"},
        {{ctR2Res, "12", "240", "junk"}, "R2 = 2064,00 Ом", "R2 = 2000 Ом"},
        {{ctR2Res, "1,21", "1000", ""}, "R2 = -32,00 Ом", "R2 = 1 Ом"},
        {{ctR2Res, "1,2", "1000", ""}, "R2 = -40,00 Ом", "R2 = 1 Ом"}, // 1.2 V passes
        {{ctR2Res, "1,25", "1000", ""}, "R2 = 0,00 Ом", "R2 = 1 Ом"},
        {{ctR2Res, "3.3", "4.7", "", '.'}, "R2 = 7.71 Ом", "R2 = 7.5 Ом"},
        {{ctR1Res, "5", "", "720"}, "R1 = 240,00 Ом", "R1 = 240 Ом"},
        {{ctR1Res, "5", "", "14"}, "R1 = 4,67 Ом", "R1 = 4,7 Ом"},
        {{ctR1Res, "5", "", "2970"}, "R1 = 990,00 Ом", "R1 = 1000 Ом"},
        {{ctR1Res, "1,2", "", "100"}, "R1 = -2500,00 Ом", "R1 = 1 Ом"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exact);
        const TCalcOutcome outcome = CalculateWith(c.in);
        EXPECT_FALSE(outcome.notice);
        const std::string title = c.in.mode == ctR1Res ? "Расчет сопротивления R1 по Vout и R2"
                                                       : "Расчет сопротивления R2 по Vout и R1";
        EXPECT_EQ(outcome.lines, (Lines{title, "", "Точное значение", c.exact,
                                        "Стандартное значение", c.standard}));
    }
}

TEST(Calculate, Notices) {
    const TNotice missingR1R2{nkWarning, "Введены не все параметры (R1,R2)"};
    const TNotice missingVoutR2{nkWarning, "Введены не все параметры (Vout,R2)"};
    const TNotice missingVoutR1{nkWarning, "Введены не все параметры (Vout,R1)"};
    // The carriage return is part of the expected text.
    const TNotice floor{nkError, "Выходное напряжение не может\rбыть меньше 1.2 В"};
    // The rows fix the order of the checks: missing fields first, then the voltage against 1.2,
    // and only then the resistor's conversion, so "abc" or "1e999" there still yields the floor
    // notice. 1,1999999999999998 reads as the double just below that of 1.2, so the limit is
    // applied to the unrounded value.
    const struct {
        Inputs in;
        TNotice notice;
    } cases[] = {
        {{ctOutputVoltage, "5", "", "720"}, missingR1R2},
        {{ctOutputVoltage, "5", "240", ""}, missingR1R2},
        {{ctOutputVoltage, "", "abc", ""}, missingR1R2}, // emptiness before conversion
        {{ctR1Res, "", "240", "720"}, missingVoutR2},
        {{ctR1Res, "abc", "240", ""}, missingVoutR2},
        {{ctR2Res, "", "240", "720"}, missingVoutR1},
        {{ctR2Res, "5", "", "720"}, missingVoutR1},
        {{ctR1Res, "1,19", "", "abc"}, floor}, // R2 is never converted
        {{ctR2Res, "1,19", "abc", ""}, floor},
        {{ctR2Res, "-5", "1e999", ""}, floor},
        {{ctR1Res, "1,1999999999999998", "", "720"}, floor},
    };
    for (const auto& c : cases) {
        // Several rows share a notice text, so the mode is needed to tell which one failed.
        SCOPED_TRACE(int(c.in.mode.value()));
        SCOPED_TRACE(c.notice.text);
        const TCalcOutcome outcome = CalculateWith(c.in);
        // A notice comes instead of results, never beside them.
        EXPECT_TRUE(outcome.lines.empty());
        EXPECT_EQ(outcome.notice, c.notice);
    }
}

TEST(Calculate, NoModeGivesNothing) {
    // Without a mode even complete, valid inputs give neither lines nor a notice.
    EXPECT_EQ(Calculate(std::nullopt, "5", "240", "720", ',', lgRussian), TCalcOutcome{});
}

// Passes only if the call throws Error with exactly this message. Any other CalcError is reported
// with its type; an exception outside that family is left to the test framework.
template <typename Error> void ExpectRaises(const Inputs& in, const std::string& message) {
    try {
        CalculateWith(in);
        // Reached only when the call returned normally.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.what(), message);
    } catch (const CalcError& e) {
        ADD_FAILURE() << "wrong error: " << typeid(e).name() << " " << e.what();
    }
}

TEST(Calculate, ConversionErrorsQuoteTheFirstBadText) {
    // With two bad texts the one read first is quoted: the voltage before a resistor, and R1
    // before R2. "240,0,0" shows that a second separator is refused, not skipped.
    const struct {
        Inputs in;
        std::string text;
    } cases[] = {
        {{ctOutputVoltage, "", " ", "720"}, " "}, // a blank is not missing
        {{ctOutputVoltage, "", "abc", "xyz"}, "abc"},
        {{ctOutputVoltage, "", "240", "7 2 0"}, "7 2 0"},
        {{ctOutputVoltage, "", "1.5", "720"}, "1.5"}, // the comma locale
        {{ctR1Res, "5V", "", "abc"}, "5V"},
        {{ctR1Res, "5", "", "1e5000"}, "1e5000"},
        {{ctR2Res, "5", "240,0,0", ""}, "240,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectRaises<ConversionError>(c.in, "'" + c.text + "' is not a valid floating point value");
    }
}

TEST(Calculate, ArithmeticErrors) {
    const std::string byZero = "Floating point division by zero";
    const std::string invalid = "Invalid floating point operation";
    const std::string overflow = "Floating point overflow";
    // A nonzero value over zero is a division by zero, while 0 / 0 below is an invalid operation.
    ExpectRaises<DivisionByZeroError>({ctOutputVoltage, "", "0", "720"}, byZero);
    ExpectRaises<DivisionByZeroError>({ctOutputVoltage, "", "-0", "720"}, byZero);
    ExpectRaises<InvalidOperationError>({ctOutputVoltage, "", "0", "0"}, invalid);
    // 1.25 / 1.25 - 1 is zero, and R1 is R2 divided by it.
    ExpectRaises<DivisionByZeroError>({ctR1Res, "1,25", "", "720"}, byZero);
    ExpectRaises<InvalidOperationError>({ctR1Res, "1,25", "", "0"}, invalid);
    // Both inputs are ordinary doubles, but their ratio, 1e600, is beyond the largest one, about
    // 1.8e308.
    ExpectRaises<OverflowError>({ctOutputVoltage, "", "1e-300", "1e300"}, overflow);
    ExpectRaises<OverflowError>({ctOutputVoltage, "", "1", "1,7e308"}, overflow); // x 1.25
    // About 1e310, too large for a double. Written in plain digits it counts as an overflow, where
    // "1e5000" is a conversion error.
    ExpectRaises<OverflowError>({ctOutputVoltage, "", std::string(310, '9'), "1"}, overflow);
    ExpectRaises<OverflowError>({ctR2Res, "1e300", "1e300", ""}, overflow);
    // The divisor is only about 2e-16, which lifts 1e300 to some 5e315.
    ExpectRaises<OverflowError>({ctR1Res, "1,2500000000000002", "", "1e300"}, overflow);
    ExpectRaises<InvalidOperationError>({ctR2Res, "1e19", "2", ""}, invalid); // standard value
    // R2 comes to about -4e298. Unlike the -40 in ResistorModes, which gets the standard value 1,
    // this raises an error.
    ExpectRaises<InvalidOperationError>({ctR2Res, "1,2", "1e300", ""}, invalid);
}

// Every mode must reproduce the third value of a triple from the other two,
// to the printed digits.
TEST(Calculate, ModesAgreeOnConsistentTriples) {
    // Each row satisfies the formula: 240 * (3.3 / 1.25 - 1) = 393.6, and 10000 * (1.22 / 1.25 -
    // 1) = -240 for the negative one.
    const struct {
        const char *vout, *r1, *r2;
    } triples[] = {
        {"5", "240", "720"},   {"3,3", "240", "393,6"},   {"12", "240", "2064"},
        {"9", "1000", "6200"}, {"1,5", "1000", "200"},    {"24", "470", "8554"},
        {"2,5", "4,7", "4,7"}, {"1,22", "10000", "-240"}, {"37", "120", "3432"},
        {"15", "0,1", "1,1"},  {"5", "1e-3", "3e-3"},     {"5", "1e12", "3e12"},
    };
    for (const auto& t : triples) {
        SCOPED_TRACE(std::string(t.vout) + " " + t.r1 + " " + t.r2);
        // Puts the expected number through the conversion and formatting functions, so "393,6" is
        // compared as "393,60" and a difference below the printed digits does not matter.
        auto exact = [](const char* text) {
            return FormatFixed(StrToFloat(text, ','), ',');
        };
        auto standard = [](const char* text) {
            return FormatStandardValue(NearestStandardValue(StrToFloat(text, ',')), ',');
        };
        const TCalcOutcome vout = Calculate(ctOutputVoltage, "", t.r1, t.r2, ',', lgRussian);
        // ASSERT rather than EXPECT: with fewer lines the index below would run past the end.
        ASSERT_EQ(vout.lines.size(), 3u);
        EXPECT_EQ(vout.lines[2], "Vout = " + exact(t.vout) + " В");
        const TCalcOutcome r1 = Calculate(ctR1Res, t.vout, "", t.r2, ',', lgRussian);
        ASSERT_EQ(r1.lines.size(), 6u);
        // Of the six lines, index 3 is the exact value and index 5 the standard one, each under
        // its own heading.
        EXPECT_EQ(r1.lines[3], "R1 = " + exact(t.r1) + " Ом");
        EXPECT_EQ(r1.lines[5], "R1 = " + standard(t.r1) + " Ом");
        const TCalcOutcome r2 = Calculate(ctR2Res, t.vout, t.r1, "", ',', lgRussian);
        ASSERT_EQ(r2.lines.size(), 6u);
        EXPECT_EQ(r2.lines[3], "R2 = " + exact(t.r2) + " Ом");
        EXPECT_EQ(r2.lines[5], "R2 = " + standard(t.r2) + " Ом");
    }
}

} // namespace
} // namespace ostrevo

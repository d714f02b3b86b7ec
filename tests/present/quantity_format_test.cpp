#include "present/quantity_format.h"
#include "series/engineering_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ostrevo::DecimalValue;
using ostrevo::lgEnglish;
using ostrevo::lgRussian;
using ostrevo::TLanguage;
using ostrevo::design::FormatDecimals;
using ostrevo::design::FormatEngineering;
using ostrevo::design::FormatPlain;
using ostrevo::design::FormatSi;
using ostrevo::design::Unit;

struct EngineeringCase {
    DecimalValue value;
    Unit unit;
    TLanguage language;
    char separator;
    const char* expected;
};

// English keeps its symbols (Ω, µ as U+00B5); Russian has its own units and
// prefixes; the separator is the caller's in either language.
TEST(QuantityFormat, EngineeringNotationInBothLanguages) {
    const EngineeringCase cases[] = {
        {{240, 0}, Unit::Ohm, lgEnglish, '.', "240 \u03A9"},
        {{47, 2}, Unit::Ohm, lgEnglish, '.', "4.7 k\u03A9"},
        {{47, 2}, Unit::Ohm, lgRussian, ',', "4,7 кОм"},
        {{47, 2}, Unit::Ohm, lgRussian, '.', "4.7 кОм"},
        {{1, 6}, Unit::Ohm, lgRussian, '.', "1 МОм"},
        {{47, -2}, Unit::Ohm, lgRussian, ',', "470 мОм"},
        {{1, 9}, Unit::Ohm, lgRussian, '.', "1 ГОм"},
        {{50, -6}, Unit::Ampere, lgEnglish, '.', "50 \u00B5A"},
        {{50, -6}, Unit::Ampere, lgRussian, '.', "50 мкА"},
        {{5, -3}, Unit::Ampere, lgRussian, '.', "5 мА"},
        {{1, -12}, Unit::Ampere, lgRussian, '.', "1 пА"},
        {{9, -9}, Unit::Volt, lgRussian, '.', "9 нВ"},
        {{125, -2}, Unit::Volt, lgRussian, ',', "1,25 В"},
        {{1, 6}, Unit::Volt, lgEnglish, '.', "1 MV"},
        {{0, 0}, Unit::Ampere, lgRussian, '.', "0 А"},
        // Beyond the prefixes: the digits grow instead.
        {{1, -15}, Unit::Volt, lgEnglish, '.', "0.001 pV"},
        {{1, 12}, Unit::Ohm, lgEnglish, '.', "1000 G\u03A9"},
        // Per cent takes no prefix.
        {{1, -3}, Unit::Percent, lgRussian, ',', "0,001 %"},
        {{2, 1}, Unit::Percent, lgEnglish, '.', "20 %"},
    };
    for (const EngineeringCase& c : cases) {
        EXPECT_EQ(FormatEngineering(c.value, c.unit, c.language, c.separator), c.expected)
            << c.value.significand << "e" << c.value.exponent;
    }
}

struct SiCase {
    double value;
    Unit unit;
    int decimals;
    TLanguage language;
    bool showPlus;
    const char* expected;
};

TEST(QuantityFormat, MeasuredFiguresTakeThePrefixThatRoundsToAtLeastOne) {
    const SiCase cases[] = {
        {0.0034722, Unit::Ampere, 2, lgEnglish, false, "3.47 mA"},
        {0.0034722, Unit::Ampere, 2, lgRussian, false, "3.47 мА"},
        {0.037879, Unit::Volt, 3, lgEnglish, true, "+37.879 mV"},
        {-4.8828e-6, Unit::Volt, 3, lgRussian, true, "-4.883 мкВ"},
        // 999.9996 mA rounds to 1000.000 mA: it is 1.000 A.
        {0.9999996, Unit::Ampere, 3, lgEnglish, false, "1.000 A"},
        {0, Unit::Volt, 3, lgRussian, true, "0"},
        {9e-11, Unit::Ampere, 2, lgRussian, false, "90.00 пА"},
    };
    for (const SiCase& c : cases) {
        EXPECT_EQ(FormatSi(c.value, c.unit, c.decimals, c.language, '.', c.showPlus), c.expected)
            << c.value;
    }
    EXPECT_EQ(FormatSi(0.0125, Unit::Ampere, 2, lgRussian, ','), "12,50 мА");
}

// csv and json read the same in every language: no unit, '.', the shortest
// digits that read back, never an exponent.
TEST(QuantityFormat, PlainNumbersAreLanguageFree) {
    EXPECT_EQ(FormatPlain(0.000900009), "0.000900009");
    EXPECT_EQ(FormatPlain(1.2625), "1.2625");
    EXPECT_EQ(FormatPlain(-0.0), "0");
    EXPECT_EQ(FormatPlain(1.25e-9), "0.00000000125");
    EXPECT_EQ(FormatPlain(DecimalValue{47, -2}), "0.47");
    EXPECT_EQ(FormatPlain(DecimalValue{1, 9}), "1000000000");
    EXPECT_EQ(FormatDecimals(-1.5625, 3, ',', true), "-1,562");
    EXPECT_EQ(FormatDecimals(0.194166, 3, '.', true), "+0.194");
}

// A value as a user types it: the ASCII prefix, the separator asked for,
// and a text that reads back as the very same value.
TEST(QuantityFormat, TypableTextReadsBackExactly) {
    struct Case {
        DecimalValue value;
        char separator;
        const char* expected;
    };
    const Case cases[] = {
        {{50, -6}, '.', "50u"},       {{125, -2}, ',', "1,25"},  {{1, 4}, '.', "10k"},
        {{-1213, -3}, ',', "-1,213"}, {{1, -8}, '.', "10n"},     {{0, 0}, '.', "0"},
        {{4700, 0}, ',', "4,7k"},     {{22, 5}, '.', "2.2M"},    {{1, -12}, '.', "1p"},
        {{3, 10}, '.', "30G"},        {{1, -15}, '.', "0.001p"},
    };
    for (const Case& c : cases) {
        const std::string text = ostrevo::design::FormatTypable(c.value, c.separator);
        EXPECT_EQ(text, c.expected);
        const ostrevo::NumberText read = ostrevo::ParseEngineeringNumber(text);
        ASSERT_EQ(read.fault, ostrevo::NumberTextFault::None) << text;
        EXPECT_EQ(ostrevo::Compare(read.value, c.value), 0) << text;
    }
}

} // namespace

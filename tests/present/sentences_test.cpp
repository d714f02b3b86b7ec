/*
 * Compares whole refusal and warning sentences, in English and Russian, with the expected text.
 * Refusals come by two routes: Read gives typed text to a PairQueryReader, and Check gives a
 * filled PairDesignQuery to DesignPairs. Both end in RefusalText, which takes the field's name,
 * the language and the decimal separator from the caller. Warnings gather in the reader and are
 * fetched after the reads. Some expected sentences quote query defaults that are not set here, so
 * changing a default changes them too.
 */
#include "design/field_reader.h"
#include "design/pair_design.h"
#include "present/sentences.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using ostrevo::DecimalValue;
using ostrevo::lgEnglish;
using ostrevo::lgRussian;
using ostrevo::TLanguage;
using ostrevo::design::Field;
using ostrevo::design::PairDesignQuery;
using ostrevo::design::PairQueryReader;
using ostrevo::design::Refusal;
using ostrevo::design::RefusalText;
using ostrevo::design::Warning;
using ostrevo::design::WarningText;

// The refusal of a field's text, read as a face reads it.
Refusal Read(Field field, const char* text) {
    PairQueryReader reader;
    // Any other field is read after a valid output of 5 V. Vout itself skips this step, so that
    // the text under test is the first one the reader gets for it.
    if (field != Field::Vout) {
        (void)reader.read(Field::Vout, "5");
    }
    // Accepted text yields nullopt; the default Refusal then lets the case go on to the sentence
    // comparison instead of throwing.
    return reader.read(field, text).value_or(Refusal{});
}

// Pass only queries that must be refused: std::get throws std::bad_variant_access when DesignPairs
// returns a design.
Refusal Check(const PairDesignQuery& q) {
    return std::get<Refusal>(ostrevo::design::DesignPairs(q));
}

// The field's name is separate from the refusal, so the same refusal can be worded for a form
// label such as VOUT or an option such as --iadj.
struct SentenceCase {
    const char* name;
    Refusal refusal;
    const char* fieldName;
    TLanguage language;
    char separator;
    const char* expected;
};

// A 5 V query with everything else at its default. The E24 series, Vref 1.25 V, the 1 % tolerance
// and the 360 Ω upper end in the expected sentences come from those defaults.
PairDesignQuery Five() {
    PairDesignQuery q;
    q.search.vout = {5, 0};
    return q;
}

TEST(Sentences, RefusalsInBothLanguages) {
    PairDesignQuery tolerance = Five();
    tolerance.search.tolerancePercent = {25, 0};
    // 1.25 V at 5 mA allows 250 Ω, and R1 at +1 % lowers that to 250 / 1.01 = 247.5 Ω. Starting
    // the range at 270 Ω therefore leaves no R1 that fits.
    PairDesignQuery unmet = Five();
    unmet.search.minCurrent = DecimalValue{5, -3};
    unmet.search.r1Low = {270, 0};
    // 1 mV across 240 Ω +1 % drives 0.001 / 242.4 = 4.13 µA. Reaching 1 kA would take about 1 µΩ,
    // far below the 1 mΩ limit, so the sentence offers no value.
    PairDesignQuery none = Five();
    none.search.vref = {1, -3};
    none.search.minCurrent = DecimalValue{1, 3};
    none.search.r1 = DecimalValue{240, 0};
    // {2, 3} is 2000 A, above the 1 kA limit.
    PairDesignQuery iadj = Five();
    iadj.search.iadj = {2, 3};
    const SentenceCase cases[] = {
        {"not a number", Read(Field::Vout, "5V"), "VOUT", lgEnglish, '.',
         "VOUT: '5V' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u"},
        {"not a number, Russian", Read(Field::Vout, "5V"), "VOUT", lgRussian, ',',
         "VOUT: '5V' не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u"},
        {"finer than a step", Read(Field::Tolerance, "0.0005"), "--tolerance", lgEnglish, ',',
         "--tolerance: '0.0005' is finer than 0,001 %, the step of the exact search"},
        {"above the limit, Russian", Read(Field::R1, "2G"), "R1", lgRussian, '.',
         "R1: '2G' превышает предел 1 ГОм"},
        {"a range", Read(Field::VrefRange, "1.2"), "--vref-range", lgEnglish, '.',
         "--vref-range: '1.2' is not a range MIN..MAX such as 1.2..1.3"},
        {"a count", Read(Field::Count, "x"), "--count", lgEnglish, '.',
         "--count: 'x' is not a whole number from 1 to 1000"},
        {"tolerance of the query", Check(tolerance), "--tolerance", lgEnglish, ',',
         "--tolerance: 25 is outside 0 to 20 % in steps of 0,001 %"},
        {"limits from zero", Check(iadj), "--iadj", lgEnglish, '.',
         "--iadj must be from 0 to 1 kA in steps of 1 pA"},
        {"limits from zero, Russian", Check(iadj), "--iadj", lgRussian, '.',
         "значение --iadj должно быть от 0 до 1 кА с шагом 1 пА"},
        {"minimum current of a range", Check(unmet), "--min-current", lgEnglish, '.',
         "--min-current 5 mA: no E24 R1 from 270 \u03A9 to 360 \u03A9 carries it at the worst "
         "corner (Vref 1.25 V, R1 +1 %); the largest R1 that would do is 247.5 \u03A9"},
        {"minimum current of a range, Russian", Check(unmet), "--min-current", lgRussian, ',',
         "--min-current 5 мА: ни одно R1 ряда E24 от 270 Ом до 360 Ом не обеспечивает этот ток "
         "в худшем случае (Vref 1,25 В, R1 +1 %); подойдет R1 не больше 247,5 Ом"},
        {"no R1 at all", Check(none), "--min-current", lgEnglish, '.',
         "--min-current 1 kA: R1 = 240 \u03A9 carries only 4.13 \u00B5A at the worst corner (Vref "
         "1 mV, R1 +1 %); no R1 from 1 m\u03A9 to 1 G\u03A9 would do"},
    };
    for (const SentenceCase& c : cases) {
        EXPECT_EQ(RefusalText(c.refusal, c.fieldName, c.language, c.separator), c.expected)
            << c.name;
    }
}

// What the user typed is quoted as typed: a placeholder in it stays text.
TEST(Sentences, TypedTextIsNeverExpanded) {
    EXPECT_EQ(RefusalText(Read(Field::Vout, "{limit}{field}"), "VOUT", lgEnglish, '.'),
              "VOUT: '{limit}{field}' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u");
    // A control byte and a byte that is not valid UTF-8 are quoted as \x with two upper-case hex
    // digits.
    EXPECT_EQ(RefusalText(Read(Field::Vout, "5\x01\xff"), "VOUT", lgEnglish, '.'),
              "VOUT: '5\\x01\\xFF' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u");
}

TEST(Sentences, WarningsFollowTheLanguageAndTheSeparator) {
    PairQueryReader reader;
    // A warning does not refuse: these reads return nullopt, and the two doubtful values are
    // reported by warnings() afterwards. Vout 500 adds none.
    ASSERT_EQ(reader.read(Field::Vout, "500"), std::nullopt);
    ASSERT_EQ(reader.read(Field::Vref, "50"), std::nullopt);
    ASSERT_EQ(reader.read(Field::IadjRange, "0..3m"), std::nullopt);
    const std::vector<Warning> warnings = reader.warnings();
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_EQ(WarningText(warnings[0], "--vref", lgEnglish, '.'),
              "--vref: 50 V is far above what regulators have (1.25 V, some 0.6 V to 5 V); did "
              "you mean 50m?");
    // The suggestion stays 50m in Russian, since it is text to type back in, while the quoted
    // limits follow the language and separator.
    EXPECT_EQ(WarningText(warnings[0], "--vref", lgRussian, ','),
              "--vref: 50 В намного больше, чем бывает у стабилизаторов (1,25 В, бывает от 0,6 В "
              "до 5 В); может быть, имелось в виду 50m?");
    EXPECT_EQ(WarningText(warnings[1], "--iadj-range", lgEnglish, '.'),
              "--iadj-range: 3 mA is far above what regulators have (about 50 \u00B5A to 100 "
              "\u00B5A); did you mean 0..3u?");
}

} // namespace

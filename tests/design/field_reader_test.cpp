/*
 * Checks how typed text becomes the fields of a query, and what comes back when it cannot. A
 * PairQueryReader takes one field at a time: read either stores the value and returns nothing, or
 * returns a Refusal and leaves the query as it was. Values that are accepted but improbable are
 * reported separately by warnings, which looks at what has been read so far. ReadNearestField
 * follows the same pattern for the smaller NearestQuery, which the caller owns. Asking either one
 * for a field that belongs only to the other query throws instead of refusing.
 */
#include "design/field_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ostrevo::Compare;
using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::design::Field;
using ostrevo::design::NearestQuery;
using ostrevo::design::PairQueryReader;
using ostrevo::design::ReadNearestField;
using ostrevo::design::Refusal;
using ostrevo::design::RefusalKind;
using ostrevo::design::Unit;
using ostrevo::design::Warning;

// Compares by value, so a test may write 240 as 24e1 whatever significand and exponent the reader
// chose.
bool Same(DecimalValue a, DecimalValue b) {
    return Compare(a, b) == 0;
}

// Every field a face has, read as typed, with either separator.
TEST(FieldReader, ReadsEveryFieldAsEngineersWriteIt) {
    // One reader takes all the fields in turn, so the checks after the loop also show that no
    // later field disturbed an earlier one.
    PairQueryReader reader;
    for (const auto& [field, text] :
         std::initializer_list<std::pair<Field, const char*>>{{Field::Vout, "3,3"},
                                                              {Field::Series, "e96"},
                                                              {Field::R1, "0R47"},
                                                              {Field::Vref, "1.2"},
                                                              {Field::VrefRange, "1,2..1.3"},
                                                              {Field::Iadj, "50u"},
                                                              {Field::IadjRange, "0..100u"},
                                                              {Field::Tolerance, "0.5"},
                                                              {Field::MinCurrent, "3m5"},
                                                              {Field::Count, "12"}}) {
        EXPECT_EQ(reader.read(field, text), std::nullopt) << text;
        EXPECT_TRUE(reader.has(field)) << text;
    }
    const ostrevo::PairQuery& q = reader.query().search;
    EXPECT_TRUE(Same(q.vout, {33, -1}));
    EXPECT_EQ(q.series, ESeries::E96);
    ASSERT_TRUE(q.r1.has_value());
    // The letter stands where the decimal point would: 0R47 is 0.47, or 47e-2. In the same way 3m5
    // below is 3.5 milli, or 35e-4.
    EXPECT_TRUE(Same(*q.r1, {47, -2}));
    EXPECT_TRUE(Same(q.vref, {12, -1}));
    ASSERT_TRUE(q.vrefRange.has_value());
    EXPECT_TRUE(Same(q.vrefRange->low, {12, -1}) && Same(q.vrefRange->high, {13, -1}));
    EXPECT_TRUE(Same(q.iadj, {50, -6}));
    ASSERT_TRUE(q.iadjRange.has_value());
    // Each bound carries its own prefix: the u belongs to the 100 alone, which a low bound of zero
    // does not show by itself.
    EXPECT_TRUE(Same(q.iadjRange->low, {0, 0}) && Same(q.iadjRange->high, {100, -6}));
    EXPECT_TRUE(Same(q.tolerancePercent, {5, -1}));
    ASSERT_TRUE(q.minCurrent.has_value());
    EXPECT_TRUE(Same(*q.minCurrent, {35, -4}));
    EXPECT_EQ(q.count, 12U);
    // A field that was never read must not be reported as given.
    EXPECT_FALSE(reader.has(Field::R1Range));
}

TEST(FieldReader, ARefusedTextLeavesTheQueryAndALaterTextWins) {
    PairQueryReader reader;
    EXPECT_EQ(reader.read(Field::R1, "240"), std::nullopt);
    EXPECT_NE(reader.read(Field::R1, "abc"), std::nullopt);
    ASSERT_TRUE(reader.query().search.r1.has_value());
    // Still the 240 read first: the refused abc neither cleared nor replaced it.
    EXPECT_TRUE(Same(*reader.query().search.r1, {24, 1}));
    EXPECT_EQ(reader.read(Field::R1, "330"), std::nullopt);
    EXPECT_TRUE(Same(*reader.query().search.r1, {33, 1}));
    EXPECT_NE(reader.read(Field::MinCurrent, "0"), std::nullopt);
    // Nothing had been read for this field before, so after the refusal it must remain empty
    // rather than hold a zero.
    EXPECT_FALSE(reader.query().search.minCurrent.has_value());
    EXPECT_FALSE(reader.has(Field::MinCurrent));
    // Value belongs to the nearest-value query. Passing it here is a mistake of the calling code,
    // not of the person typing, hence an exception and not a Refusal.
    EXPECT_THROW((void)reader.read(Field::Value, "5"), std::invalid_argument);
}

// One text that must be refused, with what the refusal should say. An empty limit means that none
// is compared.
struct RefusalCase {
    Field field;
    const char* text;
    const char* refused; // the text named: a range's bound names that bound
    RefusalKind kind;
    Unit unit;
    std::optional<DecimalValue> limit; // high for AboveLimit and NotACount, step for FinerThanStep
};

// A refusal says what kind of text it refuses, names the field, keeps the
// text as typed and carries the limit it breaks.
TEST(FieldReader, RefusalsAreTypedAndCarryTheirLimit) {
    using K = RefusalKind;
    // The limits are in base units: 2M is 2e6 V against 1e6, and 5.0000000001 has a digit below
    // the 1e-9 V step. A count must be written as a plain whole number from 1 to 1000, so 3.0 is
    // refused although its value is whole.
    const RefusalCase cases[] = {
        {Field::Vout, "5V", "5V", K::NotANumber, Unit::Volt, std::nullopt},
        {Field::Vout, "1234567890123456789", "1234567890123456789", K::TooManyDigits, Unit::Volt,
         std::nullopt},
        {Field::Vout, "1e999", "1e999", K::NotANumber, Unit::Volt, std::nullopt},
        {Field::Vout, "-5", "-5", K::NotPositive, Unit::Volt, std::nullopt},
        {Field::Vout, "0", "0", K::NotPositive, Unit::Volt, std::nullopt},
        {Field::Iadj, "-50u", "-50u", K::Negative, Unit::Ampere, std::nullopt},
        {Field::Vout, "2M", "2M", K::AboveLimit, Unit::Volt, DecimalValue{1, 6}},
        {Field::Vout, "5.0000000001", "5.0000000001", K::FinerThanStep, Unit::Volt,
         DecimalValue{1, -9}},
        {Field::R1, "240.0001", "240.0001", K::FinerThanStep, Unit::Ohm, DecimalValue{1, -3}},
        {Field::Iadj, "2k", "2k", K::AboveLimit, Unit::Ampere, DecimalValue{1, 3}},
        {Field::Tolerance, "20.5", "20.5", K::AboveLimit, Unit::Percent, DecimalValue{2, 1}},
        {Field::Tolerance, "0.0005", "0.0005", K::FinerThanStep, Unit::Percent,
         DecimalValue{1, -3}},
        {Field::IadjRange, "-1u..100u", "-1u", K::Negative, Unit::Ampere, std::nullopt},
        {Field::VrefRange, "1.2..2M", "2M", K::AboveLimit, Unit::Volt, DecimalValue{1, 6}},
        {Field::VrefRange, "1.2", "1.2", K::NotARange, Unit::Volt, std::nullopt},
        {Field::Series, "E13", "E13", K::NotASeries, Unit::Volt, std::nullopt},
        {Field::Count, "0", "0", K::NotACount, Unit::Volt, DecimalValue{1000, 0}},
        {Field::Count, "1001", "1001", K::NotACount, Unit::Volt, DecimalValue{1000, 0}},
        {Field::Count, "3.0", "3.0", K::NotACount, Unit::Volt, DecimalValue{1000, 0}},
    };
    for (const RefusalCase& c : cases) {
        // A fresh reader for each row, so no earlier text can influence the refusal.
        PairQueryReader reader;
        const std::optional<Refusal> refusal = reader.read(c.field, c.text);
        ASSERT_TRUE(refusal.has_value()) << c.text;
        EXPECT_EQ(refusal->kind, c.kind) << c.text;
        EXPECT_EQ(refusal->field, c.field) << c.text;
        EXPECT_EQ(refusal->text, c.refused) << c.text;
        // The unit is compared only where a limit or step is given in it; the Volt in the Series
        // and Count rows is never looked at.
        if (c.kind == K::AboveLimit || c.kind == K::FinerThanStep) {
            EXPECT_EQ(refusal->unit, c.unit) << c.text;
        }
        if (c.limit) {
            // The limit sits in a different member for each kind. The step is optional, and
            // value_or lets a missing one reach the comparison instead of reading an empty
            // optional.
            const DecimalValue limit =
                c.kind == K::FinerThanStep ? refusal->step.value_or(DecimalValue{}) : refusal->high;
            EXPECT_TRUE(Same(limit, *c.limit)) << c.text;
        }
    }
    PairQueryReader reader;
    // A single value is refused where a range is wanted, and the example expected in each of these
    // refusals is a range starting at the value typed.
    EXPECT_EQ(reader.read(Field::VrefRange, "1.2")->example, "1.2..1.3");
    EXPECT_EQ(reader.read(Field::IadjRange, "50u")->example, "50u..100u");
    EXPECT_EQ(reader.read(Field::R1Range, "100")->example, "100..360");
    // A range of R1 is held to its bounds by the query check, not here.
    EXPECT_EQ(reader.read(Field::R1Range, "10m..100"), std::nullopt);
}

// An accepted text and the warning it should raise. An empty suggestion beside warns means a
// warning without a proposal; where warns is false the suggestion is not compared.
struct SuggestionCase {
    Field field;
    const char* text;
    bool warns;
    const char* suggestion;
};

// Far above the usual, a value most often lacks its prefix or has the one
// above it; the suggestion puts the prefix on the value too large and is
// made only when it reads as a usual value itself.
TEST(FieldReader, UnlikelyValuesWarnWithASuggestionThatHelps) {
    // The suggestion edits the text as typed: 1,5 keeps its comma and 3m3 becomes 3u3. In 1m..2m
    // only the 2m is above the usual, yet both bounds change, since 1m..2u would be reversed. The
    // edge itself does not warn, as 1m and 1000 show.
    const SuggestionCase cases[] = {
        {Field::Iadj, "50", true, "50u"},
        {Field::Iadj, "1,5", true, "1,5u"},
        {Field::Iadj, "2m", true, "2u"},
        {Field::Iadj, "3m3", true, "3u3"},
        {Field::Iadj, "5000u", true, ""},           // already micro: nothing to add
        {Field::Iadj, "2000m", true, ""},           // 2000u would still be far above
        {Field::Iadj, "1m", false, ""},             // the largest usual value
        {Field::IadjRange, "0..3m", true, "0..3u"}, // zero needs no prefix
        {Field::IadjRange, "0..3", true, "0..3u"},
        {Field::IadjRange, "50..100", true, "50u..100u"},
        {Field::IadjRange, "1m..2m", true, "1u..2u"},
        {Field::IadjRange, "50u..3m", true, ""}, // 50u..3u would be reversed
        {Field::Vout, "3300", true, "3300m"},
        {Field::Vout, "3.3k", true, ""}, // not a prefix forgotten
        {Field::Vout, "1000", false, ""},
        {Field::Vref, "50", true, "50m"},
        {Field::Vref, "5", false, ""},
    };
    for (const SuggestionCase& c : cases) {
        PairQueryReader reader;
        // Every row has an output voltage. The 1k used for the other fields is the 1000 that
        // raises no warning, so it adds nothing to the count checked below.
        ASSERT_EQ(reader.read(Field::Vout, c.field == Field::Vout ? c.text : "1k"), std::nullopt);
        if (c.field == Field::Vref) {
            // The later text wins, so the Vref rows are judged with an output of 100 instead of
            // 1k.
            ASSERT_EQ(reader.read(Field::Vout, "100"), std::nullopt);
        }
        if (c.field != Field::Vout) {
            // The text must be accepted first: a warning concerns a value already in the query,
            // never a refused one.
            ASSERT_EQ(reader.read(c.field, c.text), std::nullopt) << c.text;
        }
        const std::vector<Warning> warnings = reader.warnings();
        // An exact count also catches a second, unwanted warning, and stopping here on a mismatch
        // protects the access to warnings[0].
        ASSERT_EQ(warnings.size(), c.warns ? 1U : 0U) << c.text;
        if (c.warns) {
            EXPECT_EQ(warnings[0].field, c.field) << c.text;
            EXPECT_EQ(warnings[0].suggestion, c.suggestion) << c.text;
        }
    }
}

TEST(FieldReader, NearestReadsItsValueAndSeries) {
    NearestQuery query;
    EXPECT_EQ(ReadNearestField(query, Field::Value, "4k7"), std::nullopt);
    EXPECT_EQ(ReadNearestField(query, Field::Series, "E96"), std::nullopt);
    // 4k7 is 4.7 thousand, or 47e2.
    EXPECT_TRUE(Same(query.value, {47, 2}));
    EXPECT_EQ(query.series, ESeries::E96);
    const std::optional<Refusal> zero = ReadNearestField(query, Field::Value, "0");
    ASSERT_TRUE(zero.has_value());
    EXPECT_EQ(zero->kind, RefusalKind::NotPositive);
    EXPECT_EQ(zero->field, Field::Value);
    // R1 is a field of the pair query, so this throws, whereas the zero above was a fault in the
    // text and came back as a Refusal.
    EXPECT_THROW((void)ReadNearestField(query, Field::R1, "1"), std::invalid_argument);
}

} // namespace

/*
 * Replays typed keys through the filters of two families of form fields and compares what is left
 * with the text expected. Typed hands over one character at a time and gathers the answers, so the
 * tables can show dropped characters and replaced decimal separators as whole strings. Control
 * characters are checked apart, straight against the filter. The surviving texts then go to the
 * readers, which holds filter and reader to the same idea of a legal entry.
 */
#include "design/field_reader.h"
#include "design/regulator_model.h"
#include "design/statistics_reader.h"
#include "forms/field_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

using ostrevo::design::Field;
using ostrevo::design::FilterFieldKey;

// What a field holds after the keys are typed one by one, as the window
// delivers them through the field's filter.
template <typename AnyField>
std::u16string Typed(AnyField field, std::u16string_view keys, char16_t separator) {
    std::u16string text;
    // The filter gets the field, one key and the separator, not the text so far, so it judges
    // characters and not whole numbers: "4k7 0R47 2M2" merely loses its blanks.
    for (const char16_t key : keys) {
        char16_t kept = u'\0';
        if constexpr (std::is_same_v<AnyField, Field>) {
            kept = FilterFieldKey(field, key, separator);
        } else {
            kept = ostrevo::design::FilterStatisticsKey(field, key, separator);
        }
        // Zero stands for a dropped key. Any other answer is appended as returned, not as typed:
        // with ',' as separator "1.25" ends up as "1,25".
        if (kept) {
            text += kept;
        }
    }
    return text;
}

struct KeyCase {
    const char* name;
    Field field;
    std::u16string_view keys;
    char16_t separator;
    std::u16string_view expected;
};

// Each row: what the user types and what the field ends up holding.
const KeyCase KeyCases[] = {
    {"engineering letters in a resistance", Field::R1, u"4k7 0R47 2M2", u'.', u"4k70R472M2"},
    {"a prefix after a fraction", Field::Iadj, u"50u", u',', u"50u"},
    {"the micro sign", Field::Iadj, u"50µ", u'.', u"50µ"},
    {"either key types the separator", Field::Vref, u"1.25", u',', u"1,25"},
    {"a comma in a point locale", Field::Tolerance, u"0,5", u'.', u"0.5"},
    {"a range keeps its two points", Field::VrefRange, u"1.2..1.3", u',', u"1.2..1.3"},
    {"a range's comma is the separator", Field::R1Range, u"1,5k..3k", u'.', u"1.5k..3k"},
    {"a negative regulator's output", Field::Vout, u"-12", u',', u"-12"},
    {"a negative input range", Field::Vin, u"-15..-12", u'.', u"-15..-12"},
    {"the ambient below zero", Field::Ambient, u"-40", u'.', u"-40"},
    {"no sign on a resistance", Field::R1, u"-240", u'.', u"240"},
    {"no sign on a load range", Field::Load, u"-0..1", u'.', u"0..1"},
    {"no letters, blanks or units", Field::Vout, u"5 V+e3", u'.', u"53"},
    {"a count takes digits alone", Field::Count, u"1k0.5-", u'.', u"105"},
    {"the divider ratio too", Field::DividerRatio, u"100u", u'.', u"100"},
    {"a selector is not filtered", Field::Series, u"E96 x", u'.', u"E96 x"},
};

TEST(FieldKeys, KeepWhatEachFieldReads) {
    // Under ',' a point typed in Vref turns into a comma, but in VrefRange it stays, since a key
    // seen alone may be half of the range's "..".
    for (const KeyCase& c : KeyCases) {
        EXPECT_EQ(Typed(c.field, c.keys, c.separator), c.expected) << c.name;
    }
}

// Enter, Escape, backspace and Ctrl+A arrive as control characters: they
// must reach the window in every field, or Escape would no longer close it.
TEST(FieldKeys, ControlCharactersPassEverywhere) {
    for (const Field field : {Field::Vout, Field::R1Range, Field::Count, Field::Vin}) {
        // 0x7F lies above the blank, unlike the other four, so a check for codes below 0x20 alone
        // would not let it through.
        for (const char16_t control : {u'\r', u'\x1b', u'\b', u'\x01', u'\x7f'}) {
            EXPECT_EQ(FilterFieldKey(field, control, u','), control);
        }
    }
}

// What the filter lets through is what the reader takes: each typed text
// reads without a refusal (with a negative regulator for the signed ones).
TEST(FieldKeys, WhatPassesReads) {
    ostrevo::design::PairQueryReader positive;
    ostrevo::design::OperatingPointReader negative;
    // Dereferencing relies on this name being found with no list file's regulators given. The
    // regulator is set before the reads so that the signed texts are judged under it.
    negative.setRegulator(*ostrevo::design::FindRegulator("neg-1v25", {}));
    const auto utf8 = [](std::u16string_view text) {
        std::string out;
        for (const char16_t ch : text) {
            if (ch < 0x80) {
                out += static_cast<char>(ch);
            } else {
                // Two bytes reach only up to U+07FF, enough for the keys here: the micro sign
                // U+00B5 becomes 0xC2 0xB5.
                out += static_cast<char>(0xC0 | (ch >> 6));
                out += static_cast<char>(0x80 | (ch & 0x3F));
            }
        }
        return out;
    };
    EXPECT_FALSE(positive.read(Field::R1, utf8(Typed(Field::R1, u"4k7", u','))));
    EXPECT_FALSE(positive.read(Field::Iadj, utf8(Typed(Field::Iadj, u"50µ", u','))));
    EXPECT_FALSE(positive.read(Field::VrefRange, utf8(Typed(Field::VrefRange, u"1.2..1.3", u','))));
    // The reader is not told the separator: it has to take the points of "1.2..1.3" as well as the
    // comma of "1,5k..3k".
    EXPECT_FALSE(positive.read(Field::R1Range, utf8(Typed(Field::R1Range, u"1,5k..3k", u','))));
    EXPECT_FALSE(negative.read(Field::Vout, utf8(Typed(Field::Vout, u"-12", u','))));
    EXPECT_FALSE(negative.read(Field::Vin, utf8(Typed(Field::Vin, u"-15..-12", u'.'))));
    EXPECT_FALSE(negative.read(Field::Ambient, utf8(Typed(Field::Ambient, u"-40", u','))));
}

// The statistics panel's fields: each keeps what its reader takes, and
// what passes reads.
TEST(FieldKeys, StatisticsFieldsKeepWhatTheirReaderTakes) {
    using ostrevo::design::StatisticsField;
    struct Case {
        const char* name;
        StatisticsField field;
        std::u16string_view keys;
        char16_t separator;
        std::u16string_view expected;
    };
    // Under ',' a drift's "0.5" becomes "0,5", while the window's "4.75..5.25" and the
    // distribution's "normal:2.5" keep their points.
    const Case cases[] = {
        {"a window in volts", StatisticsField::Window, u"4.75..5.25", u',', u"4.75..5.25"},
        {"a window's comma", StatisticsField::Window, u"4,75..5,25", u'.', u"4.75..5.25"},
        {"a negative window", StatisticsField::Window, u"-5.25..-4.75", u'.', u"-5.25..-4.75"},
        {"a window in per cent", StatisticsField::Window, u"2 %", u',', u"2 %"},
        {"no units in a window", StatisticsField::Window, u"4.9V..5.1V+", u'.', u"4.9..5.1"},
        {"a distribution's words", StatisticsField::ResistorDistribution, u"normal:2.5", u',',
         u"normal:2.5"},
        {"a temperature range below zero", StatisticsField::Temperature, u"-40..85", u',',
         u"-40..85"},
        {"no sign nor per cent on a TCR", StatisticsField::Tcr, u"-100%", u'.', u"100"},
        {"a drift's separator", StatisticsField::Drift, u"0.5", u',', u"0,5"},
    };
    for (const Case& c : cases) {
        const std::u16string typed = Typed(c.field, c.keys, c.separator);
        EXPECT_EQ(typed, c.expected) << c.name;
        ostrevo::design::StatisticsReader reader;
        // Copying the range narrows each char16_t to one char, which holds only for ASCII; a row
        // with a micro sign would need the UTF-8 conversion used above.
        EXPECT_FALSE(reader.read(c.field, std::string(typed.begin(), typed.end()))) << c.name;
    }
}

} // namespace

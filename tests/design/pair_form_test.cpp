#include "design/pair_csv.h"
#include "design/pair_form.h"
#include "design/pair_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

using ostrevo::lgEnglish;
using ostrevo::lgRussian;
using ostrevo::design::Field;
using ostrevo::design::PairColumn;
using ostrevo::design::PairDesign;
using ostrevo::design::PairFormStart;
using ostrevo::design::PairFormTexts;
using ostrevo::design::PairRow;
using ostrevo::design::ReadPairForm;

std::string& At(PairFormTexts& texts, Field field) {
    return texts[static_cast<std::size_t>(field)];
}

PairDesign Answer(const PairFormTexts& texts) {
    const auto reading = ReadPairForm(texts, lgEnglish, '.');
    EXPECT_TRUE(reading.refusals.empty());
    EXPECT_TRUE(reading.query.has_value());
    if (!reading.query) {
        return {};
    }
    auto outcome = ostrevo::design::DesignPairs(*reading.query);
    EXPECT_TRUE(std::holds_alternative<PairDesign>(outcome));
    return std::holds_alternative<PairDesign>(outcome) ? std::get<PairDesign>(outcome)
                                                       : PairDesign{};
}

// The window starts from the main window's fields; what it leaves empty is
// the command line's default, so "5" and "240" ask what `pair 5 --r1 240` asks.
TEST(PairForm, StartsFromTheMainWindowsFieldsWithTheCommandLinesDefaults) {
    PairFormTexts texts = PairFormStart("5", "240");
    EXPECT_EQ(texts[0], "5");
    EXPECT_EQ(At(texts, Field::R1), "240");
    EXPECT_EQ(At(texts, Field::Series), "E24");
    EXPECT_EQ(At(texts, Field::Count), "5");
    const PairDesign design = Answer(texts);
    ASSERT_EQ(design.rows.size(), 5U);
    EXPECT_EQ(ostrevo::design::PairCell(design.rows[0], PairColumn::R1, lgEnglish, '.'),
              "240 \xCE\xA9");
    EXPECT_EQ(ostrevo::design::PairCell(design.rows[0], PairColumn::R2, lgEnglish, '.'),
              "750 \xCE\xA9");
}

// Nothing is asked until a voltage is typed; each refused field is named
// beside itself at once, in the language, with the window's names.
TEST(PairForm, RefusesEachFieldBesideItAndWaitsForAVoltage) {
    PairFormTexts texts = PairFormStart("", "");
    auto reading = ReadPairForm(texts, lgRussian, ',');
    EXPECT_FALSE(reading.query.has_value());
    EXPECT_TRUE(reading.refusals.empty());

    At(texts, Field::Vout) = "5x";
    At(texts, Field::Tolerance) = "25";
    At(texts, Field::Series) = "E7";
    reading = ReadPairForm(texts, lgRussian, ',');
    EXPECT_FALSE(reading.query.has_value());
    ASSERT_EQ(reading.refusals.size(), 3U);
    EXPECT_EQ(reading.refusals[0].field, Field::Vout);
    // The command line's sentence, with the window's name of the field.
    EXPECT_EQ(reading.refusals[0].text,
              "Vout: '5x' не является числом вида 5, 3.3, 4.7k, 4k7, 0R47 или 50u");
    EXPECT_EQ(reading.refusals[1].field, Field::Series);
    EXPECT_EQ(reading.refusals[2].field, Field::Tolerance);
    EXPECT_EQ(reading.refusals[2].text, "Допуск: '25' превышает предел 20 %");

    // A query refused as a whole is named beside the field it names.
    PairFormTexts low = PairFormStart("1", "");
    reading = ReadPairForm(low, lgEnglish, '.');
    ASSERT_EQ(reading.refusals.size(), 1U);
    EXPECT_EQ(reading.refusals[0].field, Field::Vout);
    EXPECT_FALSE(reading.query.has_value());

    // An answerable query with an unusual value warns beside it.
    PairFormTexts iadj = PairFormStart("5", "");
    At(iadj, Field::Iadj) = "50";
    reading = ReadPairForm(iadj, lgEnglish, '.');
    EXPECT_TRUE(reading.query.has_value());
    ASSERT_EQ(reading.warnings.size(), 1U);
    EXPECT_EQ(reading.warnings[0].field, Field::Iadj);
}

// Sorting compares the exact figures, not the texts: "1 kΩ" sorts above
// "910 Ω", and the worst case orders by its lowest output, then its highest.
TEST(PairTable, ComparesTheExactFigures) {
    PairFormTexts texts = PairFormStart("5", "");
    At(texts, Field::R1Range) = "100..2k";
    At(texts, Field::Count) = "40";
    At(texts, Field::Vref) = "1.25";
    At(texts, Field::VrefRange) = "1.2..1.3";
    const PairDesign design = Answer(texts);
    ASSERT_EQ(design.rows.size(), 40U);
    std::vector<const PairRow*> rows;
    for (const PairRow& row : design.rows) {
        rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PairRow* a, const PairRow* b) {
        return ostrevo::design::ComparePairRows(*a, *b, PairColumn::R1) < 0;
    });
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_LE(ostrevo::ToDouble(rows[i - 1]->r1), ostrevo::ToDouble(rows[i]->r1));
    }
    // Texts would put "1 kΩ" before "100 Ω"... and "910 Ω" last.
    EXPECT_NE(ostrevo::design::PairCell(*rows.back(), PairColumn::R1, lgEnglish, '.').front(), '9');

    std::stable_sort(rows.begin(), rows.end(), [](const PairRow* a, const PairRow* b) {
        return ostrevo::design::ComparePairRows(*a, *b, PairColumn::WorstCase) < 0;
    });
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const PairRow& a = *rows[i - 1];
        const PairRow& b = *rows[i];
        EXPECT_TRUE(a.lowest.vout < b.lowest.vout ||
                    (a.lowest.vout == b.lowest.vout && a.highest.vout <= b.highest.vout));
    }
    EXPECT_EQ(ostrevo::design::ComparePairRows(*rows[0], *rows[0], PairColumn::WorstCase), 0);
}

// The text for the clipboard: the headings and the cells as the table shows
// them, tab-separated, in the language.
TEST(PairTable, TextHasTheHeadingsAndTheCellsInTheLanguage) {
    const PairDesign design = Answer(PairFormStart("5", "240"));
    const std::vector<const PairRow*> first{&design.rows[0]};
    EXPECT_EQ(ostrevo::design::PairTableText(first, lgEnglish, '.'),
              "R1\tR2\tVout, V\tError\tError, %\tI(R1)\tWorst case, V\n"
              "240 \xCE\xA9\t750 \xCE\xA9\t5.1562\t+156.250 mV\t+3.125\t5.21 mA\t"
              "5.0789 .. 5.2352\n");
    EXPECT_EQ(ostrevo::design::PairTableText(first, lgRussian, ','),
              "R1\tR2\tVout, В\tОшибка\tОшибка, %\tI(R1)\tХудший случай, В\n"
              "240 Ом\t750 Ом\t5,1562\t+156,250 мВ\t+3,125\t5,21 мА\t5,0789 .. 5,2352\n");
}

} // namespace

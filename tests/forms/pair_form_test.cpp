#include "forms/pair_form.h"
#include "forms/point_form.h"
#include "present/pair_csv.h"
#include "present/pair_table.h"
#include "present/verdict_table.h"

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

PairDesign Answer(const PairFormTexts& texts,
                  std::span<const ostrevo::design::RegulatorModel> fromFile = {}) {
    const auto reading = ReadPairForm(texts, fromFile, lgEnglish, '.');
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

// The selector offers custom first, then the presets with their words, then
// a list file's regulators; a file's name hides the preset it shadows.
TEST(PairForm, OffersCustomThePresetsAndAFilesRegulators) {
    std::vector<ostrevo::design::RegulatorModel> file(2);
    file[0].name = "MyLdo";
    file[1].name = "ADJ-1V25"; // the file's, compared without case
    const auto choices = ostrevo::design::PairRegulatorChoices(file, lgEnglish);
    ASSERT_EQ(choices.size(), 1 + ostrevo::design::PresetRegulators().size() - 1 + 2);
    EXPECT_EQ(choices[0].name, "");
    EXPECT_EQ(choices[0].text, "custom");
    EXPECT_EQ(choices[1].name, "adj-1v25-ldo");
    EXPECT_EQ(choices[1].text, "adj-1v25-ldo: low-dropout adjustable regulator");
    EXPECT_EQ(choices[choices.size() - 2].text, "MyLdo (from the list file)");
    EXPECT_EQ(choices.back().name, "ADJ-1V25");
}

// A model fills the fields left empty, shown greyed as they would be typed;
// what the user types overrides it, and the query is the command line's.
TEST(PairForm, RegulatorFillsTheEmptyFieldsAndTypedValuesWin) {
    using ostrevo::design::PairFieldPlaceholder;
    const auto adj = ostrevo::design::FindRegulator("adj-1v25", {});
    EXPECT_EQ(PairFieldPlaceholder(Field::Vref, ',', adj), "1,25");
    EXPECT_EQ(PairFieldPlaceholder(Field::VrefRange, ',', adj), "1,2..1,3");
    EXPECT_EQ(PairFieldPlaceholder(Field::Iadj, '.', adj), "50u");
    EXPECT_EQ(PairFieldPlaceholder(Field::IadjRange, '.', adj), "0..100u");
    EXPECT_EQ(PairFieldPlaceholder(Field::Vref, '.', std::nullopt), "1.25");
    const auto fb = ostrevo::design::FindRegulator("fb-0v8", {});
    EXPECT_EQ(PairFieldPlaceholder(Field::R1Range, '.', fb), "10k..100k");
    EXPECT_EQ(PairFieldPlaceholder(Field::MinCurrent, '.', fb), "10u");
    EXPECT_EQ(PairFieldPlaceholder(Field::DividerRatio, '.', fb), "100");
    // The ratio is a field only where the model's rule is the divider's.
    EXPECT_TRUE(ostrevo::design::PairFieldShown(Field::DividerRatio, fb));
    EXPECT_FALSE(ostrevo::design::PairFieldShown(Field::DividerRatio, adj));
    EXPECT_FALSE(ostrevo::design::PairFieldShown(Field::DividerRatio, std::nullopt));

    PairFormTexts texts = PairFormStart("5", "240");
    At(texts, Field::Regulator) = "adj-1v25";
    At(texts, Field::Series) = "E96";
    auto reading = ReadPairForm(texts, {}, lgEnglish, '.');
    ASSERT_TRUE(reading.query.has_value());
    EXPECT_EQ(reading.query->search.iadj.significand, 50);
    EXPECT_EQ(reading.query->search.iadj.exponent, -6);
    At(texts, Field::Iadj) = "0";
    reading = ReadPairForm(texts, {}, lgEnglish, '.');
    ASSERT_TRUE(reading.query.has_value());
    EXPECT_EQ(reading.query->search.iadj.significand, 0);
    // The divider ratio typed for a part without the rule is not read.
    At(texts, Field::DividerRatio) = "x";
    EXPECT_TRUE(ReadPairForm(texts, {}, lgEnglish, '.').refusals.empty());
}

// A negative regulator takes a negative output; a positive one refuses it
// beside the field, and a name no list holds is refused beside the selector.
TEST(PairForm, NegativeVoutOnlyForANegativeRegulator) {
    PairFormTexts texts = PairFormStart("-12", "120");
    At(texts, Field::Regulator) = "neg-1v25";
    At(texts, Field::Series) = "E96";
    const PairDesign design = Answer(texts, {});
    ASSERT_FALSE(design.rows.empty());
    EXPECT_EQ(ostrevo::design::PairCell(design.rows[0], PairColumn::R2, lgEnglish, '.'),
              "1.02 k\xCE\xA9");
    EXPECT_EQ(ostrevo::design::PairCircuitOf(ostrevo::design::FindRegulator("neg-1v25", {})),
              ostrevo::design::PairCircuit::Negative);
    EXPECT_EQ(ostrevo::design::PairCircuitOf(ostrevo::design::FindRegulator("fb-0v6", {})),
              ostrevo::design::PairCircuit::AcrossR2);
    EXPECT_EQ(ostrevo::design::PairCircuitOf(std::nullopt), ostrevo::design::PairCircuit::AcrossR1);

    At(texts, Field::Regulator) = "";
    auto reading = ReadPairForm(texts, {}, lgEnglish, '.');
    ASSERT_EQ(reading.refusals.size(), 1U);
    EXPECT_EQ(reading.refusals[0].field, Field::Vout);
    At(texts, Field::Regulator) = "lm-nothing";
    reading = ReadPairForm(texts, {}, lgEnglish, '.');
    ASSERT_FALSE(reading.refusals.empty());
    EXPECT_EQ(reading.refusals[0].field, Field::Regulator);
}

// The operating point's panel: nothing until Vin is typed; the pair is the
// chosen row's, or R2 typed with R1; one thermal path, θJC and the heatsink
// together; the query is the command line's check.
TEST(PointForm, ChecksTheChosenOrTypedPairWithOneThermalPath) {
    using ostrevo::design::ReadPointForm;
    PairFormTexts texts = PairFormStart("5", "240");
    At(texts, Field::Regulator) = "adj-1v25";
    PairRow chosen;
    chosen.r1 = {240, 0};
    chosen.r2 = {715, 0};
    auto reading = ReadPointForm(texts, {}, &chosen, lgEnglish, '.');
    EXPECT_FALSE(reading.query.has_value());
    EXPECT_TRUE(reading.refusals.empty());
    ASSERT_TRUE(reading.pair.has_value());
    EXPECT_EQ(ostrevo::Compare(reading.pair->r2, {715, 0}), 0);

    At(texts, Field::Vin) = "12";
    At(texts, Field::Load) = "1";
    At(texts, Field::R2) = "720";
    At(texts, Field::Package) = "TO-220";
    reading = ReadPointForm(texts, {}, &chosen, lgEnglish, '.');
    ASSERT_TRUE(reading.query.has_value());
    EXPECT_EQ(ostrevo::Compare(reading.query->r2, {720, 0}), 0);
    EXPECT_EQ(ostrevo::Compare(reading.query->r1, {240, 0}), 0);
    ASSERT_TRUE(reading.query->package.has_value());
    const auto point = std::get<ostrevo::design::OperatingPoint>(
        ostrevo::design::EvaluateOperatingPoint(*reading.query));
    EXPECT_EQ(point.thermal.verdict, ostrevo::design::Verdict::Fails);
    EXPECT_NEAR(*point.thermal.tjWorst, 390.36, 0.01);

    // θJA typed takes the place of the package; θJC needs its heatsink.
    At(texts, Field::ThetaJA) = "10";
    reading = ReadPointForm(texts, {}, &chosen, lgEnglish, '.');
    ASSERT_TRUE(reading.query.has_value());
    EXPECT_FALSE(reading.query->package.has_value());
    At(texts, Field::ThetaJC) = "3";
    reading = ReadPointForm(texts, {}, &chosen, lgEnglish, '.');
    EXPECT_FALSE(reading.query.has_value());
    ASSERT_EQ(reading.refusals.size(), 1U);
    EXPECT_EQ(reading.refusals[0].field, Field::Heatsink);
    At(texts, Field::Heatsink) = "4";
    reading = ReadPointForm(texts, {}, &chosen, lgEnglish, '.');
    ASSERT_TRUE(reading.query.has_value());
    EXPECT_FALSE(reading.query->thetaJA.has_value());

    // A refused field is named beside itself; no pair, nothing to check.
    At(texts, Field::Vin) = "12x";
    reading = ReadPointForm(texts, {}, &chosen, lgEnglish, '.');
    ASSERT_EQ(reading.refusals.size(), 1U);
    EXPECT_EQ(reading.refusals[0].field, Field::Vin);
    At(texts, Field::Vin) = "12";
    At(texts, Field::R2) = "";
    EXPECT_FALSE(ReadPointForm(texts, {}, nullptr, lgEnglish, '.').query.has_value());
}

} // namespace

// The pair window's statistics panel, without a window: its fields read
// into a board query or refused, and the panel following the pair chosen,
// the fields typed and the worker's answers.
#include "forms/pair_controller.h"

#include "present/statistics_table.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

using ostrevo::lgEnglish;
using ostrevo::lgRussian;
using ostrevo::TLanguage;
using ostrevo::design::AnswerStatisticsQuestion;
using ostrevo::design::Field;
using ostrevo::design::PairController;
using ostrevo::design::PairQuestion;
using ostrevo::design::StatisticsField;
using ostrevo::design::StatisticsPanelFields;
using ostrevo::design::StatisticsQuestion;
using ostrevo::design::StatisticsState;
using SF = StatisticsField;

// adj-1v25's figures, 5 V wanted, the pair 240 Ω and 715 Ω.
ostrevo::design::StatisticsSubject Subject() {
    ostrevo::design::StatisticsSubject subject;
    subject.regulator.vout = {5, 0};
    subject.regulator.vref = {125, -2};
    subject.regulator.vrefRange = ostrevo::DecimalRange{{12, -1}, {13, -1}};
    subject.regulator.iadj = {50, -6};
    subject.regulator.iadjRange = ostrevo::DecimalRange{{0, 0}, {100, -6}};
    subject.r1 = {240, 0};
    subject.r2 = {715, 0};
    return subject;
}

struct FieldCase {
    const char* name;
    StatisticsField field;
    const char* text;
    TLanguage language;
    // The sentence beside the field; empty when the text is taken.
    std::string sentence;
};

// The sentences name the field as the panel labels it and write numbers
// with the language's separator.
const FieldCase FieldCases[] = {
    {"a window in volts", SF::Window, "4.75..5.25", lgEnglish, ""},
    {"a window in per cent", SF::Window, "2%", lgEnglish, ""},
    {"a window with the comma", SF::Window, "4,75..5,25", lgRussian, ""},
    {"a window upside down", SF::Window, "5.25..4.75", lgEnglish,
     "Spec window: the range '5.25..4.75' is upside down, LO above HI"},
    {"no window at 0 %", SF::Window, "0%", lgEnglish, "Spec window: the window '0%' is empty"},
    {"a window beside the wanted voltage", SF::Window, "5,5..6", lgRussian,
     "Окно Vout: окно 5,5000 В .. 6,0000 В не содержит желаемого Vout 5,0000 В"},
    {"a window that is no range", SF::Window, "five", lgEnglish,
     "Spec window: expected a range LO..HI (such as 4.75..5.25), got 'five'"},
    {"normal resistors", SF::ResistorDistribution, "normal:2,5", lgRussian, ""},
    {"a normal with no spread", SF::ResistorDistribution, "normal:0", lgEnglish,
     "R1 and R2 distribution: 'normal:0' lies outside 0 .. 10"},
    {"an unknown distribution", SF::ResistorDistribution, "gauss", lgEnglish,
     "R1 and R2 distribution: unknown distribution 'gauss'; expected uniform, normal:K, "
     "binned:P"},
    {"a hole as wide as the band", SF::ResistorDistribution, "binned:1", lgEnglish,
     "R1 and R2 distribution: the hole ±1 % is not narrower than the tolerance ±1 %"},
    {"a binned reference", SF::VrefDistribution, "binned:0.5", lgEnglish,
     "Vref distribution: unknown distribution 'binned:0.5'; expected uniform, normal:K"},
    {"an industrial range", SF::Temperature, "-40..85", lgEnglish, ""},
    {"a temperature upside down", SF::Temperature, "85..-40", lgEnglish,
     "Temperature: the range '85..-40' is upside down, LO above HI"},
    {"a temperature below the limit", SF::Temperature, "-300", lgRussian,
     "Температура: '-300' вне пределов -200 .. 500"},
    {"a TCR too large", SF::Tcr, "2000", lgEnglish, "Resistor TCR: '2000' lies outside 0 .. 1000"},
    {"a reference's tempco", SF::VrefTc, "50", lgEnglish, ""},
    {"a drift that is no number", SF::Drift, "x", lgEnglish, "Resistor drift: 'x' is not a number"},
    {"half a per cent of drift", SF::Drift, "0,5", lgRussian, ""},
};

TEST(StatisticsForm, FieldTextsAreTakenOrRefusedBesideTheirField) {
    for (const FieldCase& c : FieldCases) {
        SCOPED_TRACE(c.name);
        ostrevo::design::StatisticsFormTexts texts;
        texts[std::size_t(c.field)] = c.text;
        const char separator = c.language == lgRussian ? ',' : '.';
        const auto reading = ReadStatisticsForm(texts, Subject(), c.language, separator);
        if (c.sentence.empty()) {
            EXPECT_TRUE(reading.query);
            EXPECT_TRUE(reading.refusals.empty());
            continue;
        }
        EXPECT_FALSE(reading.query);
        ASSERT_EQ(reading.refusals.size(), 1U);
        EXPECT_EQ(reading.refusals[0].field, c.field);
        EXPECT_EQ(reading.refusals[0].text, c.sentence);
    }
}

// The empty fields stand for the command line's defaults, and say so.
TEST(StatisticsForm, EmptyFieldsAreTheDefaultsThePlaceholdersName) {
    const auto reading = ReadStatisticsForm({}, Subject(), lgEnglish, '.');
    ASSERT_TRUE(reading.query);
    const ostrevo::design::BoardQuery& q = *reading.query;
    // ±5 % around the wanted voltage.
    EXPECT_DOUBLE_EQ(q.windowLow, 4.75);
    EXPECT_DOUBLE_EQ(q.windowHigh, 5.25);
    EXPECT_EQ(q.wanted, 5.0);
    EXPECT_EQ(q.options.resistors.shape, ostrevo::design::ResistorShape::Uniform);
    EXPECT_FALSE(q.options.vref.normal);
    EXPECT_EQ(q.options.temperatureLow, 25);
    EXPECT_EQ(q.options.temperatureHigh, 25);
    EXPECT_EQ(q.options.samples, ostrevo::design::DefaultSamples);
    EXPECT_EQ(q.options.seed, 1U);
    EXPECT_EQ(q.histogramBins, ostrevo::design::PlotBins);

    const std::array<std::string, 7> english = {"5%", "uniform", "uniform", "25", "0", "0", "0"};
    PairController controller(lgRussian, ',');
    for (std::size_t i = 0; i < StatisticsPanelFields.size(); ++i) {
        EXPECT_EQ(controller.statisticsPlaceholder(StatisticsPanelFields[i]), english[i]);
        EXPECT_NE(ostrevo::design::StatisticsFieldIdentifier(StatisticsPanelFields[i]), "");
    }
    // A negative regulator's window stays LO below HI.
    auto negative = Subject();
    negative.regulator.vout = {-5, 0};
    negative.regulator.vref = {-125, -2};
    negative.regulator.vrefRange = ostrevo::DecimalRange{{-13, -1}, {-12, -1}};
    const auto negativeReading = ReadStatisticsForm({}, negative, lgEnglish, '.');
    ASSERT_TRUE(negativeReading.query);
    EXPECT_DOUBLE_EQ(negativeReading.query->windowLow, -5.25);
    EXPECT_DOUBLE_EQ(negativeReading.query->windowHigh, -4.75);
}

// A controller showing adj-1v25's E96 pairs for 5 V with R1 = 240 Ω, answered on
// the window's thread; its statistics always go to a worker.
struct Panel : ::testing::Test {
    PairController controller{lgEnglish, '.'};

    void SetUp() override {
        controller.chooseRegulator(RegulatorIndex("adj-1v25"));
        controller.setText(Field::Vout, "5");
        controller.setText(Field::Series, "E96");
        controller.setText(Field::R1, "240");
        ASSERT_FALSE(controller.ask());
        ASSERT_GT(controller.rowCount(), 1U);
    }

    int RegulatorIndex(std::string_view name) const {
        const auto& choices = controller.regulatorChoices();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].name == name) {
                return int(i);
            }
        }
        return -1;
    }

    // Asks and answers as the view's worker does.
    void Draw() {
        const std::optional<StatisticsQuestion> question = controller.askStatistics();
        ASSERT_TRUE(question);
        EXPECT_EQ(controller.statisticsState(), StatisticsState::Computing);
        ASSERT_TRUE(controller.takeStatistics(AnswerStatisticsQuestion(*question)));
        EXPECT_EQ(controller.statisticsState(), StatisticsState::Shown);
    }
};

TEST_F(Panel, FollowsTheRowChosenAndTheFieldsTyped) {
    // The first row until one is chosen: 240 Ω and 715 Ω, as `yield` draws them.
    Draw();
    ASSERT_TRUE(controller.statistics());
    EXPECT_NEAR(controller.statistics()->yield, 0.9919, 0.0005);
    EXPECT_EQ(controller.statisticsStatus(),
              "R1 240 \xCE\xA9, R2 715 \xCE\xA9: 1000000 boards, seed 1");
    const auto rows = controller.statisticsRows();
    EXPECT_EQ(rows, ostrevo::design::StatisticsRows(*controller.statistics(), lgEnglish, '.'));
    ASSERT_TRUE(controller.statisticsPlot());
    EXPECT_EQ(controller.statisticsPlot()->counts.size(), ostrevo::design::PlotBins);
    // Nothing changed: no second draw.
    EXPECT_FALSE(controller.askStatistics());
    // Nor does a field of the operating point that is not the pair.
    controller.setText(Field::Vin, "12");
    EXPECT_FALSE(controller.askStatistics());

    // Another row: another pair, other figures.
    const double first = controller.statistics()->yield;
    const std::array<std::size_t, 1> second = {1};
    controller.chooseRows(second, 1);
    Draw();
    EXPECT_NE(controller.statisticsStatus().find("R2 " + controller.cell(1, 1)), std::string::npos);
    EXPECT_NE(controller.statistics()->yield, first);

    // A narrower window typed: fewer boards in it.
    const double wide = controller.statistics()->yield;
    controller.setStatisticsText(SF::Window, " 4.9..5.1 ");
    EXPECT_EQ(controller.statisticsText(SF::Window), "4.9..5.1");
    Draw();
    EXPECT_LT(controller.statistics()->yield, wide);
    EXPECT_DOUBLE_EQ(controller.statisticsPlot()->ranges.front().low, 4.9);

    // A refused field: its sentence, no figures, nothing to draw.
    controller.setStatisticsText(SF::Tcr, "2000");
    EXPECT_FALSE(controller.askStatistics());
    EXPECT_EQ(controller.statisticsState(), StatisticsState::Refused);
    EXPECT_EQ(controller.statisticsSentence(SF::Tcr),
              "Resistor TCR: '2000' lies outside 0 .. 1000");
    EXPECT_FALSE(controller.statistics());
    EXPECT_FALSE(controller.statisticsPlot());
    EXPECT_EQ(controller.statisticsStatus(), "");
    controller.setStatisticsText(SF::Tcr, "100");
    Draw();
    EXPECT_EQ(controller.statisticsSentence(SF::Tcr), "");

    // R2 typed beside the operating point: that pair, whatever the row.
    controller.setText(Field::R2, "750");
    Draw();
    EXPECT_EQ(controller.statisticsStatus().rfind("R1 240 \xCE\xA9, R2 750 \xCE\xA9", 0), 0U);

    // No pair at all: the panel empties and says what it needs.
    controller.setText(Field::R2, "");
    controller.setText(Field::Vout, "");
    EXPECT_FALSE(controller.ask());
    EXPECT_FALSE(controller.askStatistics());
    EXPECT_EQ(controller.statisticsState(), StatisticsState::Empty);
    EXPECT_FALSE(controller.statistics());
    EXPECT_EQ(controller.statisticsStatus(), "Choose a pair in the table or type R2");
}

// The figures on show are always those of the fields as they stand: an
// answer overtaken by a newer question is dropped, whichever comes first.
TEST_F(Panel, OnlyTheAnswerToTheLatestFieldsIsShown) {
    controller.setStatisticsText(SF::Window, "4.9..5.1");
    const std::optional<StatisticsQuestion> narrow = controller.askStatistics();
    ASSERT_TRUE(narrow);
    controller.setStatisticsText(SF::Window, "4.5..5.5");
    const std::optional<StatisticsQuestion> wide = controller.askStatistics();
    ASSERT_TRUE(wide);
    EXPECT_TRUE(narrow->stale());
    EXPECT_FALSE(wide->stale());

    // The earlier answer first: dropped, the panel still waiting.
    EXPECT_FALSE(controller.takeStatistics(AnswerStatisticsQuestion(*narrow)));
    EXPECT_EQ(controller.statisticsState(), StatisticsState::Computing);
    EXPECT_FALSE(controller.statistics());
    EXPECT_EQ(controller.statisticsStatus(), "Drawing 1000000 boards\xE2\x80\xA6");
    EXPECT_TRUE(controller.takeStatistics(AnswerStatisticsQuestion(*wide)));
    EXPECT_DOUBLE_EQ(controller.statisticsPlot()->ranges.front().high, 5.5);
    EXPECT_FALSE(controller.takeStatistics(AnswerStatisticsQuestion(*narrow)));
    EXPECT_DOUBLE_EQ(controller.statisticsPlot()->ranges.front().high, 5.5);

    // A new search's rows make a pending draw stale too: its pair may be gone.
    controller.setStatisticsText(SF::Window, "");
    const std::optional<StatisticsQuestion> pending = controller.askStatistics();
    ASSERT_TRUE(pending);
    controller.setText(Field::Vout, "3.3");
    // The search on this thread however loaded the machine, the draw after it
    // under the usual budget.
    controller.setGuiThreadBudget(std::chrono::hours(1));
    ASSERT_FALSE(controller.ask());
    controller.setGuiThreadBudget(PairController::DefaultGuiThreadBudget);
    const std::optional<StatisticsQuestion> after = controller.askStatistics();
    ASSERT_TRUE(after);
    EXPECT_TRUE(pending->stale());
    EXPECT_FALSE(controller.takeStatistics(AnswerStatisticsQuestion(*pending)));
    EXPECT_TRUE(controller.takeStatistics(AnswerStatisticsQuestion(*after)));
    EXPECT_DOUBLE_EQ(*controller.statistics()->nominalError + 3.3,
                     controller.statistics()->nominal);
}

// The first draw goes to the worker; one that came within the budget
// brings the next back to the window's thread, one over it sends it away.
TEST_F(Panel, LastDrawTimeDecidesWhereTheNextRuns) {
    controller.setGuiThreadBudget(std::chrono::milliseconds(16));
    std::optional<StatisticsQuestion> question = controller.askStatistics();
    ASSERT_TRUE(question);
    auto answer = AnswerStatisticsQuestion(*question);
    answer.took = std::chrono::milliseconds(1);
    ASSERT_TRUE(controller.takeStatistics(std::move(answer)));

    controller.setStatisticsText(SF::Drift, "0.5");
    EXPECT_FALSE(controller.askStatistics());
    EXPECT_EQ(controller.statisticsState(), StatisticsState::Shown);
    EXPECT_GT(controller.statistics()->worstHigh - controller.statistics()->worstLow, 0.62);

    controller.setGuiThreadBudget(std::chrono::nanoseconds(0));
    controller.setStatisticsText(SF::Drift, "1");
    EXPECT_TRUE(controller.askStatistics());
    EXPECT_EQ(controller.statisticsState(), StatisticsState::Computing);
}

} // namespace

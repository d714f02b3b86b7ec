/*
 * Drives the pair window's logic without a window: the tests type texts, pick regulators, click
 * headings and read back rows, sentences and verdicts. Control runs from setText, whose result
 * tells what must be redone, to ask, which either searches at once or returns a question to be
 * answered elsewhere; take shows that answer only if it belongs to the latest ask. Rows stay in
 * the engine's rank while a sort changes the order shown, and selections are given as shown
 * positions. Several tests set the budget to zero to get a question in hand.
 */
#include "forms/pair_controller.h"

#include "present/pair_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using ostrevo::lgEnglish;
using ostrevo::design::Field;
using ostrevo::design::IsPairSelector;
using ostrevo::design::PairAnswer;
using ostrevo::design::PairColumn;
using ostrevo::design::PairColumns;
using ostrevo::design::PairController;
using ostrevo::design::PairDesign;
using ostrevo::design::PairEffect;
using ostrevo::design::PairPanel;
using ostrevo::design::PairPanelOf;
using ostrevo::design::PairQuestion;
using ostrevo::design::PairRow;
using ostrevo::design::PairWindowAll;
using ostrevo::design::RegulatorPick;

// The index of the regulator's entry in the selector.
int RegulatorIndex(const PairController& controller, std::string_view name) {
    const auto& choices = controller.regulatorChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].name == name) {
            return int(i);
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a value is still needed;
    // chooseRegulator ignores -1.
    ADD_FAILURE() << "no regulator " << name;
    return -1;
}

TEST(PairController, FieldsInTabOrderThePairsThenTheOperatingPointsPanel) {
    const std::vector<Field> fields(PairWindowAll.begin(), PairWindowAll.end());
    const std::vector<Field> expected = {
        Field::Regulator,
        Field::Vout,
        Field::Series,
        Field::R1,
        Field::R1Range,
        Field::Vref,
        Field::VrefRange,
        Field::Iadj,
        Field::IadjRange,
        Field::Tolerance,
        Field::MinCurrent,
        Field::DividerRatio,
        Field::Count,
        Field::R2,
        Field::Vin,
        Field::Load,
        Field::Ambient,
        Field::Package,
        Field::ThetaJA,
        Field::ThetaJC,
        Field::Heatsink,
        Field::RippleHz,
        Field::ResistorRating,
    };
    EXPECT_EQ(fields, expected);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Indices 0 to 12 run from Regulator to Count; R2, at 13, is the first field of the
        // operating point's panel. A field inserted before R2 moves this bound.
        EXPECT_EQ(PairPanelOf(fields[i]), i < 13 ? PairPanel::Pair : PairPanel::Point) << i;
        EXPECT_EQ(IsPairSelector(fields[i]), fields[i] == Field::Regulator ||
                                                 fields[i] == Field::Series ||
                                                 fields[i] == Field::Package)
            << i;
    }
    // A pair's field asks a new search; a point's only new verdicts.
    PairController controller(lgEnglish, '.');
    // The text is stored without its outer blanks, and the result tells the caller whether to ask
    // again or only to renew the verdicts.
    EXPECT_EQ(controller.setText(Field::Vout, " 5 "), PairEffect::Query);
    EXPECT_EQ(controller.text(Field::Vout), "5");
    EXPECT_EQ(controller.setText(Field::Vin, "12"), PairEffect::Verdicts);
    // Series and Count hold real text from the start, unlike the fields whose defaults appear only
    // as placeholders.
    EXPECT_EQ(controller.text(Field::Series), "E24");
    EXPECT_EQ(controller.text(Field::Count), "5");
}

// What each kind of regulator leaves to type, and what the empty fields
// stand for.
TEST(PairController, RegulatorDecidesTheFieldsShownAndTheirPlaceholders) {
    struct Case {
        std::string_view name;
        bool dividerShown;
        ostrevo::design::PairCircuit circuit;
        std::string vref;
    };
    // The empty name is the custom entry. Placeholders are written as a user would type them, with
    // a prefix where it fits: 0.8 V shows as "800m".
    const std::array<Case, 5> cases = {{
        {"", false, ostrevo::design::PairCircuit::AcrossR1, "1.25"},
        {"adj-1v25", false, ostrevo::design::PairCircuit::AcrossR1, "1.25"},
        {"neg-1v25", false, ostrevo::design::PairCircuit::Negative, "-1.25"},
        {"fb-0v8", true, ostrevo::design::PairCircuit::AcrossR2, "800m"},
        {"shunt-2v495", true, ostrevo::design::PairCircuit::AcrossR2, "2.495"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        PairController controller(lgEnglish, '.');
        // An ASSERT, because after a failed pick the checks below would be comparing the wrong
        // model.
        ASSERT_EQ(controller.chooseRegulator(RegulatorIndex(controller, c.name)),
                  RegulatorPick::Chosen);
        EXPECT_EQ(controller.text(Field::Regulator), c.name);
        EXPECT_EQ(controller.fieldShown(Field::DividerRatio), c.dividerShown);
        EXPECT_EQ(controller.circuit(), c.circuit);
        EXPECT_EQ(controller.placeholder(Field::Vref), c.vref);
        EXPECT_EQ(controller.placeholder(Field::DividerRatio), c.dividerShown ? "100" : "");
        for (const Field field : PairWindowAll) {
            // DividerRatio was compared with its own column above; the other fields must be shown
            // whichever regulator is chosen.
            EXPECT_TRUE(field == Field::DividerRatio || controller.fieldShown(field));
        }
    }
}

TEST(PairController, PackageStaysWhereTheNewModelHasIt) {
    PairController controller(lgEnglish, '.');
    controller.chooseRegulator(RegulatorIndex(controller, "adj-1v25"));
    // The first entry is empty and means no package, so a model's own packages begin at index 1.
    EXPECT_EQ(controller.packageChoices(),
              (std::vector<std::string>{"", "TO-220", "DPAK", "SOT-223"}));
    EXPECT_EQ(controller.setText(Field::Package, "DPAK"), PairEffect::Verdicts);
    // The figure comes from the chosen package, not from typing, so it has to vanish when the
    // package does.
    EXPECT_EQ(controller.placeholder(Field::ThetaJA), "92");
    controller.chooseRegulator(RegulatorIndex(controller, "adj-1v25-ldo"));
    // This model offers DPAK too, so the choice survives the change. The negative one chosen next
    // does not, and both the package and its placeholder are cleared.
    EXPECT_EQ(controller.text(Field::Package), "DPAK");
    controller.chooseRegulator(RegulatorIndex(controller, "neg-1v25"));
    EXPECT_EQ(controller.text(Field::Package), "");
    EXPECT_EQ(controller.placeholder(Field::ThetaJA), "");
}

TEST(PairController, LastSelectorItemOpensAListFileAndAFileAddsItsRegulators) {
    PairController controller(lgEnglish, '.');
    // The item that opens a file sits one past the regulators, so its index equals their count.
    const int count = int(controller.regulatorChoices().size());
    EXPECT_EQ(controller.chooseRegulator(count), RegulatorPick::OpenListFile);
    EXPECT_EQ(controller.chooseRegulator(count + 1), RegulatorPick::Ignored);
    EXPECT_EQ(controller.chooseRegulator(-1), RegulatorPick::Ignored);
    // Neither opening the file item nor an index out of range moves the choice from the first
    // entry.
    EXPECT_EQ(controller.regulatorIndex(), 0);

    // A refused file says why beside the selector and changes nothing else.
    EXPECT_FALSE(controller.openListFile("(datafile (version 2)\n  (regulators\n"
                                         "    (regulator \"X\" (reg_vref 1,25)"
                                         " (reg_type normal))))\n",
                                         "bad.pcbcalc"));
    EXPECT_NE(controller.sentence(Field::Regulator).find("bad.pcbcalc"), std::string::npos);
    EXPECT_EQ(int(controller.regulatorChoices().size()), count);
    controller.listFileUnreadable("gone.pcbcalc", "No such file");
    EXPECT_NE(controller.sentence(Field::Regulator).find("No such file"), std::string::npos);

    // The file's first regulator is chosen, the presets before it.
    ASSERT_TRUE(controller.openListFile(
        "(datafile (version 2) (date \"2026-12-16\") (tool \"test\")\n"
        "  (regulators\n"
        "    (regulator \"MyAdj\" (reg_vref 1.24) (reg_iadj 40) (reg_type 3terminal))\n"
        "    (regulator \"MyFb\" (reg_vref_min 0.59) (reg_vref_typ 0.6)"
        " (reg_vref_max 0.61) (reg_iadj_typ 0.01) (reg_iadj_max 0.1)"
        " (reg_type normal))))\n",
        "mine.pcbcalc"));
    EXPECT_EQ(controller.sentence(Field::Regulator), "");
    EXPECT_EQ(int(controller.regulatorChoices().size()), count + 2);
    EXPECT_EQ(controller.text(Field::Regulator), "MyAdj");
    // The file's regulators are appended, so the index that meant "open a file" before now names
    // the first of them, and the presets keep their places.
    EXPECT_EQ(controller.regulatorIndex(), count);
    EXPECT_EQ(controller.placeholder(Field::Vref), "1.24");
}

// Sentences beside the fields come with the reading: a refusal, a warning,
// and silence once the field is right again.
TEST(PairController, SentencesFollowTheFieldsAsRead) {
    PairController controller(lgEnglish, '.');
    controller.setText(Field::Vout, "5");
    controller.setText(Field::Tolerance, "x");
    // An empty result has two meanings: nothing could be asked, as here, or the search was already
    // done on this thread, as in the next call. The row count tells them apart.
    EXPECT_FALSE(controller.ask());
    EXPECT_NE(controller.sentence(Field::Tolerance), "");
    EXPECT_EQ(controller.rowCount(), 0U);
    controller.setText(Field::Tolerance, "1");
    controller.setText(Field::Iadj, "50");
    EXPECT_FALSE(controller.ask());
    EXPECT_EQ(controller.sentence(Field::Tolerance), "");
    // rfind with position 0 matches only at the start, so this is a test for the prefix. A
    // warning, unlike a refusal, leaves the query answerable, hence the rows below.
    EXPECT_EQ(controller.sentence(Field::Iadj).rfind("warning: ", 0), 0U);
    EXPECT_GT(controller.rowCount(), 0U);
}

TEST(PairController, OnlyTheAnswerToTheLatestFieldsIsShown) {
    PairController controller(lgEnglish, '.');
    // With no time allowed, even the first search is handed out as a question instead of being
    // answered inside ask.
    controller.setGuiThreadBudget(std::chrono::nanoseconds(0));
    controller.setText(Field::Vout, "5");
    const std::optional<PairQuestion> first = controller.ask();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->stale());
    controller.setText(Field::Vout, "3.3");
    const std::optional<PairQuestion> second = controller.ask();
    ASSERT_TRUE(second);
    // A question can tell by itself that a later ask has overtaken it, without going through the
    // controller.
    EXPECT_TRUE(first->stale());
    EXPECT_FALSE(second->stale());

    // The later answer first, then the earlier one, as a worker may.
    EXPECT_TRUE(controller.take(AnswerPairQuestion(*second)));
    // Kept so that the late answer can be shown to change nothing, beyond being turned down.
    const std::string shown = controller.copyRowsText();
    EXPECT_FALSE(controller.take(AnswerPairQuestion(*first)));
    EXPECT_EQ(controller.copyRowsText(), shown);
    EXPECT_NE(shown.find("3.3"), std::string::npos);

    // Fields that ask nothing make the pending answer stale too, and empty
    // the table at once.
    controller.setText(Field::Vout, "6");
    const std::optional<PairQuestion> third = controller.ask();
    ASSERT_TRUE(third);
    controller.setText(Field::Vout, "");
    EXPECT_FALSE(controller.ask());
    EXPECT_TRUE(third->stale());
    EXPECT_FALSE(controller.take(AnswerPairQuestion(*third)));
    // Checked after the late answer was offered: it must not refill a table that the empty voltage
    // has cleared.
    EXPECT_EQ(controller.rowCount(), 0U);
}

// A search that overran the budget sends the next one off the window's
// thread; one within it brings them back.
TEST(PairController, LastSearchTimeDecidesWhereTheNextRuns) {
    PairController controller(lgEnglish, '.');
    controller.setText(Field::Vout, "5");
    EXPECT_FALSE(controller.ask()); // nothing measured yet: answered here
    EXPECT_GT(controller.rowCount(), 0U);

    controller.setGuiThreadBudget(std::chrono::nanoseconds(0));
    std::optional<PairQuestion> question = controller.ask();
    ASSERT_TRUE(question);
    PairAnswer slow = AnswerPairQuestion(*question);
    // The time is written by hand so that the outcome does not hang on the machine's speed: 20 ms
    // is over the 16 ms budget, so the next ask returns a question.
    slow.took = std::chrono::milliseconds(20);
    controller.setGuiThreadBudget(std::chrono::milliseconds(16));
    EXPECT_TRUE(controller.take(std::move(slow)));
    question = controller.ask();
    ASSERT_TRUE(question);
    // Even a stale answer tells how long a search takes.
    controller.setText(Field::Vout, "4");
    const std::optional<PairQuestion> newer = controller.ask();
    ASSERT_TRUE(newer);
    PairAnswer quick = AnswerPairQuestion(*question);
    // This answer is turned down as stale, yet its 1 ms replaces the 20 ms on record. Being within
    // 16 ms, it lets the last ask search here and return nothing.
    quick.took = std::chrono::milliseconds(1);
    EXPECT_FALSE(controller.take(std::move(quick)));
    EXPECT_FALSE(controller.ask());
}

// Six rows whose every column ties at both ends: levels 0 (rows 1 and 4) at
// the bottom, 2 (rows 0, 2 and 5) at the top, row 3 between, the rows'
// places each column's own so that no column's order is another's.
struct TiedRows {
    // Indexed by column first, then by the row's place in the engine's rank.
    static constexpr std::array<std::array<int, 6>, 7> Levels = {{
        {2, 0, 2, 1, 0, 2}, // R1
        {0, 2, 1, 0, 2, 0}, // R2 (the same counts, at other places)
        {2, 2, 0, 1, 0, 2}, // Vout
        {0, 2, 2, 0, 1, 2}, // error
        {2, 0, 0, 2, 2, 1}, // error in per cent
        {1, 2, 0, 2, 0, 2}, // current
        {0, 1, 2, 2, 0, 2}, // worst case
    }};

    static PairDesign Design() {
        PairDesign design;
        for (std::size_t i = 0; i < 6; ++i) {
            const auto level = [i](std::size_t column) {
                return Levels[column][i];
            };
            PairRow row;
            row.r1 = {100 + level(0), 0};
            row.r2 = {200 + level(1), 0};
            // Equal levels go through the same arithmetic and give the same double, so the ties
            // are exact and not merely close.
            row.vout = 5 + 0.01 * level(2);
            // Levels 0, 1 and 2 become -0.01, 0 and 0.01. A sort by size without the sign would
            // tie the two ends and fail the test.
            row.errorV = -0.01 + 0.01 * level(3);
            row.errorPercent = -0.2 + 0.2 * level(4);
            row.currentR1 = 0.005 + 0.001 * level(5);
            row.lowest.vout = 4.8 + 0.01 * level(6);
            // The same for all the rows, so the worst case is ordered by its lowest output alone.
            row.highest.vout = 5.2;
            design.rows.push_back(row);
        }
        return design;
    }
};

// A controller showing the design as a worker's answer.
void Show(PairController& controller, PairDesign design) {
    controller.setGuiThreadBudget(std::chrono::nanoseconds(0));
    controller.setText(Field::Vout, "5");
    const std::optional<PairQuestion> question = controller.ask();
    // An ASSERT in a helper leaves only the helper, not the calling test, and needs a void return
    // type.
    ASSERT_TRUE(question);
    // Carrying the question's own generation makes the invented design pass as the answer to the
    // latest ask.
    ASSERT_TRUE(controller.take({question->generation, std::move(design), {}}));
}

TEST(PairController, SortsEveryColumnBothWaysWithTiesInTheEnginesRank) {
    PairController controller(lgEnglish, '.');
    const PairDesign design = TiedRows::Design();
    Show(controller, design);
    const auto shown = [&] {
        std::vector<std::size_t> ranks;
        for (std::size_t s = 0; s < controller.rowCount(); ++s) {
            // The row's address gives its rank: row() refers into the design's contiguous rows, so
            // the distance from the first is the index. This works because a sort moves no row.
            const PairRow* row = &controller.row(s);
            ranks.push_back(std::size_t(row - &controller.design().rows[0]));
        }
        return ranks;
    };
    EXPECT_EQ(shown(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    // The first column by hand: rows 1 and 4 tie at the bottom, 0, 2 and 5
    // at the top, each tie in the engine's rank whichever way.
    controller.clickHeading(0);
    EXPECT_EQ(shown(), (std::vector<std::size_t>{1, 4, 3, 0, 2, 5}));
    controller.clickHeading(0);
    // Not the ascending order read backwards, which would be 5, 2, 0, 3, 4, 1: only the levels are
    // reversed, and each tie keeps its rank.
    EXPECT_EQ(shown(), (std::vector<std::size_t>{0, 2, 5, 3, 1, 4}));
    for (std::size_t column = 0; column < PairColumns.size(); ++column) {
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(testing::Message() << "column " << column << " descending " << descending);
            controller.clickHeading(column);
            // What one click gives depends on the state left before it, so a second one follows
            // when the direction is not the one wanted.
            if (controller.descending() != descending) {
                controller.clickHeading(column);
            }
            ASSERT_EQ(controller.sortColumn(), int(column));
            ASSERT_EQ(controller.descending(), descending);
            const std::vector<std::size_t> ranks = shown();
            ASSERT_EQ(ranks.size(), 6U);
            for (std::size_t s = 1; s < ranks.size(); ++s) {
                const int before = TiedRows::Levels[column][ranks[s - 1]];
                const int after = TiedRows::Levels[column][ranks[s]];
                EXPECT_TRUE(descending ? before >= after : before <= after) << s;
                if (before == after) {
                    // Within a tie the lower rank comes first in both directions.
                    EXPECT_LT(ranks[s - 1], ranks[s]) << s;
                }
            }
            // Both ends hold their ties.
            const int low = descending ? 2 : 0;
            EXPECT_EQ(TiedRows::Levels[column][ranks.front()], low);
            EXPECT_EQ(TiedRows::Levels[column][ranks.back()], 2 - low);
        }
    }
    // Back to the engine's rank.
    controller.sortBy(-1, true);
    EXPECT_EQ(shown(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    // Column -1 means no sort, and the direction passed with it is dropped.
    EXPECT_FALSE(controller.descending());
}

TEST(PairController, ChosenRowsFollowTheirPairsThroughASortAndNewRowsClearThem) {
    PairController controller(lgEnglish, '.');
    Show(controller, TiedRows::Design());
    const PairDesign& design = controller.design();
    EXPECT_EQ(controller.pictureRow(), &design.rows[0]);
    // Rows 3 and 4 chosen, 4 current.
    const std::array<std::size_t, 2> chosen = {3, 4};
    controller.chooseRows(chosen, 4);
    EXPECT_EQ(controller.pictureRow(), &design.rows[4]);
    controller.clickHeading(0); // 1, 4, 3, 0, 2, 5
    // Positions, not ranks: after the sort row 4 stands at 1 and row 3 at 2, so the chosen 3 and 4
    // become 1 and 2.
    EXPECT_EQ(controller.selectedRows(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(controller.currentRow(), 1U);
    EXPECT_EQ(controller.pictureRow(), &design.rows[4]);
    // Without a current row the picture takes the first chosen as shown.
    const std::array<std::size_t, 2> again = {2, 1};
    // The order given does not count: position 1, which is row 4, comes before position 2, which
    // is row 3.
    controller.chooseRows(again, std::nullopt);
    EXPECT_EQ(controller.pictureRow(), &design.rows[4]);
    // A choice past the rows is none.
    const std::array<std::size_t, 1> past = {6};
    // Six rows end at position 5, so both 6 and 9 are dropped, and the picture falls back to the
    // first row shown.
    controller.chooseRows(past, 9);
    EXPECT_TRUE(controller.selectedRows().empty());
    EXPECT_EQ(controller.pictureRow(), &controller.row(0));

    controller.chooseRows(chosen, 3);
    // Even an equal design counts as new rows: the choice is cleared, while the sort by the first
    // column is applied to them again.
    Show(controller, TiedRows::Design());
    EXPECT_TRUE(controller.selectedRows().empty());
    EXPECT_FALSE(controller.currentRow());
    EXPECT_EQ(controller.sortColumn(), 0); // the order chosen stays
    EXPECT_EQ(controller.pictureRow(), &controller.row(0));
}

TEST(PairController, CopiesTheChosenRowsAsShownAndTheCsvInTheEnginesRank) {
    PairController controller(lgEnglish, '.');
    Show(controller, TiedRows::Design());
    const std::string csv = controller.copyCsvText();
    EXPECT_EQ(csv, ostrevo::design::PairCsv(controller.design()));
    const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    controller.clickHeading(0);
    controller.clickHeading(0); // descending: 0, 2, 5, 3, 1, 4
    EXPECT_EQ(controller.copyCsvText(), csv);
    // None chosen: every row, headings first, as shown.
    const std::string all = controller.copyRowsText();
    // Each line ends with a newline, so six rows and the headings make seven.
    EXPECT_EQ(lines(all), 7);
    EXPECT_EQ(all.substr(0, all.find('\n')),
              "R1\tR2\tVout, V\tError\tError, %\tI(R1)\tWorst case, V");
    // Rows chosen in any order are copied as they stand.
    const std::array<std::size_t, 2> chosen = {4, 1}; // rows 1 and 2
    controller.chooseRows(chosen, 4);
    const std::string two = controller.copyRowsText();
    EXPECT_EQ(lines(two), 3);
    // The newline ties the match to the R1 cell at a line's start. Row 2 has level 2, so 102 ohms;
    // row 1 has level 0, so 100.
    const std::size_t r2 = two.find("\n102 ");
    const std::size_t r1 = two.find("\n100 ");
    ASSERT_NE(r2, std::string::npos);
    ASSERT_NE(r1, std::string::npos);
    EXPECT_LT(r2, r1);
}

// The picture and the verdicts are for the pair typed, else the chosen row.
TEST(PairController, OperatingPointChecksThePairChosenOrTyped) {
    PairController controller(lgEnglish, '.');
    controller.setText(Field::Vout, "5");
    controller.setText(Field::R1, "240");
    EXPECT_FALSE(controller.ask());
    ASSERT_GT(controller.rowCount(), 1U);
    // Without an input voltage there is nothing to check, although a pair is already at hand for
    // the picture.
    EXPECT_FALSE(controller.verdicts());
    auto values = controller.pictureValues();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->r1, "240 \xCE\xA9");
    EXPECT_EQ(values->r2, controller.cell(0, 1));

    const std::array<std::size_t, 1> second = {1};
    controller.chooseRows(second, 1);
    // Column 1 is R2, so the picture now follows the second row instead of the first.
    EXPECT_EQ(controller.pictureValues()->r2, controller.cell(1, 1));
    controller.setText(Field::R2, "1k");
    // A typed R2 wins over the chosen row and shows at once, with no new ask.
    EXPECT_EQ(controller.pictureValues()->r2, "1 k\xCE\xA9");

    EXPECT_EQ(controller.setText(Field::Vin, "12"), PairEffect::Verdicts);
    const auto table = controller.verdicts();
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->lines.empty());
    controller.setText(Field::ThetaJC, "5");
    EXPECT_FALSE(controller.verdicts());
    // The sentence stands beside the field still missing, not beside the one just typed: a
    // junction-to-case figure needs its heatsink.
    EXPECT_NE(controller.sentence(Field::Heatsink), "");
}

} // namespace

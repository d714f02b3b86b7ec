// The pair window's resistors: how many a divider may have, the series
// they come from or a parts bin's file, and the legs the picture draws.
#include "forms/circuit_legs.h"
#include "forms/pair_controller.h"

#include "present/quantity_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ostrevo::DecimalValue;
using ostrevo::ESeries;
using ostrevo::Leg;
using ostrevo::LegKind;
using ostrevo::lgEnglish;
using ostrevo::lgRussian;
using ostrevo::design::Field;
using ostrevo::design::PairController;
using ostrevo::design::PairRow;
using ostrevo::design::PartsBinUse;

std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(OSTREVO_PARTS_BINS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_TRUE(file) << name;
    return bytes.str();
}

// Every resistor of the row, each leg's parts.
std::vector<DecimalValue> Resistors(const PairRow& row) {
    std::vector<DecimalValue> parts;
    for (const auto& [leg, single] : {std::pair{row.r1Leg, row.r1}, std::pair{row.r2Leg, row.r2}}) {
        if (leg.kind == LegKind::Single) {
            parts.push_back(single);
        } else {
            parts.push_back(leg.first);
            parts.push_back(leg.second);
        }
    }
    return parts;
}

bool Doubled(const PairRow& row) {
    return row.r1Leg.kind != LegKind::Single || row.r2Leg.kind != LegKind::Single;
}

// The first row shown with a doubled leg; rowCount() for none.
// Every search here is answered on the window's thread, however loaded the
// machine: where a search runs is the budget's tests' concern, not these.
constexpr std::chrono::hours AnyTime{1};

std::size_t FirstDoubled(const PairController& controller) {
    for (std::size_t r = 0; r < controller.rowCount(); ++r) {
        if (Doubled(controller.row(r))) {
            return r;
        }
    }
    return controller.rowCount();
}

// 5 V from the custom regulator's 1.25 V with R1 fixed at 240 Ω: E24's best single
// pair is 750 Ω, 156.25 mV high.
PairController FixedR1(int parts) {
    PairController controller(lgEnglish, '.');
    controller.setGuiThreadBudget(AnyTime);
    controller.setText(Field::Vout, "5");
    controller.setText(Field::R1, "240");
    EXPECT_TRUE(controller.setParts(parts));
    EXPECT_FALSE(controller.ask());
    return controller;
}

TEST(PairParts, ChoicesStartAtTwoPartsFromE24AndOfferE1AndE3) {
    PairController controller(lgEnglish, '.');
    controller.setGuiThreadBudget(AnyTime);
    const auto parts = PairController::partsChoices();
    EXPECT_EQ(std::vector<int>(parts.begin(), parts.end()), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(controller.parts(), 2);
    for (const int refused : {0, 1, 5}) {
        EXPECT_FALSE(controller.setParts(refused)) << refused;
    }
    EXPECT_EQ(controller.parts(), 2);
    std::vector<std::string> series;
    for (const ESeries each : PairController::seriesChoices()) {
        series.emplace_back(ostrevo::SeriesName(each));
    }
    EXPECT_EQ(series,
              (std::vector<std::string>{"E1", "E3", "E6", "E12", "E24", "E48", "E96", "E192"}));
    EXPECT_EQ(controller.text(Field::Series), "E24");
}

TEST(PairParts, MorePartsGoIntoTheQueryAndBeatTheBestSinglePair) {
    const PairController two = FixedR1(2);
    ASSERT_GT(two.rowCount(), 0U);
    EXPECT_DOUBLE_EQ(two.row(0).errorV, 0.15625);
    EXPECT_EQ(two.design().parts, 2);
    for (std::size_t r = 0; r < two.rowCount(); ++r) {
        EXPECT_FALSE(Doubled(two.row(r))) << r;
    }

    const PairController three = FixedR1(3);
    EXPECT_EQ(three.design().parts, 3);
    ASSERT_GT(three.rowCount(), 0U);
    EXPECT_LT(std::abs(three.row(0).errorV), 0.15625);
    for (std::size_t r = 0; r < three.rowCount(); ++r) {
        // R1 stays the one resistor typed; three parts double R2 at most.
        EXPECT_EQ(three.row(r).r1Leg.kind, LegKind::Single) << r;
        EXPECT_LE(Resistors(three.row(r)).size(), 3U) << r;
    }
}

// Each row's legs read as a schematic note gives them, in the table, the
// copied text and the csv, as the command line writes them.
TEST(PairParts, RowsAndCopiesShowEachLegsComposition) {
    PairController controller = FixedR1(3);
    const std::size_t doubled = FirstDoubled(controller);
    ASSERT_LT(doubled, controller.rowCount());
    const PairRow& row = controller.row(doubled);
    const std::string first = ostrevo::design::FormatEngineering(
        row.r2Leg.first, ostrevo::design::Unit::Ohm, lgEnglish, '.');
    const std::string second = ostrevo::design::FormatEngineering(
        row.r2Leg.second, ostrevo::design::Unit::Ohm, lgEnglish, '.');
    const std::string sign = row.r2Leg.kind == LegKind::Series ? " + " : " \u2225 ";
    const std::string cell = controller.cell(doubled, 1);
    EXPECT_EQ(cell.rfind(first + sign + second + " = ", 0), 0U) << cell;
    EXPECT_NE(controller.copyRowsText().find("\t" + cell + "\t"), std::string::npos);
    const std::string csv = controller.copyCsvText();
    EXPECT_NE(csv.substr(0, csv.find('\n')).find("r2_kind,r2_parts,r2_exact"), std::string::npos);
}

// A stock list: its values alone, the series unused and greyed, its
// count beside the button and the line it could not read; cleared, the
// series again.
TEST(PairParts, StockFileGivesEveryResistorUntilItIsCleared) {
    PairController controller(lgEnglish, '.');
    controller.setGuiThreadBudget(AnyTime);
    controller.setText(Field::Vout, "5");
    ASSERT_TRUE(controller.setParts(3));
    EXPECT_TRUE(controller.partsBinOffered(PartsBinUse::Stock));
    EXPECT_EQ(controller.partsBinText(), "");
    ASSERT_TRUE(controller.openPartsBin(PartsBinUse::Stock, Fixture("stock.txt"), "stock.txt"));
    EXPECT_EQ(controller.partsBinUse(), PartsBinUse::Stock);
    EXPECT_EQ(controller.partsBinText(), "stock.txt: 10 values, only these");
    const std::vector<std::string> notes = controller.partsBinNotes();
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(notes[0].rfind("stock.txt:13:1: ", 0), 0U) << notes[0];
    EXPECT_FALSE(controller.fieldEnabled(Field::Series));
    EXPECT_TRUE(controller.fieldEnabled(Field::R1));

    const std::vector<DecimalValue>& stock = controller.partsBinValues();
    ASSERT_EQ(stock.size(), 10U);
    EXPECT_FALSE(controller.ask());
    ASSERT_GT(controller.rowCount(), 0U);
    bool anyDoubled = false;
    for (std::size_t r = 0; r < controller.rowCount(); ++r) {
        anyDoubled = anyDoubled || Doubled(controller.row(r));
        for (const DecimalValue& part : Resistors(controller.row(r))) {
            EXPECT_TRUE(
                std::any_of(stock.begin(), stock.end(),
                            [&](const DecimalValue& v) { return ostrevo::Compare(v, part) == 0; }))
                << "row " << r << ": " << ostrevo::design::FormatPlain(part);
        }
    }
    EXPECT_TRUE(anyDoubled);

    controller.dropPartsBin();
    EXPECT_EQ(controller.partsBinUse(), PartsBinUse::None);
    EXPECT_EQ(controller.partsBinText(), "");
    EXPECT_TRUE(controller.partsBinNotes().empty());
    EXPECT_TRUE(controller.fieldEnabled(Field::Series));
    EXPECT_FALSE(controller.ask());
    // 5 V from E24 alone reaches values the stock lacks (1.2 kΩ, 3.6 kΩ, ...).
    bool outside = false;
    for (std::size_t r = 0; r < controller.rowCount(); ++r) {
        for (const DecimalValue& part : Resistors(controller.row(r))) {
            outside =
                outside || std::none_of(stock.begin(), stock.end(), [&](const DecimalValue& v) {
                    return ostrevo::Compare(v, part) == 0;
                });
        }
    }
    EXPECT_TRUE(outside);
}

// The file's format comes from its name and text: a BOM, a tab-separated
// assembly list and a KiCad schematic each give their resistors alone.
TEST(PairParts, StockReadsListsTablesAndSchematicsByTheirNames) {
    for (const std::string name : {"board_bom.csv", "assembly.tsv", "board.kicad_sch"}) {
        SCOPED_TRACE(name);
        PairController controller(lgEnglish, '.');
        controller.setGuiThreadBudget(AnyTime);
        ASSERT_TRUE(controller.openPartsBin(PartsBinUse::Stock, Fixture(name), name));
        EXPECT_FALSE(controller.partsBinValues().empty());
        EXPECT_EQ(controller.partsBinText(),
                  name + ": " + std::to_string(controller.partsBinValues().size()) +
                      " values, only these");
    }
    // The schematic's 10k, 4k7 and 1k: its capacitor and its resistor not
    // fitted are left out.
    PairController controller(lgEnglish, '.');
    controller.setGuiThreadBudget(AnyTime);
    ASSERT_TRUE(
        controller.openPartsBin(PartsBinUse::Stock, Fixture("board.kicad_sch"), "board.kicad_sch"));
    std::vector<std::string> values;
    for (const DecimalValue& value : controller.partsBinValues()) {
        values.push_back(ostrevo::design::FormatPlain(value));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"1000", "4700", "10000"}));
}

// A file without one value, or one that cannot be read, is refused beside
// the button in the window's language, and nothing is searched with it: the
// series' rows would pass for the stock's.
TEST(PairParts, RefusedFileStopsTheSearchUntilClearedOrReplaced) {
    struct Case {
        ostrevo::TLanguage language;
        bool unreadable;
        std::string_view expected; // in the sentence
    };
    const std::array<Case, 4> cases = {{
        {lgEnglish, false, "empty.txt"},
        {lgRussian, false, "empty.txt"},
        {lgEnglish, true, "Permission denied"},
        {lgRussian, true,
         "\xD0\xBD\xD0\xB5 \xD1\x83\xD0\xB4\xD0\xB0\xD0\xBB\xD0\xBE\xD1\x81\xD1\x8C"},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << (c.unreadable ? " unreadable" : ""));
        PairController controller(c.language, '.');
        controller.setGuiThreadBudget(AnyTime);
        controller.setText(Field::Vout, "5");
        EXPECT_FALSE(controller.ask());
        ASSERT_GT(controller.rowCount(), 0U);
        if (c.unreadable) {
            controller.partsBinUnreadable(PartsBinUse::Stock, "empty.txt", "Permission denied");
        } else {
            EXPECT_FALSE(
                controller.openPartsBin(PartsBinUse::Stock, "# nothing\n4R7-ish\n", "empty.txt"));
        }
        EXPECT_TRUE(controller.partsBinRefused());
        EXPECT_EQ(controller.partsBinUse(), PartsBinUse::Stock);
        EXPECT_NE(controller.partsBinText().find(c.expected), std::string::npos)
            << controller.partsBinText();
        EXPECT_TRUE(controller.partsBinValues().empty());
        EXPECT_EQ(controller.partsBinNotes().size(), c.unreadable ? 0U : 1U);
        // A refused stock does not hold the series back.
        EXPECT_TRUE(controller.fieldEnabled(Field::Series));
        EXPECT_FALSE(controller.ask());
        EXPECT_EQ(controller.rowCount(), 0U);

        ASSERT_TRUE(controller.openPartsBin(PartsBinUse::Stock, "240\n750\n", "two.txt"));
        EXPECT_FALSE(controller.partsBinRefused());
        EXPECT_FALSE(controller.ask());
        EXPECT_GT(controller.rowCount(), 0U);
    }
    // The Russian count, as the catalog words it.
    PairController russian(lgRussian, ',');
    russian.setGuiThreadBudget(AnyTime);
    ASSERT_TRUE(russian.openPartsBin(PartsBinUse::Stock, "240\n750\n", "two.txt"));
    EXPECT_EQ(russian.partsBinText(),
              "two.txt: \xD0\xB7\xD0\xBD\xD0\xB0\xD1\x87\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB9 "
              "\xE2\x80\x94 2, \xD1\x82\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xBA\xD0\xBE "
              "\xD0\xBE\xD0\xBD\xD0\xB8");
}

// Preferred values: rows within the bound rank by the values they add to
// the board, the first built only of the schematic's; the others name
// theirs in a column of their own, which the copied text carries too.
TEST(PairParts, PreferredFileRanksByNewValuesWithinTheBound) {
    PairController controller(lgEnglish, '.');
    controller.setGuiThreadBudget(AnyTime);
    controller.chooseRegulator([&] {
        const auto& choices = controller.regulatorChoices();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].name == "fb-0v8") {
                return int(i);
            }
        }
        return -1;
    }());
    ASSERT_EQ(controller.text(Field::Regulator), "fb-0v8");
    controller.setText(Field::Vout, "3.3");
    ASSERT_TRUE(controller.setParts(3));
    EXPECT_FALSE(controller.fieldShown(Field::MaxError));
    EXPECT_FALSE(controller.ask());
    EXPECT_FALSE(controller.newValuesShown());

    EXPECT_TRUE(controller.partsBinOffered(PartsBinUse::Prefer));
    ASSERT_TRUE(controller.openPartsBin(PartsBinUse::Prefer, Fixture("board.kicad_sch"),
                                        "board.kicad_sch"));
    EXPECT_EQ(controller.partsBinText(), "board.kicad_sch: 3 values, preferred first");
    EXPECT_TRUE(controller.fieldShown(Field::MaxError));
    EXPECT_TRUE(controller.fieldEnabled(Field::Series));
    // The bound is the tolerance until typed.
    EXPECT_EQ(controller.placeholder(Field::MaxError), "1");
    controller.setText(Field::Tolerance, "0.5");
    EXPECT_EQ(controller.placeholder(Field::MaxError), "0.5");
    controller.setText(Field::Tolerance, "");
    controller.setText(Field::MaxError, "1");
    EXPECT_FALSE(controller.ask());
    ASSERT_TRUE(controller.newValuesShown());
    ASSERT_GT(controller.rowCount(), 1U);
    // 3.302 V from the schematic's 10k, 4k7 and 1k alone.
    EXPECT_EQ(controller.cell(0, 2).substr(0, 5), "3.302");
    EXPECT_TRUE(controller.row(0).newValues.empty());
    for (const DecimalValue& part : Resistors(controller.row(0))) {
        const std::string plain = ostrevo::design::FormatPlain(part);
        EXPECT_TRUE(plain == "1000" || plain == "4700" || plain == "10000") << plain;
    }
    EXPECT_EQ(controller.shownColumnCount(), 8U);
    EXPECT_EQ(controller.heading(7), "New values");
    EXPECT_EQ(controller.cell(0, 7), "\u2014");
    std::size_t added = 0;
    for (std::size_t r = 0; r < controller.rowCount(); ++r) {
        added += controller.row(r).newValues.empty() ? 0U : 1U;
    }
    ASSERT_GT(added, 0U);
    const std::size_t last = controller.rowCount() - 1;
    ASSERT_FALSE(controller.row(last).newValues.empty());
    const std::string cell = controller.cell(last, 7);
    EXPECT_EQ(std::count(cell.begin(), cell.end(), ',') + 1,
              std::ptrdiff_t(controller.row(last).newValues.size()));
    // Sorted by them: the rows without new values first ascending, last
    // descending; once the rows have no such column, the engine's rank.
    controller.clickHeading(7);
    EXPECT_EQ(controller.sortColumn(), 7);
    EXPECT_TRUE(controller.row(0).newValues.empty());
    controller.clickHeading(7);
    EXPECT_FALSE(controller.row(0).newValues.empty());
    EXPECT_NE(cell.find("\xCE\xA9"), std::string::npos);
    const std::string copied = controller.copyRowsText();
    EXPECT_EQ(copied.substr(0, copied.find('\n')),
              "R1\tR2\tVout, V\tError\tError, %\tI(R1)\tWorst case, V\tNew values");
    EXPECT_NE(copied.find("\t" + cell + "\n"), std::string::npos);

    // A bound the field refuses stands beside it, and nothing is searched.
    controller.setText(Field::MaxError, "0");
    EXPECT_FALSE(controller.ask());
    EXPECT_NE(controller.sentence(Field::MaxError), "");
    EXPECT_EQ(controller.rowCount(), 0U);

    // Cleared, the bound goes with the file and is not read.
    controller.dropPartsBin();
    EXPECT_FALSE(controller.fieldShown(Field::MaxError));
    EXPECT_FALSE(controller.ask());
    EXPECT_FALSE(controller.newValuesShown());
    EXPECT_EQ(controller.shownColumnCount(), 7U);
    EXPECT_EQ(controller.sortColumn(), -1);
    EXPECT_GT(controller.rowCount(), 0U);
}

// The picture's legs and the checks: the chosen row's, a doubled leg as its
// two resistors; the pair typed as two single ones.
TEST(PairParts, PictureDrawsTheChosenRowsLegs) {
    PairController controller = FixedR1(4);
    const std::size_t doubled = FirstDoubled(controller);
    ASSERT_LT(doubled, controller.rowCount());
    const std::array<std::size_t, 1> chosen = {doubled};
    controller.chooseRows(chosen, doubled);
    const PairRow& row = controller.row(doubled);
    auto legs = controller.pictureLegs();
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->r1.kind, LegKind::Single);
    EXPECT_EQ(legs->r1.values, (std::vector<std::string>{"240 \xCE\xA9"}));
    EXPECT_EQ(legs->r2.kind, row.r2Leg.kind);
    ASSERT_EQ(legs->r2.values.size(), 2U);
    EXPECT_EQ(legs->r2.values[0] + (row.r2Leg.kind == LegKind::Series ? " + " : " \u2225 ") +
                  legs->r2.values[1],
              controller.cell(doubled, 1).substr(0, controller.cell(doubled, 1).find(" = ")));
    // The operating point checks the row's legs resistor by resistor.
    EXPECT_EQ(controller.pictureValues()->r2,
              controller.cell(doubled, 1).substr(0, controller.cell(doubled, 1).find(" = ")));
    controller.setText(Field::Vin, "12");
    const auto point = controller.pointReading();
    ASSERT_TRUE(point.query);
    EXPECT_EQ(point.query->r2Leg.kind, row.r2Leg.kind);
    EXPECT_EQ(ostrevo::Compare(point.query->r2Leg.second, row.r2Leg.second), 0);
    EXPECT_TRUE(controller.verdicts());
    EXPECT_EQ(controller.sentence(Field::R2), "");

    // A pair typed is drawn as typed.
    controller.setText(Field::R2, "750");
    legs = controller.pictureLegs();
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->r2.kind, LegKind::Single);
    EXPECT_EQ(legs->r2.values, (std::vector<std::string>{"750 \xCE\xA9"}));
    EXPECT_EQ(controller.sentence(Field::R2), "");
    EXPECT_TRUE(controller.verdicts());
}

// The boards of a doubled row are drawn resistor by resistor, and a row
// that differs only in a leg's second resistor is drawn again.
TEST(PairParts, StatisticsDrawTheDoubledRowsLegs) {
    PairController controller = FixedR1(3);
    std::vector<std::size_t> doubled;
    for (std::size_t r = 0; r < controller.rowCount(); ++r) {
        if (Doubled(controller.row(r))) {
            doubled.push_back(r);
        }
    }
    ASSERT_GE(doubled.size(), 1U);
    controller.setGuiThreadBudget(std::chrono::nanoseconds(0));
    const std::array<std::size_t, 1> chosen = {doubled[0]};
    controller.chooseRows(chosen, doubled[0]);
    auto question = controller.askStatistics();
    ASSERT_TRUE(question);
    const PairRow& row = controller.row(doubled[0]);
    EXPECT_EQ(question->query.r2Leg.kind, row.r2Leg.kind);
    EXPECT_EQ(ostrevo::Compare(question->query.r2Leg.second, row.r2Leg.second), 0);
    ASSERT_TRUE(controller.takeStatistics(AnswerStatisticsQuestion(*question)));
    const std::string status = controller.statisticsStatus();
    EXPECT_NE(status.find(row.r2Leg.kind == LegKind::Series ? " + " : " \u2225 "),
              std::string::npos)
        << status;
    EXPECT_FALSE(controller.askStatistics()); // nothing changed
}

// What every face draws over its circuit: nothing cleared for single legs,
// one room cleared and a doubled leg's strokes inside it otherwise, its two
// values one below the other.
TEST(CircuitLegs, DoubledLegsReplaceThePicturesResistorWithinItsRoom) {
    using ostrevo::design::CircuitLegsDrawing;
    using ostrevo::design::DrawCircuitLegs;
    using ostrevo::design::PictureLeg;
    using ostrevo::design::PictureLegs;
    const CircuitLegsDrawing singles =
        DrawCircuitLegs(PictureLegs{{LegKind::Single, {"240 Ω"}}, {LegKind::Single, {"750 Ω"}}});
    EXPECT_TRUE(singles.cleared.empty());
    EXPECT_TRUE(singles.strokes.empty());
    ASSERT_EQ(singles.texts.size(), 2U);
    EXPECT_EQ(singles.texts[0].room.y, ostrevo::design::CircuitR1Room.y);
    EXPECT_EQ(singles.texts[1].room.y, ostrevo::design::CircuitR2Room.y);

    for (const LegKind r1 : {LegKind::Series, LegKind::Parallel}) {
        for (const LegKind r2 : {LegKind::Single, LegKind::Series, LegKind::Parallel}) {
            SCOPED_TRACE(testing::Message() << int(r1) << ' ' << int(r2));
            PictureLegs legs{{r1, {"a", "b"}}, {r2, {"c"}}};
            if (r2 != LegKind::Single) {
                legs.r2.values.push_back("d");
            }
            const CircuitLegsDrawing drawing = DrawCircuitLegs(legs);
            ASSERT_EQ(drawing.cleared.size(), r2 == LegKind::Single ? 1U : 2U);
            // Each stroke stays inside a cleared room, but for the ends of
            // the wire it joins, on the room's edge.
            for (const auto& stroke : drawing.strokes) {
                ASSERT_GE(stroke.size(), 2U);
                bool inside = false;
                for (const auto& room : drawing.cleared) {
                    inside = inside || std::all_of(stroke.begin(), stroke.end(), [&](auto p) {
                                 return p.x > room.x && p.x < room.x + room.width &&
                                        p.y >= room.y - 1 && p.y <= room.y + room.height + 1;
                             });
                }
                EXPECT_TRUE(inside);
            }
            // The rooms of the values neither overlap nor reach the leg.
            ASSERT_EQ(drawing.texts.size(), r2 == LegKind::Single ? 3U : 4U);
            for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
                const auto& a = drawing.texts[i].room;
                EXPECT_LE(a.x + a.width, drawing.cleared[0].x);
                for (std::size_t j = i + 1; j < drawing.texts.size(); ++j) {
                    const auto& b = drawing.texts[j].room;
                    EXPECT_TRUE(a.y + a.height <= b.y || b.y + b.height <= a.y) << i << j;
                }
            }
            EXPECT_EQ(drawing.texts[1].text, "b");
        }
    }
}

} // namespace

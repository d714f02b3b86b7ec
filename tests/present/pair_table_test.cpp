#include "present/pair_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrevo::design {
namespace {

constexpr DecimalValue D(std::int64_t significand, int exponent = 0) {
    return {significand, exponent};
}

PairRow Row(DecimalValue r1, DecimalValue r2, double vout, double errorV, double errorPercent,
            double currentR1, double lowest, double highest) {
    PairRow row;
    row.r1 = r1;
    row.r2 = r2;
    row.vout = vout;
    row.errorV = errorV;
    row.errorPercent = errorPercent;
    row.currentR1 = currentR1;
    row.lowest.vout = lowest;
    row.highest.vout = highest;
    return row;
}

// Six rows in the engine's rank, with a tie at the low end and one at the
// high end of every column, so that neither direction may reverse the
// other's ties. R1 ties 300 Ω written two ways. The worst case ties on its
// lowest output at both ends with different highest outputs: sorting by
// the lowest alone puts rows 1 and 3, and 0 and 2, the other way round.
const std::vector<PairRow>& TiedRows() {
    static const std::vector<PairRow> rows = {
        Row(D(3, 2), D(1, 3), 5.0, -0.01, 0.5, 0.005, 4.9, 5.1),
        Row(D(100), D(3, 3), 5.2, 0.02, -0.2, 0.005, 4.8, 5.2),
        Row(D(300), D(2, 3), 5.0, 0.02, 0.5, 0.01, 4.9, 5.2),
        Row(D(100), D(3000), 5.1, -0.01, 0.1, 0.0125, 4.8, 5.1),
        Row(D(200), D(1000), 5.2, 0.0, -0.2, 0.0125, 4.85, 5.0),
        Row(D(1, 2), D(2000), 5.1, 0.02, -0.2, 0.01, 4.9, 5.1),
    };
    return rows;
}

struct OrderCase {
    PairColumn column;
    std::vector<std::size_t> ascending;
    std::vector<std::size_t> descending;
};

TEST(PairRowOrder, BreaksTiesByRankAtBothEndsOfEveryColumn) {
    const OrderCase cases[] = {
        {PairColumn::R1, {1, 3, 5, 4, 0, 2}, {0, 2, 4, 1, 3, 5}},
        {PairColumn::R2, {0, 4, 2, 5, 1, 3}, {1, 3, 2, 5, 0, 4}},
        {PairColumn::Vout, {0, 2, 3, 5, 1, 4}, {1, 4, 3, 5, 0, 2}},
        {PairColumn::Error, {0, 3, 4, 1, 2, 5}, {1, 2, 5, 4, 0, 3}},
        {PairColumn::ErrorPercent, {1, 4, 5, 3, 0, 2}, {0, 2, 3, 1, 4, 5}},
        {PairColumn::CurrentR1, {0, 1, 2, 5, 3, 4}, {3, 4, 2, 5, 0, 1}},
        {PairColumn::WorstCase, {3, 1, 4, 0, 5, 2}, {2, 0, 5, 4, 1, 3}},
    };
    ASSERT_EQ(std::size(cases), PairColumns.size());
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(PairHeading(c.column, lgEnglish));
        EXPECT_EQ(PairRowOrder(TiedRows(), c.column, false), c.ascending);
        EXPECT_EQ(PairRowOrder(TiedRows(), c.column, true), c.descending);
    }
}

// The new values a row adds: "—" for none, the values in the language's
// notation, and with a decimal comma a semicolon between them, so that
// "4,7 кОм" stays one value. Sorted by how many, then value by value.
TEST(PairTable, NewValuesColumnOnlyWithPreferredValues) {
    PairDesign design;
    EXPECT_EQ(PairColumnsOf(design).size(), PairColumns.size());
    design.preferring = true;
    ASSERT_EQ(PairColumnsOf(design).back(), PairColumn::NewValues);
    EXPECT_EQ(PairHeading(PairColumn::NewValues, lgEnglish), "New values");
    EXPECT_EQ(PairHeading(PairColumn::NewValues, lgRussian), "Новые номиналы");

    std::vector<PairRow> rows(3, TiedRows()[0]);
    rows[0].newValues = {D(47, 2), D(1, 4)};
    rows[2].newValues = {D(33, 2)};
    EXPECT_EQ(PairCell(rows[0], PairColumn::NewValues, lgEnglish, '.'), "4.7 kΩ, 10 kΩ");
    EXPECT_EQ(PairCell(rows[0], PairColumn::NewValues, lgRussian, ','), "4,7 кОм; 10 кОм");
    EXPECT_EQ(PairCell(rows[1], PairColumn::NewValues, lgEnglish, '.'), "—");
    EXPECT_EQ(PairRowOrder(rows, PairColumn::NewValues, false),
              (std::vector<std::size_t>{1, 2, 0}));
    // The copy of a design with new values carries their column.
    const std::vector<PairColumn> columns = PairColumnsOf(design);
    const PairRow* copied[] = {&rows[0]};
    const std::string text = PairTableText(copied, columns, lgEnglish, '.');
    EXPECT_TRUE(text.starts_with("R1\tR2\t")) << text;
    EXPECT_TRUE(text.ends_with("\tNew values\n300 Ω\t1 kΩ\t5.0000\t-10.000 mV\t+0.500\t5.00 mA\t"
                               "4.9000 .. 5.1000\t4.7 kΩ, 10 kΩ\n"))
        << text;
}

TEST(PairRowOrder, NoRowsNoOrder) {
    EXPECT_TRUE(PairRowOrder({}, PairColumn::WorstCase, true).empty());
}

} // namespace
} // namespace ostrevo::design

/*
 * Checks the text and verdicts of the table made from an evaluated operating point. The tests
 * start from one overheated query, change it where needed, and pass it through
 * EvaluateOperatingPoint and OperatingPointTable, or through OperatingPointRefusal when the input
 * itself is in question. Rows are looked up by CheckRow and notes by substring, so neither the
 * order of rows nor the full wording of a note is fixed here.
 */
#include "present/verdict_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrevo::design {
namespace {

constexpr DecimalValue D(std::int64_t significand, int exponent = 0) {
    return {significand, exponent};
}

// adj-1v25, 240 Ω over 720 Ω, 12 V in, 1 A out: far too hot in a TO-220.
OperatingPointQuery HotQuery() {
    OperatingPointQuery q;
    // The lookup comes first because ApplyRegulator dereferences its result. The model also stays
    // in the query, where the refusal cases test the package against it.
    q.model = FindRegulator("adj-1v25", {});
    EXPECT_TRUE(q.model);
    ApplyRegulator(*q.model, {}, DefaultDividerRatio, q.regulator);
    q.r1 = D(240);
    q.r2 = D(720);
    // Equal ends for input and load leave the spread between typical and worst to the resistors
    // and the regulator.
    q.vin = {D(12), D(12)};
    q.load = {D(1), D(1)};
    q.package = "TO-220";
    return q;
}

VerdictTable Table(const OperatingPointQuery& q, TLanguage language, char separator,
                   InputNames names = InputNames::Options) {
    auto outcome = EvaluateOperatingPoint(q);
    // EXPECT only records a failure, as ASSERT needs a function returning void. If the outcome
    // holds something else, std::get throws std::bad_variant_access and the test ends there.
    EXPECT_TRUE(std::holds_alternative<OperatingPoint>(outcome));
    return OperatingPointTable(q, std::get<OperatingPoint>(outcome), language, separator, names);
}

// The reference points into the table's own lines, so the table must outlive it; the tests keep
// theirs in named locals. The row asked for must be present.
const VerdictLine& Line(const VerdictTable& table, CheckRow row) {
    const auto it = std::find_if(table.lines.begin(), table.lines.end(),
                                 [row](const VerdictLine& line) { return line.row == row; });
    EXPECT_NE(it, table.lines.end());
    return *it;
}

bool AnyNoteHas(const VerdictTable& table, std::string_view part) {
    return std::any_of(table.notes.begin(), table.notes.end(), [part](const std::string& note) {
        return note.find(part) != std::string::npos;
    });
}

TEST(VerdictTable, ShowsTheWorstBesideTheTypicalAndWhatWouldDo) {
    const VerdictTable table = Table(HotQuery(), lgEnglish, '.');
    EXPECT_EQ(table.overall, Verdict::Fails);
    ASSERT_EQ(table.lines.size(), 7U);
    const VerdictLine& tj = Line(table, CheckRow::Junction);
    // The divider gives 1.25 * (1 + 720 / 240) = 5 V, so 12 V in at 1 A dissipates about 7 W.
    EXPECT_EQ(tj.typical, "375.0 °C");
    EXPECT_EQ(tj.worst, "390.4 °C");
    EXPECT_EQ(tj.limit, "≤ 125.0 °C");
    EXPECT_EQ(tj.verdict, Verdict::Fails);
    EXPECT_EQ(tj.verdictWord, VerdictWord(Verdict::Fails, lgEnglish));
    EXPECT_EQ(Line(table, CheckRow::Dissipation).worst, "7.31 W");
    // The rows decided by another row's verdict show none of their own.
    EXPECT_TRUE(Line(table, CheckRow::Dissipation).verdictWord.empty());
    EXPECT_TRUE(Line(table, CheckRow::R2Power).verdictWord.empty());
    EXPECT_EQ(Line(table, CheckRow::Headroom).verdict, Verdict::Ok);
    EXPECT_TRUE(AnyNoteHas(table, "13.7 °C/W"));
    // This corner gives the lowest output, hence the largest drop from the fixed 12 V and the most
    // heat: 7.31 W against about 7 W typical.
    EXPECT_TRUE(AnyNoteHas(table, "R1 +1 %, R2 −1 %, Vref min, Iadj min"));
    EXPECT_NE(table.heading.find("adj-1v25"), std::string::npos);
}

TEST(VerdictTable, TakesTheLanguageAndSeparatorItIsGiven) {
    const VerdictTable table = Table(HotQuery(), lgRussian, ',');
    // The separator is an argument of its own, so the comma must reach the numbers in the rows
    // and, below, those in the notes.
    EXPECT_EQ(Line(table, CheckRow::Junction).worst, "390,4 °C");
    EXPECT_EQ(Line(table, CheckRow::Junction).verdictWord, VerdictWord(Verdict::Fails, lgRussian));
    EXPECT_NE(table.headings, Table(HotQuery(), lgEnglish, '.').headings);
    EXPECT_TRUE(AnyNoteHas(table, "13,7"));
}

TEST(VerdictTable, WithoutAThermalPathTheJunctionIsNotChecked) {
    OperatingPointQuery q = HotQuery();
    // HotQuery sets no thetaJA, so dropping the package leaves nothing to compute a junction
    // temperature from.
    q.package.reset();
    const VerdictTable table = Table(q, lgEnglish, '.');
    const VerdictLine& tj = Line(table, CheckRow::Junction);
    EXPECT_EQ(tj.verdict, Verdict::NotChecked);
    EXPECT_EQ(tj.worst, "-");
    EXPECT_EQ(tj.verdictWord, VerdictWord(Verdict::NotChecked, lgEnglish));
    EXPECT_TRUE(AnyNoteHas(table, Text(tkNoThermalPathNote, lgEnglish)));
    EXPECT_FALSE(AnyNoteHas(table, "°C/W"));

    // The windows and the page have fields, not options: their note names
    // what to fill in, in either language, and no "--" option.
    for (const TLanguage language : {lgRussian, lgEnglish}) {
        const VerdictTable fields = Table(q, language, '.', InputNames::Fields);
        EXPECT_TRUE(AnyNoteHas(fields, Text(tkNoThermalPathFieldsNote, language)));
        EXPECT_FALSE(AnyNoteHas(fields, "--"));
        EXPECT_TRUE(AnyNoteHas(fields, "θJA"));
    }
}

TEST(VerdictTable, RefusesThermalOptionsItCannotUse) {
    struct Case {
        const char* name;
        void (*change)(OperatingPointQuery&);
        bool refused;
        // An empty text is found in any string, so a case with "" checks just that there is a
        // refusal.
        std::string_view mentions;
    };
    const Case cases[] = {
        {"a package of the model", [](OperatingPointQuery&) {}, false, ""},
        {"a package the model has not", [](OperatingPointQuery& q) { q.package = "TO-3"; }, true,
         "TO-220, DPAK, SOT-223"},
        {"a package without a model",
         [](OperatingPointQuery& q) {
             q.model.reset();
             q.package = "TO-3";
         },
         true, "'TO-3'"},
        {"two thermal paths", [](OperatingPointQuery& q) { q.thetaJA = D(40); }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperatingPointQuery q = HotQuery();
        c.change(q);
        const std::optional<std::string> refusal = OperatingPointRefusal(q, lgEnglish);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_NE(refusal->find(c.mentions), std::string::npos) << *refusal;
        }
    }
}

} // namespace
} // namespace ostrevo::design

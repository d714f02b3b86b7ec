// `ostrevo-calc pair --prefer FILE` through the real binary: the values on
// the board first within --max-error, each row's new values in the table,
// the csv and the json, and the refusals before any search.
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

ProcessResult Calc(const std::vector<std::string>& args) {
    return RunProcess(OSTREVO_CALC_PATH, args);
}

std::string Fixture(const std::string& name) {
    return std::string(OSTREVO_PARTS_BINS) + "/" + name;
}

// Built on getline, so an empty cell in the middle is kept but an empty one at the very end is
// dropped: "a,,b" gives three cells, "a,b," gives two, and an empty text none. The csv test below
// relies on this twice, for the final newline and for an empty last column.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> cells;
    std::istringstream in(text);
    for (std::string cell; std::getline(in, cell, separator);) {
        cells.push_back(cell);
    }
    return cells;
}

// The schematic holds 10k (twice), 4k7 and 1k, besides a capacitor, a
// resistor not fitted and one left off the BOM. Within 1 % the dividers of
// those three values come first, though 2k2 + 1k or 1k6 + 1k6 would be
// closer; then the rest by their new values.
TEST(PreferCli, TheBoardsValuesComeFirstWithinTheBound) {
    // Vout follows from the formula in the heading. With R1 = 10 kΩ and R2 = 4.7 kΩ ∥ 10 kΩ =
    // 3.197 kΩ, 0.8 × (1 + 10/3.197) is 3.3021 V, and 10 nA × 10 kΩ adds 0.1 mV, which gives the
    // 3.3022 V of the first row. That row is 0.068 % off and still stands above the 0.003 % rows,
    // because they bring in one new value and it brings none.
    const ProcessResult r =
        Calc({"--language", "en", "pair", "3.3", "--regulator", "fb-0v8", "--prefer",
              Fixture("board.kicad_sch"), "--parts", "3", "--max-error", "1%", "--count", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole output is compared, so column widths, the sign of each error and the dash for "no
    // new values" are fixed here too. The 62 kΩ row uses 10 kΩ twice in R2 and still counts one
    // new value.
    EXPECT_EQ(
        r.out,
        "Regulator fb-0v8 (feedback-pin regulator): R1 from OUT to FB, R2 from FB to ground, "
        "Vout = Vref × (1 + R1/R2) + Ifb × R1\n"
        "Series E24, Vref 800 mV, Ifb 10 nA, tolerance 1 %: pairs for Vout 3.3 V\n"
        "Worst case over R1 and R2 ±1 %, Vref 792 mV to 808 mV, Ifb 0 A to 100 nA; current "
        "through R2 at least 10 µA\n"
        "Values on the board: 3; dividers within 1 % first, fewest new values first\n"
        "                      R1                         R2  Vout, V        Error  Error, %      "
        "I(R1)     Worst case, V  New values\n"
        "                   10 kΩ  4.7 kΩ ∥ 10 kΩ = 3.197 kΩ   3.3022    +2.228 mV    +0.068  "
        "250.22 µA  3.2201 .. 3.3872           —\n"
        "10 kΩ + 4.7 kΩ = 14.7 kΩ                     4.7 kΩ   3.3023    +2.275 mV    +0.069  "
        "170.22 µA  3.2201 .. 3.3877           —\n"
        "                   10 kΩ     2.2 kΩ + 1 kΩ = 3.2 kΩ   3.3001  +100.000 µV    +0.003  "
        "250.01 µA  3.2180 .. 3.3850      2.2 kΩ\n"
        "                   10 kΩ   1.6 kΩ + 1.6 kΩ = 3.2 kΩ   3.3001  +100.000 µV    +0.003  "
        "250.01 µA  3.2180 .. 3.3850      1.6 kΩ\n"
        "                   62 kΩ      10 kΩ + 10 kΩ = 20 kΩ   3.2806   -19.380 mV    -0.587   "
        "40.01 µA  3.1986 .. 3.3697       62 kΩ\n");
}

// The csv and the json carry each row's new values, which are the parts of
// its legs that the file does not hold, each once; within 0.005 % the rows
// go by their number, and those beyond the bound follow by their error alone.
TEST(PreferCli, CsvAndJsonCarryTheNewValues) {
    const std::string board = Fixture("board.kicad_sch");
    // The bound is in percent with or without the sign: 0.005 here means 0.005 %, as 1% means 1 %
    // in the test above. It is this tight so that 40 rows run past it and both orderings can be
    // checked in one answer.
    const ProcessResult csv =
        Calc({"pair", "3.3", "--regulator", "fb-0v8", "--prefer", board, "--parts", "3",
              "--max-error", "0.005", "--count", "40", "--format", "csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::vector<std::string> lines = Split(csv.out, '\n');
    // One heading and 40 rows. The newline that ends the output adds no empty line, as Split drops
    // it.
    ASSERT_EQ(lines.size(), 41U);
    EXPECT_TRUE(lines[0].ends_with(",r2_parts,r2_exact,new_values")) << lines[0];
    // Written as plain ohms, the way the csv writes parts, so that cells can be compared as text.
    // The board's two 10k resistors make one entry.
    const std::set<std::string> board_values = {"1000", "4700", "10000"};
    // The state carried from row to row: the count of new values in the last row within the bound,
    // whether a row beyond it has been seen, and the error of the last such row.
    std::size_t lastFresh = 0;
    bool beyond = false;
    double lastError = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = Split(lines[i], ',');
        // Fourteen cells reach as far as r2_exact. The fifteenth, new_values, is empty when the
        // board holds every part, and Split then leaves it out, so requiring 15 would fail on just
        // the rows that rank first.
        ASSERT_GE(cells.size(), 14U) << lines[i];
        // Worked out again from the parts of both legs, independently of the column under test. A
        // set keeps a part used twice, such as 1.6 kΩ + 1.6 kΩ, as one new value.
        std::set<std::string> fresh;
        for (const std::size_t column : {9U, 12U}) { // r1_parts, r2_parts
            for (const std::string& part : Split(cells[column], ';')) {
                if (!board_values.contains(part)) {
                    fresh.insert(part);
                }
            }
        }
        const std::vector<std::string> listed =
            cells.size() > 14 ? Split(cells[14], ';') : std::vector<std::string>{};
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), fresh) << lines[i];
        // Column 4 is the error in percent, with a sign that the ranking ignores.
        const double error = std::abs(std::stod(cells[4]));
        if (error > 0.005) {
            // The first row beyond the bound has nothing to be compared with; from then on the
            // error may only stay or grow, whatever the number of new values.
            EXPECT_TRUE(!beyond || error >= lastError) << lines[i];
            beyond = true;
            lastError = error;
        } else {
            // Once a row has passed the bound, none within it may follow, and inside the bound the
            // count of new values may not fall.
            EXPECT_FALSE(beyond) << lines[i];
            EXPECT_GE(fresh.size(), lastFresh) << lines[i];
            lastFresh = fresh.size();
        }
    }
    // Without a row beyond the bound, the check on the second ordering would have passed without
    // ever running.
    EXPECT_TRUE(beyond);

    // The pair is R1 = 75 kΩ and R2 = 24 kΩ: 0.8 × (1 + 75/24) + 10 nA × 75 kΩ = 3.30075 V.
    // Neither value is on the board, and the list gives the smaller first, not R1 first. The
    // closing brace in the expected text makes new_values the last key of the pair.
    const ProcessResult json = Calc({"pair", "3.3", "--regulator", "fb-0v8", "--prefer", board,
                                     "--count", "1", "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"new_values\": [24000, 75000]}"), std::string::npos) << json.out;
}

// A file with values to prefer may stand beside a stock: every resistor
// comes from the stock, and one new value within 2 % ranks before the exact
// dividers, which need two.
TEST(PreferCli, PreferredValuesRankAStock) {
    // No regulator is named, so the reference of 1.25 V lies across R1 and Vout = 1.25 × (1 +
    // R2/R1). 330 Ω with 1 kΩ gives 5.0379 V for one new value; 220 Ω with 660 Ω gives exactly 5 V
    // but needs 220 Ω and 330 Ω, so it comes later.
    const ProcessResult r = Calc({"--language", "en", "pair", "5", "--stock", Fixture("stock.txt"),
                                  "--prefer", Fixture("board.kicad_sch"), "--parts", "3",
                                  "--r1-range", "100..10k", "--max-error", "2", "--count", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "Series from the stock file (10 values), Vref 1.25 V, Iadj 0 A, tolerance 1 %: pairs "
        "for Vout 5 V\n"
        "Worst case over R1 and R2 ±1 %, Vref 1.25 V, Iadj 0 A\n"
        "Values on the board: 3; dividers within 2 % first, fewest new values first\n"
        "                   R1                     R2  Vout, V       Error  Error, %     I(R1)     "
        "Worst case, V    New values\n"
        "                330 Ω                   1 kΩ   5.0379  +37.879 mV    +0.758   3.79 mA  "
        "4.9629 .. 5.1144         330 Ω\n"
        "680 Ω ∥ 680 Ω = 340 Ω                   1 kΩ   4.9265  -73.529 mV    -1.471   3.68 mA  "
        "4.8537 .. 5.0007         680 Ω\n"
        "                680 Ω     1 kΩ + 1 kΩ = 2 kΩ   4.9265  -73.529 mV    -1.471   1.84 mA  "
        "4.8537 .. 5.0007         680 Ω\n"
        "220 Ω ∥ 220 Ω = 110 Ω                  330 Ω   5.0000           0         0  11.36 mA  "
        "4.9257 .. 5.0758  220 Ω, 330 Ω\n"
        "                220 Ω  330 Ω + 330 Ω = 660 Ω   5.0000           0         0   5.68 mA  "
        "4.9257 .. 5.0758  220 Ω, 330 Ω\n");
}

// Each refusal must leave stdout empty and exit with 2, with the bound quoted as it was typed,
// percent sign included.
TEST(PreferCli, RefusesABadBoundAndAnEmptyFileBeforeAnySearch) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    const std::string board = Fixture("board.kicad_sch");
    const std::string empty = testing::TempDir() + "ostrevo-empty-prefer.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program opens the file. Its first line is a comment and its second is not a resistance,
    // which leaves no value at all.
    std::ofstream(empty, std::ios::binary) << "# nothing yet\nabc\n";
    const Case cases[] = {
        {{"--max-error", "0"}, 2, "ostrevo-calc: --max-error: '0' must be above zero\n"},
        {{"--max-error", "-1%"}, 2, "ostrevo-calc: --max-error: '-1%' must be above zero\n"},
        {{"--max-error", "1 percent"},
         2,
         "ostrevo-calc: --max-error: '1 percent' is not a number such as 5, 3.3, 4.7k, 4k7, "
         "0R47 or 50u\n"},
        {{"--max-error", "100.5%"},
         2,
         "ostrevo-calc: --max-error: '100.5%' is above the limit of 100 %\n"},
        {{"--max-error", "0.0005"},
         2,
         "ostrevo-calc: --max-error: '0.0005' is finer than 0.001 %, the step of the exact "
         "search\n"},
    };
    for (const Case& c : cases) {
        // The part every case shares; the case adds only its bound, and args[1], the bound itself,
        // labels a failure.
        std::vector<std::string> args = {"--language", "en", "pair", "5", "--prefer", board};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = Calc(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        EXPECT_EQ(r.err, c.err);
    }
    const ProcessResult alone = Calc({"--language", "en", "pair", "5", "--max-error", "1"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_EQ(alone.err, "ostrevo-calc: --max-error applies only with --prefer\n");
    const ProcessResult nothing = Calc({"--language", "en", "pair", "5", "--prefer", empty});
    EXPECT_EQ(nothing.exitCode, 2);
    EXPECT_EQ(nothing.out, "");
    // Two messages: the bad line is reported with its line and column and left out, and only then
    // does the lack of any value end the run. The comment line is passed over silently.
    EXPECT_EQ(nothing.err,
              "ostrevo-calc: " + empty + ":2:1: 'abc' is not a resistance; left out\n" +
                  "ostrevo-calc: " + empty +
                  ": not one value could be read as a resistance; nothing to search\n");
}

} // namespace

// `ostrevo-calc yield` and `pair --spec` through the real binary: the figures
// a designer reads, the csv a script reads, the refusals and their status.
#include "tests/cli/expect_in_order.h"
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ostrevo::test::ExpectInOrder;
using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

// The language and separator go in front of the command. The vector is taken by value, so the
// insertion does not touch the caller's list. A caller may still name --decimal-separator again:
// the Russian test does, and its comma wins over the point set here.
ProcessResult Calc(std::vector<std::string> args, const char* language = "en") {
    args.insert(args.begin(), {"--language", language, "--decimal-separator", "."});
    return RunProcess(OSTREVO_CALC_PATH, args);
}

// The extra options go at the end, and an option may appear twice: Reference({"--spec", "0%"})
// passes --spec a second time, and the refusal expected for it quotes '0%', so the later value
// counts.
std::vector<std::string> Reference(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"yield",       "--r1",     "240",    "--r2",      "715",
                                     "--regulator", "adj-1v25", "--spec", "4.75..5.25"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The csv's one line of figures by its heading's keys.
std::map<std::string, std::string> CsvFigures(const std::string& csv) {
    std::istringstream in(csv);
    std::string heading;
    std::string line;
    // Just the heading and the first line after it are read. For a csv of several rows, as pair
    // prints, the result is therefore the first row.
    std::getline(in, heading);
    std::getline(in, line);
    std::map<std::string, std::string> figures;
    std::istringstream keys(heading);
    std::istringstream values(line);
    std::string key;
    std::string value;
    // Keys and values are matched by position, so this suits csv whose cells hold no commas of
    // their own.
    while (std::getline(keys, key, ',')) {
        std::getline(values, value, ',');
        figures[key] = value;
    }
    return figures;
}

// A missing key fails the test but does not end it. NAN is then returned because it is neither
// less than, greater than nor near any number, so checks of those kinds on the figure fail too. A
// cell that is not a number makes std::stod throw.
double Figure(const std::map<std::string, std::string>& figures, const std::string& key) {
    const auto it = figures.find(key);
    EXPECT_NE(it, figures.end()) << key;
    return it == figures.end() ? NAN : std::stod(it->second);
}

// The reference pair, every part flat: an independent run of 10^7 boards
// gives 99.20 %; the mean 5.010 V and σ 0.121 V follow from the parts'
// moments, the worst case and the shares by hand (tests/design).
TEST(YieldCommand, ReferencePairReadsAsTheDesignerExpects) {
    const ProcessResult r = Calc(Reference());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Nominal: 1.25 × (1 + 715/240) = 4.97396 V, plus 50 µA × 715 Ω = 0.03575 V, gives 5.0097 V.
    // Nominal and worst case do not depend on the draws and are given in full, while the yield
    // comes from drawn boards and is given as "99." alone.
    ExpectInOrder(r.out, {"adj-1v25; Pair R1 240 Ω, R2 715 Ω; window 4.7500 V .. 5.2500 V; "
                          "1000000 boards, seed 1",
                          "Spread: R1 and R2 uniform ±1 %",
                          "Vref uniform 1.2 V .. 1.3 V",
                          "Iadj flat 0 A .. 100 µA",
                          "Nominal",
                          "5.0097 V",
                          "Worst case",
                          "4.7042 .. 5.3234 V",
                          "Root-sum-squares",
                          "Mean",
                          "Yield",
                          "99.",
                          "(95 %: ",
                          "Cpk",
                          "Shares of the variance",
                          "Vref",
                          "90.7 %",
                          "Temperature",
                          "0 %",
                          "Drift",
                          "0 %"});

    const ProcessResult csv = Calc(Reference({"--format", "csv"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const auto f = CsvFigures(csv.out);
    EXPECT_NEAR(Figure(f, "yield"), 0.9920, 0.001);
    // The interval must hold the independent figure, and the width check below keeps it from doing
    // so by being too wide. For a million boards, 1.96 × √(0.992 × 0.008 / 10^6) is about 0.00017
    // to either side, well within the 0.002 allowed.
    EXPECT_LE(Figure(f, "yield_low"), 0.9920);
    EXPECT_GE(Figure(f, "yield_high"), 0.9920);
    EXPECT_LE(Figure(f, "yield_high") - Figure(f, "yield_low"), 0.002);
    EXPECT_NEAR(Figure(f, "mean"), 5.010, 0.0005);
    EXPECT_NEAR(Figure(f, "sigma"), 0.121, 0.0005);
    EXPECT_NEAR(Figure(f, "worst_low"), 4.704, 0.0005);
    EXPECT_NEAR(Figure(f, "worst_high"), 5.323, 0.0005);
    EXPECT_NEAR(Figure(f, "share_vref"), 0.91, 0.005);
    for (const char* term : {"share_r1", "share_r2", "share_pin_current"}) {
        EXPECT_NEAR(Figure(f, term), 0.03, 0.004) << term;
    }
    // At a yield of 0.992 this is 8000 ppm. A tolerance of 0.001 ppm is 10^-9 in the yield, so the
    // csv has to carry the yield with enough digits.
    EXPECT_NEAR(Figure(f, "ppm_out"), (1 - Figure(f, "yield")) * 1e6, 1e-3);
}

// Byte for byte again with the same seed; another seed's yield lies within
// the first one's interval widened by its own.
TEST(YieldCommand, SeedsReproduceAndAgree) {
    const ProcessResult a = Calc(Reference({"--format", "json", "--seed", "5"}));
    const ProcessResult b = Calc(Reference({"--format", "json", "--seed", "5"}));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // The whole json text is compared, so any figure that changed between the two runs would show.
    EXPECT_EQ(a.out, b.out);
    const auto one = CsvFigures(Calc(Reference({"--format", "csv", "--seed", "5"})).out);
    const auto two = CsvFigures(Calc(Reference({"--format", "csv", "--seed", "6"})).out);
    // Different means show that the seed reaches the draws; if it were ignored, the yields would
    // be equal and the comparison below would prove nothing.
    EXPECT_NE(Figure(one, "mean"), Figure(two, "mean"));
    // Half of the two widths added together is the sum of the two half widths: intervals 0.0004
    // and 0.0006 wide allow the yields to differ by 0.0005.
    const double halves = (Figure(one, "yield_high") - Figure(one, "yield_low") +
                           Figure(two, "yield_high") - Figure(two, "yield_low")) /
                          2;
    EXPECT_LE(std::fabs(Figure(one, "yield") - Figure(two, "yield")), halves);
}

// Normal resistors narrow their share and raise the yield; the temperature
// range and tempco widen the worst case and lower it.
TEST(YieldCommand, DistributionsAndTemperatureMoveTheFigures) {
    const auto flat = CsvFigures(Calc(Reference({"--format", "csv"})).out);
    const auto normal = CsvFigures(Calc(Reference({"--format", "csv", "--r-dist", "normal"})).out);
    // At -40 °C, 65 degrees below 25 °C, 100 ppm/°C adds 0.65 % to the 1 % tolerance of a
    // resistor. The range begins with a minus sign and must still be read as the value of --temp.
    const auto warm =
        CsvFigures(Calc(Reference({"--format", "csv", "--temp", "-40..85", "--tcr", "100"})).out);
    EXPECT_LT(Figure(normal, "share_r1"), Figure(flat, "share_r1"));
    // The comparison is with the upper end of the flat run's interval, not its yield, so that the
    // rise is larger than sampling noise. The warm run is held against the lower end for the same
    // reason.
    EXPECT_GT(Figure(normal, "yield"), Figure(flat, "yield_high"));
    EXPECT_LT(Figure(warm, "worst_low"), Figure(flat, "worst_low"));
    EXPECT_GT(Figure(warm, "worst_high"), Figure(flat, "worst_high"));
    EXPECT_LT(Figure(warm, "yield"), Figure(flat, "yield_low"));
    EXPECT_GT(Figure(warm, "share_temperature"), 0);
}

TEST(YieldCommand, SpeaksRussianWithTheSeparator) {
    // With --vout 5 the window 5% is 4.75 to 5.25 V, and the error of the nominal is 5.009708 - 5
    // = 9.708 mV. Ten thousand boards are enough, as no digits of the yield are checked.
    const ProcessResult r =
        Calc({"--decimal-separator", ",", "yield", "--r1", "240", "--r2", "715", "--regulator",
              "adj-1v25", "--vout", "5", "--spec", "5%", "--samples", "10000"},
             "ru");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ExpectInOrder(r.out,
                  {"Пара R1 240 Ом, R2 715 Ом; окно 4,7500 В .. 5,2500 В", "Номинал", "5,0097 В",
                   "Ошибка номинала", "+9,708 мВ", "Годных", "Доли дисперсии", "Ток вывода"});
}

// The lines of a table after its headings, each split at runs of blanks.
std::vector<std::vector<std::string>> TableRows(const std::string& out, std::size_t headings) {
    std::istringstream in(out);
    std::string line;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; std::getline(in, line); ++i) {
        if (i < headings) {
            continue;
        }
        std::istringstream cells(line);
        // The row is added before its words are read, so a blank line gives an empty row and
        // counts in the size of the result.
        std::vector<std::string>& row = rows.emplace_back();
        // A number and its unit become two words: "240 Ω" fills two cells. Columns are therefore
        // easier to find from the end of the row than from its start.
        for (std::string word; cells >> word;) {
            row.push_back(word);
        }
    }
    return rows;
}

// pair --spec adds the yield and Cpk to each row; the row of 240 Ω and
// 715 Ω gives the yield `yield` gives it, within both intervals.
TEST(PairWindow, AddsYieldAndCpkToEachRow) {
    const ProcessResult r =
        Calc({"pair", "5", "--series", "E96", "--r1", "240", "--regulator", "adj-1v25", "--spec",
              "4.75..5.25", "--count", "3", "--format", "csv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Three rows are asked for, and CsvFigures takes the first, which is the closest pair.
    const auto row = CsvFigures(r.out);
    EXPECT_EQ(row.at("r2"), "715");
    const auto one = CsvFigures(Calc(Reference({"--format", "csv"})).out);
    const double halves = (Figure(one, "yield_high") - Figure(one, "yield_low") +
                           Figure(row, "yield_high") - Figure(row, "yield_low")) /
                          2;
    EXPECT_LE(std::fabs(Figure(one, "yield") - Figure(row, "yield")), halves);
    // By hand the Cpk is about (5.25 - 5.010) / (3 × 0.121) = 0.66.
    EXPECT_GT(Figure(row, "cpk"), 0.6);

    const ProcessResult table = Calc({"pair", "5", "--series", "E96", "--r1", "240", "--regulator",
                                      "adj-1v25", "--spec", "5%", "--count", "2"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    ExpectInOrder(table.out,
                  {"Worst case, V", "Yield, %", "Cpk", "240 Ω", "715 Ω", "99.", "240 Ω", "698 Ω"});
}

// --rank yield: the five of the hundred closest pairs with the highest
// yield, highest first, each with its error, yield and Cpk.
TEST(PairWindow, RankYieldListsTheHighestYieldsFirst) {
    const ProcessResult r =
        Calc({"pair", "5", "--series", "E96", "--r1-range", "100..1k", "--regulator", "adj-1v25",
              "--spec", "2%", "--rank", "yield", "--count", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectInOrder(r.out, {"Error", "Yield, %", "Cpk"});
    // Four lines of headings come before the rows; the size check fails if that number changes or
    // if text follows the table.
    const auto rows = TableRows(r.out, 4);
    ASSERT_EQ(rows.size(), 5u);
    // Above any percentage, so the first row passes the comparison.
    double previous = 101;
    for (const auto& cells : rows) {
        ASSERT_GE(cells.size(), 4u);
        // Cpk is the last word of a row and the yield the one before it. Equal neighbours are
        // allowed, since rounding can print two yields alike.
        const double yield = std::stod(cells[cells.size() - 2]);
        EXPECT_LE(yield, previous);
        previous = yield;
    }
    // The closest pair by error is among the candidates but need not lead.
    const ProcessResult byError =
        Calc({"pair", "5", "--series", "E96", "--r1-range", "100..1k", "--regulator", "adj-1v25",
              "--spec", "2%", "--count", "100", "--format", "csv"});
    ASSERT_EQ(byError.exitCode, 0);
    std::istringstream in(byError.out);
    std::string line;
    std::getline(in, line);
    double best = 0;
    while (std::getline(in, line)) {
        // The nested searches step back over three commas, the -1 moving past the one just found,
        // and start lies after the fourth. In "x,0.9,0.8,1,2" this cuts out 0.9, the fourth cell
        // from the end, which holds the yield.
        const std::size_t cut = line.rfind(',', line.rfind(',', line.rfind(',') - 1) - 1);
        const std::size_t start = line.rfind(',', cut - 1) + 1;
        best = std::max(best, std::stod(line.substr(start, cut - start)));
    }
    // The table prints percent and the csv a fraction, hence the factor of 100; the tolerance
    // leaves room for the table's rounding.
    EXPECT_NEAR(std::stod(rows.front()[rows.front().size() - 2]), best * 100, 0.0005);
}

// --histogram writes the picture or the table its name asks for, beside the
// figures on stdout, and the same boards: its bars add up to them.
TEST(YieldCommand, HistogramFileByItsEnding) {
    // The capitals in ".SVG" check that the case of the ending does not matter.
    for (const std::string ending : {".csv", ".SVG"}) {
        const std::string path = testing::TempDir() + "ostrevo-histogram" + ending;
        // A file left by an earlier run must not pass for this run's output.
        std::remove(path.c_str());
        const ProcessResult r = Calc(Reference({"--samples", "20000", "--histogram", path}));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        ExpectInOrder(r.out, {"Yield", "Cpk"});
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        if (ending == ".csv") {
            std::istringstream lines(text);
            std::string line;
            std::getline(lines, line);
            EXPECT_EQ(line, "low_V,high_V,count");
            unsigned long long total = 0;
            while (std::getline(lines, line)) {
                total += std::stoull(line.substr(line.rfind(',') + 1));
            }
            // The sum matches --samples, so no board may be missing from the bars, not even one at
            // the far ends.
            EXPECT_EQ(total, 20000U);
        } else {
            ExpectInOrder(text, {"<svg", "Yield: ", "Window 4.7500 .. 5.2500 V",
                                 "Worst case 4.7042 .. 5.3234 V", "±3σ", "class=\"bar\"", "Vout, V",
                                 "</svg>"});
        }
        std::remove(path.c_str());
    }
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// The message is searched for within stderr, so a part of the line is enough, such as
// "--vref-range".
struct Refused {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string message; // the line on stderr, after "ostrevo-calc: "
};

class YieldRefusals : public testing::TestWithParam<Refused> {};

TEST_P(YieldRefusals, NameTheArgument) {
    const Refused& c = GetParam();
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    // A refused run prints no figures, so a script cannot take a partial result for a good one.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

// Status 2 stands for a value that cannot be used, 64 for wrong usage such as a missing or unknown
// option, and 74 for a file that cannot be written. Limits are tried just outside, as with
// 10000001 samples or a tempco of 1001. The text for the missing folder stops at the colon,
// leaving the system's reason open.
INSTANTIATE_TEST_SUITE_P(
    Yield, YieldRefusals,
    testing::Values(
        Refused{"ZeroPercent", Reference({"--spec", "0%"}), 2, "--spec: the window '0%' is empty"},
        Refused{"EmptyWindow", Reference({"--spec", "5..5"}), 2,
                "--spec: the window '5..5' is empty"},
        Refused{"UnknownDistribution", Reference({"--r-dist", "gauss"}), 2,
                "--r-dist: unknown distribution 'gauss'; expected uniform, normal:K, binned:P"},
        Refused{"NormalZero", Reference({"--r-dist", "normal:0"}), 2,
                "--r-dist: 'normal:0' lies outside 0 .. 10"},
        Refused{"VrefBinned", Reference({"--vref-dist", "binned:0.5"}), 2,
                "--vref-dist: unknown distribution 'binned:0.5'; expected uniform, normal:K"},
        Refused{"BinnedWiderThanBand", Reference({"--r-dist", "binned:1.5"}), 2,
                "--r-dist: the hole ±1.5 % is not narrower than the tolerance ±1 %"},
        Refused{"TemperatureUpsideDown", Reference({"--temp", "85..-40"}), 2,
                "--temp: the range '85..-40' is upside down, LO above HI"},
        Refused{"NoSamples", Reference({"--samples", "0"}), 2,
                "--samples: expected a whole number from 1 to 10000000, got '0'"},
        Refused{"TooManySamples", Reference({"--samples", "10000001"}), 2,
                "--samples: expected a whole number from 1 to 10000000, got '10000001'"},
        Refused{"WantedOutsideWindow", Reference({"--vout", "5.3"}), 2,
                "--spec: the window 4.7500 V .. 5.2500 V does not hold the wanted Vout 5.3000 V"},
        Refused{"TempcoTooLarge", Reference({"--tcr", "1001"}), 2,
                "--tcr: '1001' lies outside 0 .. 1000"},
        Refused{"VrefRangeReversed", Reference({"--vref-range", "1.3..1.2"}), 2, "--vref-range"},
        Refused{"NotANumber", Reference({"--drift", "lots"}), 2, "--drift: 'lots' is not a number"},
        Refused{"HistogramOfNoKnownKind", Reference({"--histogram", "vout.txt"}), 2,
                "--histogram: 'vout.txt' — expected a file name ending in .csv or .svg"},
        Refused{"HistogramWhereNoFolderIs",
                Reference({"--histogram", "no-such-folder/ostrevo/vout.svg"}), 74,
                "no-such-folder/ostrevo/vout.svg: cannot write the file: "},
        Refused{"NoR2", {"yield", "--r1", "240"}, 64, "yield needs --r1 and --r2"},
        Refused{"UnknownOption", Reference({"--rank", "yield"}), 64, "'--rank'"},
        Refused{"PairWindowMissesVout",
                {"pair", "5", "--regulator", "adj-1v25", "--spec", "5.1..5.2"},
                2,
                "--spec: the window 5.1000 V .. 5.2000 V does not hold the wanted Vout 5.0000 V"},
        Refused{"PairRankWithoutWindow",
                {"pair", "5", "--rank", "yield"},
                64,
                "--rank yield needs --spec"},
        Refused{"PairUnknownRank",
                {"pair", "5", "--rank", "cost", "--spec", "5%"},
                2,
                "--rank: unknown order 'cost'; expected error, yield"}),
    [](const testing::TestParamInfo<Refused>& param) { return param.param.name; });

} // namespace

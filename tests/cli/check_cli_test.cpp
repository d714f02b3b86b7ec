// `ostrevo-calc check` through the real binary: the verdicts a designer
// reads, the exit status a script reads.
#include "tests/cli/expect_in_order.h"
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ostrevo::test::ExpectInOrder;
using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

// Runs the binary with language and separator fixed, so that the expected texts do not depend on
// the machine's locale. The two options go in front because they are global and belong before the
// subcommand; args is taken by value, so the caller's list stays as it was.
ProcessResult Calc(std::vector<std::string> args) {
    args.insert(args.begin(), {"--language", "en", "--decimal-separator", "."});
    return RunProcess(OSTREVO_CALC_PATH, args);
}

// The common pair with more options appended. Its typical output is 1.25 V × (1 + 720 / 240) = 5
// V, plus 36 mV from an adjust-pin current of 50 µA through R2. That 5.036 V is why an input of
// 7.5 V leaves a headroom of 2.464 V below.
std::vector<std::string> Pair240(std::vector<std::string> more) {
    std::vector<std::string> args = {"check", "--r1",        "240",     "--r2",
                                     "720",   "--regulator", "adj-1v25"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

struct CheckCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    // A trailing "\n" in an entry ties the verdict to the end of its line, so "ok" or "fails"
    // cannot match in the middle of other text.
    std::vector<std::string> expected; // in the output, in this order
};

class CheckExamples : public testing::TestWithParam<CheckCase> {};

// A failed check is still a complete answer: status 3 comes with the full report on stdout and an
// empty stderr, just as status 0 does.
TEST_P(CheckExamples, GiveTheVerdictAndTheFiguresBehindIt) {
    const CheckCase& c = GetParam();
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err, "");
    ExpectInOrder(r.out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Check, CheckExamples,
    testing::Values(
        // TO-220 in still air, 12 V in, 1 A out: 7.00 W typical, 7.31 W at
        // the lowest output; Tj 375 / 390 °C against 125 °C.
        CheckCase{"Thermal",
                  Pair240({"--vin", "12", "--load", "1", "--package", "TO-220"}),
                  3,
                  {"Dissipation Pd", "7.00 W", "7.31 W", "Junction Tj", "375.0 °C", "390.4 °C",
                   "≤ 125.0 °C", "fails",
                   "Junction Tj: worst corner R1 +1 %, R2 −1 %, Vref min, Iadj min",
                   "needs θ ≤ 13.7 °C/W", "protection diode from ADJ to OUT"}},
        CheckCase{"HeadroomFails",
                  Pair240({"--vin", "7.5", "--load", "1"}),
                  3,
                  {"Headroom Vin − Vout", "2.464 V", "2.148 V", "≥ 2.500 V", "fails\n"}},
        CheckCase{"HeadroomPasses",
                  Pair240({"--vin", "9", "--load", "1"}),
                  0,
                  {"Headroom Vin − Vout", "3.964 V", "3.648 V", "≥ 2.500 V", "ok\n"}},
        CheckCase{"Capacitor",
                  Pair240({"--vin", "9", "--load", "1", "--ripple-hz", "100"}),
                  0,
                  {"Adjust-pin capacitor", "≥ 6.63 µF", "≥ 6.70 µF", "ok\n"}},
        CheckCase{"MinimumLoad1k2",
                  {"check", "--r1", "1k2", "--r2", "3k6", "--regulator", "adj-1v25", "--vin", "20",
                   "--load", "0"},
                  3,
                  {"Minimum load", "1.04 mA", "990.10 µA", "≥ 10.00 mA", "fails\n",
                   "an R1 of at most 118.8 Ω would do"}},
        CheckCase{"MinimumLoad120",
                  {"check", "--r1", "120", "--r2", "360", "--regulator", "adj-1v25", "--vin", "9",
                   "--load", "0", "--format", "csv"},
                  3,
                  {"minimum_load,fails,0.010416666666666666,0.009900990099009901,0.01\n"}},
        CheckCase{"MinimumLoad118",
                  {"check", "--r1", "118", "--r2", "360", "--regulator", "adj-1v25", "--vin", "9",
                   "--load", "0", "--format", "csv"},
                  0,
                  {"minimum_load,ok,"}},
        // json: every figure in SI units, the model used, the corners.
        CheckCase{"Json",
                  Pair240({"--vin", "12", "--load", "1", "--theta-jc", "3", "--heatsink", "5",
                           "--format", "json"}),
                  0,
                  {"{\"r1\": 240, \"r2\": 720, \"regulator\": {\"name\": \"adj-1v25\"",
                   "\"verdict\": \"ok\"", "\"thermal\": {\"verdict\": \"ok\"", "\"theta\": 8,",
                   "\"corner\": {\"vin\": \"typical\", \"load\": \"typical\", \"r1\": \"high\", "
                   "\"r2\": \"low\", \"vref\": \"low\", \"iadj\": \"low\"}",
                   "\"adjust_capacitor\": {\"verdict\": \"ok\", \"ripple_hz\": 100"}},
        // A negative regulator's input typed negative is its magnitude.
        CheckCase{"Negative",
                  {"check", "--r1", "120", "--r2", "1k02", "--regulator", "neg-1v25", "--vin",
                   "-16", "--load", "0.5", "--format", "csv"},
                  0,
                  {"headroom,ok,"}}));

// With 375 Ω as R2 the output is 5 V and the headroom 7 V, well clear of its limit, so only the
// minimum load sits on its edge and decides the status.
TEST(CheckCli, ExactlyAtTheLimitPassesAndSaysSo) {
    // 1.25 V over 125 Ω is 10 mA, the model's minimum load, with no spread.
    const ProcessResult r = Calc({"check", "--r1", "125", "--r2", "375", "--regulator", "adj-1v25",
                                  "--vref-range", "1.25..1.25", "--iadj-range", "0..0", "--iadj",
                                  "0", "--tolerance", "0", "--vin", "12"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Minimum load: exactly at the limit, which passes"), std::string::npos)
        << r.out;
}

TEST(CheckCli, RefusesWhatItCannotCheck) {
    struct Case {
        std::vector<std::string> args;
        // 64 stands for a wrong set of options, one missing or in conflict; 2 for a value that
        // cannot be used, such as the reversed range 14..10. --theta-jc without a heatsink counts
        // as an incomplete thermal path and gets the same message as two paths at once.
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"check", "--r1", "240", "--vin", "12"}, 64, "check needs --r1, --r2 and --vin"},
        {Pair240({"--vin", "12", "--package", "TO-3"}), 2,
         "the regulator adj-1v25 states no θJA for the package 'TO-3'; it has: TO-220, DPAK, "
         "SOT-223"},
        {Pair240({"--vin", "12", "--package", "TO-220", "--theta-ja", "50"}), 64,
         "give one thermal path"},
        {Pair240({"--vin", "12", "--theta-jc", "3"}), 64, "give one thermal path"},
        {Pair240({"--vin", "14..10"}), 2, "--vin"},
        {Pair240({"--vin", "12", "--load", "abc"}), 2, "'abc'"},
        {Pair240({"--vin", "12", "--ripple-hz", "0"}), 2, "--ripple-hz"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Calc(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused run must leave stdout empty, so a script never takes part of a report for a
        // result.
        EXPECT_EQ(r.out, "");
    }
}

TEST(CheckCli, HelpDocumentsTheCheckAndItsExitStatus) {
    const ProcessResult help = Calc({"check", "--help"});
    EXPECT_NE(help.out.find("check --r1 R1 --r2 R2 --vin V"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status 3: a check fails."), std::string::npos);
    EXPECT_NE(Calc({"--help"}).out.find("3 check: a check fails"), std::string::npos);
}

// The separator applies to input as well as output: "7,5" is read as 7.5 V, which gives the same
// headroom figures as the English case.
TEST(CheckCli, RussianTableSpeaksRussian) {
    const ProcessResult r = RunProcess(
        OSTREVO_CALC_PATH, {"--language", "ru", "--decimal-separator", ",", "check", "--r1", "240",
                            "--r2", "720", "--regulator", "adj-1v25", "--vin", "7,5"});
    EXPECT_EQ(r.exitCode, 3);
    const std::size_t row = r.out.find("Запас Vin − Vout");
    ASSERT_NE(row, std::string::npos) << r.out;
    // Searching from the row's caption skips figures printed before it; the typical value must
    // stand ahead of the worst one.
    EXPECT_LT(r.out.find("2,464 В", row), r.out.find("2,148 В", row)) << r.out;
    EXPECT_NE(r.out.find("не проходит"), std::string::npos);
}

} // namespace

namespace {

// The 118.8 Ω is the worst corner again: 1.2 V / 10 mA allows 120 Ω, and an R1 that is 1 % high
// must still fit, so 120 / 1.01.
TEST(PairWithOperatingPoint, KeepsOnlyPairsThatPassAndSaysWhatWasDropped) {
    // Without a load the divider alone must carry the 10 mA minimum load:
    // only R1 up to 118.8 Ω will do, so every pair of the default range
    // from 100 Ω up is dropped unless its R1 is small enough.
    const ProcessResult r = Calc({"pair", "5", "--series", "E24", "--regulator", "adj-1v25",
                                  "--vin", "9", "--load", "0", "--count", "3", "--format", "csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("r1,r2,vout,error_v,error_pct,i_r1,vout_min,vout_max,pd_worst,tj_worst\n"),
              std::string::npos)
        << r.out;
    std::size_t rows = 0;
    // Here at is the newline before a row, so starting from the first one skips the header. The
    // loop stops at the newline that closes the last row, which means the output has to end with
    // one. R1 is the text from the row's start to its first comma.
    for (std::size_t at = r.out.find('\n'); at + 1 < r.out.size(); at = r.out.find('\n', at + 1)) {
        const std::string r1 = r.out.substr(at + 1, r.out.find(',', at + 1) - at - 1);
        EXPECT_LE(std::stod(r1), 118.8) << r.out;
        ++rows;
    }
    // Three rows despite the dropped pairs: --count applies to the pairs that pass, not to the
    // candidates before the filter.
    EXPECT_EQ(rows, 3U) << r.out;
    // The note about dropped pairs goes to stderr, which keeps the CSV on stdout free of anything
    // but rows.
    EXPECT_NE(r.err.find("pairs dropped by the operating point (Minimum load: "), std::string::npos)
        << r.err;
}

TEST(PairWithOperatingPoint, TodaysOutputStaysWithoutTheOptions) {
    const ProcessResult plain =
        Calc({"pair", "5", "--series", "E96", "--r1", "240", "--count", "2"});
    EXPECT_EQ(plain.out.find("Pd / Tj"), std::string::npos);
    // With them the table gains the column, Tj beside Pd with a thermal path.
    const ProcessResult point =
        Calc({"pair", "5", "--series", "E96", "--r1", "240", "--count", "2", "--regulator",
              "adj-1v25", "--vin", "9", "--load", "0.1", "--package", "TO-220"});
    EXPECT_EQ(point.exitCode, 0) << point.err;
    EXPECT_NE(point.out.find("Pd / Tj"), std::string::npos) << point.out;
    // The junction temperature closes its row, hence the line break right after the unit.
    EXPECT_NE(point.out.find(" °C\n"), std::string::npos) << point.out;
    // --load alone already asks for an operating point, and without an input voltage that is a
    // usage error, not a plain search.
    const ProcessResult noVin = Calc({"pair", "5", "--load", "1"});
    EXPECT_EQ(noVin.exitCode, 64);
    EXPECT_NE(noVin.err.find("the operating point's options need --vin"), std::string::npos);
}

} // namespace

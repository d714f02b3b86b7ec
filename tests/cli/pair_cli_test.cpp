// `ostrevo-calc pair` and `nearest` through the real binary: the formats a
// script reads, the refusals and their exit status.
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <span>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

ProcessResult Calc(const std::vector<std::string>& args) {
    return RunProcess(OSTREVO_CALC_PATH, args);
}

TEST(PairCli, E24TableStartsWithTheExactPairs) {
    const ProcessResult r = Calc({"pair", "5", "--series", "E24"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "Series E24, Vref 1.25 V, Iadj 0 A, tolerance 1 %: pairs for Vout 5 V\n"
                     "Worst case over R1 and R2 ±1 %, Vref 1.25 V, Iadj 0 A\n"
                     "   R1     R2  Vout, V       Error  Error, %     I(R1)     Worst case, V\n"
                     "100 Ω  300 Ω   5.0000           0         0  12.50 mA  4.9257 .. 5.0758\n"
                     "110 Ω  330 Ω   5.0000           0         0  11.36 mA  4.9257 .. 5.0758\n"
                     "120 Ω  360 Ω   5.0000           0         0  10.42 mA  4.9257 .. 5.0758\n"
                     "130 Ω  390 Ω   5.0000           0         0   9.62 mA  4.9257 .. 5.0758\n"
                     "330 Ω   1 kΩ   5.0379  +37.879 mV    +0.758   3.79 mA  4.9629 .. 5.1144\n");
}

TEST(PairCli, TableFollowsTheDecimalSeparator) {
    const ProcessResult r = Calc({"--decimal-separator", ",", "pair", "4,7k", "--r1", "0R47",
                                  "--series=E12", "--count=1", "--tolerance", "0,5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("Series E12, Vref 1,25 V, Iadj 0 A, tolerance 0,5 %: pairs for "
                                  "Vout 4,7 kV\nWorst case over R1 and R2 ±0,5 %"))
        << r.out;
    EXPECT_NE(r.out.find("470 mΩ  1,8 kΩ  4788,4840  +88,484 V    +1,883  2,66 A"),
              std::string::npos)
        << r.out;
}

TEST(PairCli, JsonAndCsvCarryPlainSiNumbers) {
    const std::vector<std::string> query = {"pair", "5",      "--series", "E96",     "--r1",
                                            "240",  "--iadj", "50u",      "--count", "1"};
    std::vector<std::string> json = query;
    json.insert(json.end(), {"--format", "json"});
    const ProcessResult j = Calc(json);
    EXPECT_EQ(j.exitCode, 0) << j.err;
    // Each figure is its exact fraction rounded once: error_v is 233/24000 V.
    EXPECT_EQ(j.out, "[\n  {\"r1\": 240, \"r2\": 715, \"vout\": 5.009708333333333, "
                     "\"error_v\": 0.009708333333333333, \"error_pct\": 0.19416666666666665, "
                     "\"i_r1\": 0.005208333333333333, \"vout_min\": 4.935609084158416, "
                     "\"vout_max\": 5.085297314814815}\n]\n");

    std::vector<std::string> csv = query;
    csv.insert(csv.end(), {"--format=csv"});
    const ProcessResult c = Calc(csv);
    EXPECT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(c.out, "r1,r2,vout,error_v,error_pct,i_r1,vout_min,vout_max\n"
                     "240,715,5.009708333333333,0.009708333333333333,0.19416666666666665,"
                     "0.005208333333333333,4.935609084158416,5.085297314814815\n");
}

// R1,R2 of each csv row, from the row'th on.
std::vector<std::string> CsvPairs(const std::string& csv, std::size_t from) {
    std::vector<std::string> pairs;
    std::size_t start = csv.find('\n') + 1; // past the header
    for (std::size_t row = 0; start < csv.size(); ++row) {
        const std::size_t end = csv.find('\n', start);
        const std::string line = csv.substr(start, end - start);
        if (row >= from) {
            pairs.push_back(line.substr(0, line.find(',', line.find(',') + 1)));
        }
        start = end + 1;
    }
    return pairs;
}

// Equal errors list the smaller R1 first, then the smaller R2, whatever their
// sign, and the --count cut keeps the one the rule puts first.
TEST(PairCli, EqualErrorsInTheDocumentedOrder) {
    struct Case {
        std::vector<std::string> args;
        std::size_t from;
        std::vector<std::string> pairs;
    };
    const Case cases[] = {
        // -208.333 mV, -208.333 mV, +208.333 mV
        {{"pair", "3.75", "--series", "E12", "--count", "6"}, 3, {"120,220", "180,330", "180,390"}},
        // -227.273 mV twice, then +340.909 mV twice
        {{"pair", "10", "--count", "9"},
         3,
         {"110,750", "220,1500", "100,680", "180,1300", "220,1600", "330,2400"}},
        // -416.667 mV against +416.667 mV at the cut
        {{"pair", "10", "--count", "10"}, 9, {"150,1000"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--format", "csv"});
        const ProcessResult r = Calc(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(CsvPairs(r.out, c.from), c.pairs) << c.args[1];
    }
    const ProcessResult table = Calc({"pair", "3.75", "--series", "E12", "--count", "6"});
    EXPECT_NE(table.out.find("120 Ω  220 Ω   3.5417  -208.333 mV    -5.556  10.42 mA  3.4963 .. "
                             "3.5880\n180 Ω  330 Ω   3.5417  -208.333 mV    -5.556   6.94 mA  "
                             "3.4963 .. 3.5880\n180 Ω  390 Ω   3.9583  +208.333 mV"),
              std::string::npos)
        << table.out;
}

// 0.8 * (1 + 1050/100) = 9.2 exactly: 0 in every format, not rounding noise.
TEST(PairCli, ExactHitIsZeroInEveryFormat) {
    const std::vector<std::string> query = {"pair",   "9,2", "--series", "E192",
                                            "--vref", "0,8", "--count",  "3"};
    const ProcessResult t = Calc(query);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_NE(t.out.find("100 Ω  1.05 kΩ   9.2000      0         0  8.00 mA"), std::string::npos)
        << t.out;
    EXPECT_EQ(t.out.find("0.000"), std::string::npos) << t.out;
    std::vector<std::string> json = query;
    json.insert(json.end(), {"--format", "json"});
    const ProcessResult j = Calc(json);
    EXPECT_NE(j.out.find("\"vout\": 9.2, \"error_v\": 0, \"error_pct\": 0,"), std::string::npos)
        << j.out;
    std::vector<std::string> csv = query;
    csv.insert(csv.end(), {"--format", "csv"});
    EXPECT_NE(Calc(csv).out.find("\n100,1050,9.2,0,0,"), std::string::npos);
}

TEST(PairCli, UnlikelyValuesWarnButAnswer) {
    struct Case {
        std::vector<std::string> args;
        std::string warning;
    };
    const Case cases[] = {
        {{"pair", "5", "--iadj", "50"},
         "--iadj: 50 A is far above what regulators have (about 50 µA to 100 µA); did you mean "
         "50u?"},
        {{"pair", "5", "--iadj-range", "50..100"},
         "--iadj-range: 100 A is far above what regulators have (about 50 µA to 100 µA); did you "
         "mean 50u..100u?"},
        {{"pair", "3300", "--count", "1"},
         "VOUT: 3.3 kV is far above what regulators have (up to a few hundred volts); did you "
         "mean 3300m?"},
        // m typed for u: the u goes on the value too large, and only there.
        {{"pair", "5", "--iadj", "2m"},
         "--iadj: 2 mA is far above what regulators have (about 50 µA to 100 µA); did you mean "
         "2u?"},
        {{"pair", "5", "--iadj-range", "0..3m"},
         "--iadj-range: 3 mA is far above what regulators have (about 50 µA to 100 µA); did you "
         "mean 0..3u?"},
        // Already in µA: nothing to suggest.
        {{"pair", "5", "--iadj", "5000u"},
         "--iadj: 5 mA is far above what regulators have (about 50 µA to 100 µA)"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Calc(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args[2];
        EXPECT_EQ(r.err, "ostrevo-calc: warning: " + c.warning + "\n");
        EXPECT_TRUE(r.out.starts_with("Series E24")) << r.out;
    }
    EXPECT_EQ(Calc({"pair", "5", "--iadj", "1m"}).err, ""); // 1 mA is still plausible
}

// The Done-when example of the issue: the spread of the regulator widens the
// 1 % worst case of the same pair, and the heading says what it covers.
TEST(PairCli, WorstCaseOverTheRegulatorSpread) {
    const ProcessResult plain =
        Calc({"pair", "5", "--series", "E96", "--r1", "240", "--count", "1"});
    EXPECT_NE(plain.out.find("Worst case over R1 and R2 ±1 %, Vref 1.25 V, Iadj 0 A\n"),
              std::string::npos);
    EXPECT_NE(
        plain.out.find("240 Ω  715 Ω   4.9740  -26.042 mV    -0.521  5.21 mA  4.9002 .. 5.0492"),
        std::string::npos)
        << plain.out;
    const ProcessResult spread =
        Calc({"pair", "5", "--series", "E96", "--r1", "240", "--vref-range", "1.2..1.3",
              "--iadj-range", "50u..100u", "--count", "1"});
    EXPECT_EQ(spread.exitCode, 0) << spread.err;
    EXPECT_NE(spread.out.find("Worst case over R1 and R2 ±1 %, Vref 1.2 V to 1.3 V, Iadj 0 A to "
                              "100 µA\n"),
              std::string::npos)
        << spread.out;
    EXPECT_NE(
        spread.out.find("240 Ω  715 Ω   4.9740  -26.042 mV    -0.521  5.21 mA  4.7042 .. 5.3234"),
        std::string::npos)
        << spread.out;
}

// 5 mA at the worst corner keeps R1 up to 240 Ohm (5.16 mA) and drops 270
// Ohm (4.58 mA); the boundary is 1.25 / (0.005 * 1.01) = 247.5 Ohm.
TEST(PairCli, MinimumCurrentKeepsR1UpToTheBoundary) {
    const ProcessResult r =
        Calc({"pair", "5", "--min-current", "5m", "--count", "1000", "--format", "csv"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> r1s;
    for (const std::string& pair : CsvPairs(r.out, 0)) {
        const std::string r1 = pair.substr(0, pair.find(','));
        if (std::find(r1s.begin(), r1s.end(), r1) == r1s.end()) {
            r1s.push_back(r1);
        }
    }
    std::sort(r1s.begin(), r1s.end(), [](const std::string& a, const std::string& b) {
        return std::stod(a) < std::stod(b);
    });
    EXPECT_EQ(r1s, (std::vector<std::string>{"100", "110", "120", "130", "150", "160", "180", "200",
                                             "220", "240"}));
    const ProcessResult table = Calc({"pair", "5", "--min-current", "5m", "--count", "1"});
    EXPECT_NE(table.out.find("Iadj 0 A; R1 carries at least 5 mA\n"), std::string::npos)
        << table.out;
    // E192 has 246 and 249 on both sides of 247.5.
    const ProcessResult e192 = Calc({"pair", "5", "--series", "E192", "--r1-range", "246..249",
                                     "--min-current", "5m", "--count", "1000", "--format", "csv"});
    EXPECT_NE(e192.out.find("\n246,"), std::string::npos);
    EXPECT_EQ(e192.out.find("\n249,"), std::string::npos);
}

// Starts ostrevo-calc with stdout on a pipe nobody reads and returns its wait
// status; SIGPIPE is ignored in the test, and reset to its default in the
// child when sigpipeDefault is set.
int StatusIntoAClosedPipe(bool sigpipeDefault) {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) {
        return -1;
    }
    close(fds[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (sigpipeDefault) {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    std::vector<std::string> args = {OSTREVO_CALC_PATH, "pair", "5"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    char locale[] = "LC_ALL=C";
    char* envp[] = {locale, nullptr};
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp) == 0) {
        waitpid(pid, &status, 0);
    }
    close(fds[1]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return status;
}

// As the manual says: a closed pipe ends the program by SIGPIPE, like any
// filter; where the caller ignores SIGPIPE, the failed write is status 74.
TEST(PairCli, AClosedPipeEndsTheProgramBySigpipe) {
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const int byDefault = StatusIntoAClosedPipe(true);
    const int ignored = StatusIntoAClosedPipe(false);
    std::signal(SIGPIPE, previous);
    EXPECT_TRUE(WIFSIGNALED(byDefault) && WTERMSIG(byDefault) == SIGPIPE) << byDefault;
    EXPECT_TRUE(WIFEXITED(ignored) && WEXITSTATUS(ignored) == 74) << ignored;
}

TEST(PairCli, CurrentsTakeAnSiPrefix) {
    const ProcessResult r = Calc({"pair", "5", "--r1", "330k", "--count", "1"});
    EXPECT_NE(r.out.find("330 kΩ  1 MΩ   5.0379  +37.879 mV    +0.758  3.79 µA"), std::string::npos)
        << r.out;
}

TEST(NearestCli, TableAndJson) {
    const ProcessResult t = Calc({"nearest", "4k7", "--series", "E96"});
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(t.out, "E96 values around 4.7 kΩ\n"
                     "below   4.64 kΩ  -1.277 %\n"
                     "above   4.75 kΩ  +1.064 %\n"
                     "nearer  4.75 kΩ\n");
    const ProcessResult j = Calc({"nearest", "4k7", "--series", "E96", "--format", "json"});
    EXPECT_EQ(j.out, "{\"value\": 4700, \"below\": 4640, \"above\": 4750, \"nearer\": 4750}\n");
    const ProcessResult c = Calc({"nearest", "0R47", "--format", "csv"});
    EXPECT_EQ(c.out, "value,below,above,nearer\n0.47,0.47,0.47,0.47\n");
}

// Each command's output, with status 0.
struct OutputCase {
    std::vector<std::string> args;
    std::string out;
};

void ExpectOutputs(std::span<const OutputCase> cases) {
    for (const OutputCase& c : cases) {
        const ProcessResult r = Calc(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// pair --parts: a doubled leg as a schematic note gives it with its value,
// in both languages; csv and json carry each leg's kind, parts and exact
// value. With three parts and R1 fixed at 240 Ohm every row beats the best
// pair of two (750 Ohm, +156.25 mV); ties at an exact 720 Ohm list the
// larger parts first.
TEST(PairCli, PartsDoubleALeg) {
    const OutputCase cases[] = {
        {{"--language", "en", "pair", "5", "--series", "E24", "--r1", "240", "--parts", "3",
          "--count", "3"},
         "Series E24, Vref 1.25 V, Iadj 0 A, tolerance 1 %: pairs for Vout 5 V\n"
         "Worst case over R1 and R2 ±1 %, Vref 1.25 V, Iadj 0 A\n"
         "   R1                     R2  Vout, V  Error  Error, %    I(R1)     Worst case, V\n"
         "240 Ω  620 Ω + 100 Ω = 720 Ω   5.0000      0         0  5.21 mA  4.9257 .. 5.0758\n"
         "240 Ω  560 Ω + 160 Ω = 720 Ω   5.0000      0         0  5.21 mA  4.9257 .. 5.0758\n"
         "240 Ω  390 Ω + 330 Ω = 720 Ω   5.0000      0         0  5.21 mA  4.9257 .. 5.0758\n"},
        {{"--language", "ru", "--decimal-separator", ",", "pair", "3.3", "--regulator", "fb-0v8",
          "--r1", "10k", "--series", "E12", "--parts", "3", "--count", "2"},
         "Стабилизатор fb-0v8 (стабилизатор с выводом обратной связи): R1 от OUT к FB, R2 от FB "
         "к общему, Vout = Vref × (1 + R1/R2) + Ifb × R1\n"
         "Ряд E12, Vref 800 мВ, Ifb 10 нА, допуск 1 %: пары для Vout 3,3 В\n"
         "Худший случай: R1 и R2 ±1 %, Vref от 792 мВ до 808 мВ, Ifb от 0 А до 100 нА; ток через "
         "R2 не менее 10 мкА\n"
         "    R1                            R2  Vout, В        Ошибка  Ошибка, %       I(R1)  "
         "Худший случай, В\n"
         "10 кОм     2,2 кОм + 1 кОм = 3,2 кОм   3,3001  +100,000 мкВ     +0,003  250,01 мкА  "
         "3,2180 .. 3,3850\n"
         "10 кОм  4,7 кОм ∥ 10 кОм = 3,197 кОм   3,3022     +2,228 мВ     +0,068  250,22 мкА  "
         "3,2201 .. 3,3872\n"},
        // E6 has no 300 Ohm: three parts are the fewest that reach 5 V exactly.
        {{"pair", "5", "--series", "E6", "--r1-range", "100..1k", "--parts", "4", "--count", "2",
          "--format", "csv"},
         "r1,r2,vout,error_v,error_pct,i_r1,vout_min,vout_max,r1_kind,r1_parts,r1_exact,r2_kind,"
         "r2_parts,r2_exact\n"
         "100,300,5,0,0,0.0125,4.925742574257426,5.075757575757576,single,100,100,series,150;150,"
         "300\n"
         "100,300,5,0,0,0.0125,4.925742574257426,5.075757575757576,single,100,100,parallel,330;"
         "3300,300\n"},
        {{"pair", "3.3", "--series", "E12", "--regulator", "fb-0v8", "--r1", "10k", "--parts", "3",
          "--count", "1", "--format", "json"},
         "{\"regulator\": {\"name\": \"fb-0v8\", \"reference_across\": \"R2\", \"negative\": "
         "false, \"vref_min\": 0.792, \"vref_typ\": 0.8, \"vref_max\": 0.808, \"iadj_min\": "
         "null, \"iadj_min_assumed\": 0, \"iadj_typ\": 0.00000001, \"iadj_max\": 0.0000001, "
         "\"min_load_typ\": null, \"min_load_max\": null, \"dropout_typ\": null, "
         "\"dropout_max\": null, \"dropout_current\": null, \"tj_max\": null, \"theta_ja\": "
         "{}},\n"
         " \"pairs\": [\n"
         "  {\"r1\": 10000, \"r2\": 3200, \"vout\": 3.3001, \"error_v\": 0.0001, \"error_pct\": "
         "0.0030303030303030303, \"i_r1\": 0.00025001, \"vout_min\": 3.217990099009901, "
         "\"vout_max\": 3.385020101010101, \"r1_kind\": \"single\", \"r1_parts\": [10000], "
         "\"r1_exact\": \"10000\", \"r2_kind\": \"series\", \"r2_parts\": [2200, 1000], "
         "\"r2_exact\": \"3200\"}\n"
         "]}\n"},
    };
    ExpectOutputs(cases);
    const ProcessResult five = Calc({"--language", "en", "pair", "5", "--parts", "5"});
    EXPECT_EQ(five.exitCode, 2);
    EXPECT_EQ(five.err, "ostrevo-calc: --parts: '5' is not 2, 3 or 4\n");
    // The operating point takes a doubled leg too: each row its legs and
    // its worst dissipation.
    const ProcessResult point =
        Calc({"pair", "5", "--parts", "3", "--vin", "9", "--load", "0.1", "--regulator", "adj-1v25",
              "--r1", "240", "--count", "2", "--format", "csv"});
    EXPECT_EQ(point.exitCode, 0) << point.err;
    EXPECT_TRUE(point.out.starts_with("r1,r2,vout,error_v,error_pct,i_r1,vout_min,vout_max,"
                                      "r1_kind,r1_parts,r1_exact,r2_kind,r2_parts,r2_exact,"
                                      "pd_worst,tj_worst\n"))
        << point.out;
}

// With --spec each resistor of a doubled leg is drawn on its own: a leg of
// two equal halves spreads by 1/sqrt(2) of one resistor, so the yield of a
// tight window rises over the pair of two with the same value.
TEST(PairCli, StatisticsDrawEachResistorOfALeg) {
    const auto yieldOf = [](const std::vector<std::string>& args) {
        const ProcessResult r = Calc(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        std::string heading;
        std::string row;
        std::getline(lines, heading);
        std::getline(lines, row);
        std::istringstream names(heading);
        std::istringstream cells(row);
        std::string name;
        std::string cell;
        while (std::getline(names, name, ',') && std::getline(cells, cell, ',') &&
               name != "yield") {
        }
        return std::stod(cell);
    };
    const std::vector<std::string> common = {"pair",      "5",     "--vref",   "1.25",
                                             "--count",   "1",     "--spec",   "4.97..5.03",
                                             "--samples", "20000", "--format", "csv"};
    std::vector<std::string> pair = common;
    pair.insert(pair.end(), {"--r1", "100", "--series", "E24"}); // 100 and 300 Ohm
    std::vector<std::string> legs = common;
    // E6 has no 300 Ohm: 150 + 150 makes it exactly.
    legs.insert(legs.end(), {"--r1", "100", "--series", "E6", "--parts", "3"});
    const double single = yieldOf(pair);
    const double doubled = yieldOf(legs);
    EXPECT_GT(doubled, single + 0.03) << single << " " << doubled;
}

// nearest --parts: the best single value or combination, as a schematic
// note gives it, in both languages and in json and csv.
TEST(NearestCli, PartsGiveTheBestCombination) {
    const OutputCase cases[] = {
        {{"nearest", "3k3", "--series", "E12", "--parts", "2"},
         "Nearest to 3.3 kΩ of E12, up to 2 resistors\n"
         "combination    3.3 kΩ\n"
         "value        3.300 kΩ\n"
         "deviation         0 %\n"},
        {{"nearest", "3k33", "--series", "E24", "--parts", "2", "--format", "json"},
         "{\"value\": 3330, \"kind\": \"series\", \"parts\": [3300, 30], \"exact\": \"3330\", "
         "\"achieved\": 3330, \"error_pct\": 0}\n"},
        {{"nearest", "7k77", "--series", "E6", "--parts", "3", "--format", "csv"},
         "value,kind,parts,exact,achieved,error_pct\n"
         "7770,series_with_parallel,6800;1000;33000,132100/17,7770.588235294118,"
         "0.007570595805889924\n"},
        {{"--language", "ru", "--decimal-separator", ",", "nearest", "8k2", "--series", "E6",
          "--parts", "2"},
         "Ближайшее к 8,2 кОм из ряда E6, до 2 резисторов\n"
         "сочетание   10 кОм ∥ 47 кОм\n"
         "значение          8,246 кОм\n"
         "отклонение         +0,556 %\n"},
    };
    ExpectOutputs(cases);
    const ProcessResult four = Calc({"nearest", "1k", "--parts", "4"});
    EXPECT_EQ(four.exitCode, 2);
    EXPECT_EQ(four.err, "ostrevo-calc: --parts: '4' is not 1, 2 or 3\n");
    const ProcessResult russian = Calc({"--language", "ru", "nearest", "1k", "--parts", "0"});
    EXPECT_EQ(russian.err, "ostrevo-calc: --parts: '0' — допустимо 1, 2 или 3\n");
    // Beyond the parts' range the best would be made of the end values, far off.
    const ProcessResult small = Calc({"nearest", "99m", "--parts", "2"});
    EXPECT_EQ(small.exitCode, 2);
    EXPECT_EQ(small.err, "ostrevo-calc: VALUE must lie within 100 mΩ to 1 GΩ, where the parts of "
                         "a combination lie\n");
    const ProcessResult large = Calc({"--language", "ru", "nearest", "1.001G", "--parts", "3"});
    EXPECT_EQ(large.err, "ostrevo-calc: VALUE должно лежать в пределах от 100 мОм до 1 ГОм, где "
                         "лежат резисторы сочетаний\n");
    EXPECT_EQ(Calc({"nearest", "100m", "--parts", "2", "--format", "csv"}).out,
              "value,kind,parts,exact,achieved,error_pct\n0.1,single,0.1,1/10,0.1,0\n");
}

struct Refusal {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string err;
};

class PairRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(PairRefusals, NameTheArgument) {
    const Refusal& c = GetParam();
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    if (c.exitCode == 2) {
        EXPECT_EQ(r.err, "ostrevo-calc: " + c.err + "\n");
    } else {
        EXPECT_TRUE(r.err.starts_with("ostrevo-calc: " + c.err + "\nUsage: ")) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PairRefusals,
    testing::Values(
        Refusal{"NegativeVout", {"pair", "-5"}, 2, "VOUT: '-5' must be above zero"},
        Refusal{"VoutAtVref",
                {"pair", "1.25"},
                2,
                "VOUT (1.25 V) must be above Vref (1.25 V), the lowest output any R2 gives"},
        Refusal{"NotANumber",
                {"pair", "5V"},
                2,
                "VOUT: '5V' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u"},
        Refusal{"UnknownSeries",
                {"pair", "5", "--series", "E13"},
                2,
                "--series: 'E13' is not a series (E1, E3, E6, E12, E24, E48, E96 or E192)"},
        Refusal{"EmptyRange",
                {"pair", "5", "--r1-range", "101..109"},
                2,
                "--r1-range: no E24 value from 101 Ω to 109 Ω"},
        Refusal{"ReversedRange",
                {"pair", "5", "--r1-range", "1k..100"},
                2,
                "--r1-range: no E24 value from 1 kΩ to 100 Ω"},
        Refusal{"ToleranceAbove20",
                {"pair", "5", "--tolerance", "20.5"},
                2,
                "--tolerance: '20.5' is above the limit of 20 %"},
        Refusal{"ToleranceFinerThanItsStep",
                {"pair", "5", "--tolerance", "0.0005"},
                2,
                "--tolerance: '0.0005' is finer than 0.001 %, the step of the exact search"},
        Refusal{"AbsurdVout", {"pair", "2M"}, 2, "VOUT: '2M' is above the limit of 1 MV"},
        Refusal{"VoutFinerThanANanovolt",
                {"pair", "5.0000000001"},
                2,
                "VOUT: '5.0000000001' is finer than 1 nV, the step of the exact search"},
        Refusal{"IadjAboveItsLimit",
                {"pair", "5", "--iadj", "2k"},
                2,
                "--iadj: '2k' is above the limit of 1 kA"},
        Refusal{"R1FinerThanAMilliohm",
                {"pair", "5", "--r1", "240.0001"},
                2,
                "--r1: '240.0001' is finer than 1 mΩ, the step of the exact search"},
        Refusal{"R1RangeBelowItsLimit",
                {"pair", "5", "--r1-range", "10m..100"},
                2,
                "--r1-range must lie within 100 mΩ to 1 GΩ"},
        Refusal{"VrefRangeNotARange",
                {"pair", "5", "--vref-range", "1.2"},
                2,
                "--vref-range: '1.2' is not a range MIN..MAX such as 1.2..1.3"},
        Refusal{"VrefRangeReversed",
                {"pair", "5", "--vref-range", "1.3..1.2"},
                2,
                "--vref-range: MIN is above MAX"},
        Refusal{"NegativeIadjRange",
                {"pair", "5", "--iadj-range", "-1u..100u"},
                2,
                "--iadj-range: '-1u' must be zero or positive"},
        Refusal{"MinCurrentNoR1Left",
                {"pair", "5", "--min-current", "5m", "--r1-range", "270..360"},
                2,
                "--min-current 5 mA: no E24 R1 from 270 Ω to 360 Ω carries it at the worst corner "
                "(Vref 1.25 V, R1 +1 %); the largest R1 that would do is 247.5 Ω"},
        Refusal{"MinCurrentFixedR1",
                {"pair", "5", "--min-current", "5m", "--r1", "270"},
                2,
                "--min-current 5 mA: R1 = 270 Ω carries only 4.58 mA at the worst corner "
                "(Vref 1.25 V, R1 +1 %); the largest R1 that would do is 247.5 Ω"},
        // 1.25 V / 200 Ohm is 6.25 mA exactly: passes; a pA more does not.
        Refusal{"MinCurrentExactBoundary",
                {"pair", "5", "--tolerance", "0", "--r1", "200", "--min-current", "6.250000001m"},
                2,
                "--min-current 6.250000001 mA: R1 = 200 Ω carries only 6.25 mA at the worst "
                "corner (Vref 1.25 V, R1 +0 %); the largest R1 that would do is 199.9 Ω"},
        Refusal{
            "NonPrintableBytesEscaped",
            {"pair", "5\x01\xff\x1b[31m"},
            2,
            "VOUT: '5\\x01\\xFF\\x1B[31m' is not a number such as 5, 3.3, 4.7k, 4k7, 0R47 or 50u"},
        Refusal{"ShortOptionAfterVout",
                {"pair", "5", "-h"},
                64,
                "one VOUT only, '-h' is one too many; options start with '--' (--help) and may "
                "come before or after VOUT"},
        // The bound a user can give back, or none at all.
        Refusal{"MinCurrentBelowAMilliohm",
                {"pair", "5", "--vref", "1m", "--min-current", "1k"},
                2,
                "--min-current 1 kA: no E24 R1 from 100 Ω to 360 Ω carries it at the worst corner "
                "(Vref 1 mV, R1 +1 %); no R1 from 1 mΩ to 1 GΩ would do"},
        Refusal{"MinCurrentToTheMilliohmStep",
                {"pair", "5", "--min-current", "100"},
                2,
                "--min-current 100 A: no E24 R1 from 100 Ω to 360 Ω carries it at the worst corner "
                "(Vref 1.25 V, R1 +1 %); the largest R1 that would do is 12 mΩ"},
        // A lone "--" ends the options: what follows is a value, and the
        // hint says so instead of inviting an option after VOUT.
        Refusal{"OptionAfterTheEndOfOptions",
                {"pair", "--", "5", "--count", "3"},
                64,
                "one VOUT only, '--count' is one too many; a lone '--' ends the options, so give "
                "them before it"},
        // With the reference across R2 the rule bounds R2: where every R2 it
        // leaves gives an output beyond the wanted one, the pairs would be off
        // by the rule, not the series, and the query is refused as across R1.
        Refusal{"DividerRuleFixedR1FarFromVout",
                {"pair", "3.3", "--regulator", "fb-0v8", "--r1", "1M"},
                2,
                "--divider-ratio 100 (the divider rule: 100 × the pin current's maximum 100 nA = "
                "10 µA): R1 = 1 MΩ reaches 3.3 V with no R2 that carries it at the worst corner "
                "(Vref 792 mV, R2 +1 %); the largest R1 that would do is 244.8 kΩ"},
        Refusal{"ShuntDividerRuleFixedR1",
                {"pair", "12", "--regulator", "shunt-2v495", "--r1", "1M"},
                2,
                "--divider-ratio 100 (the divider rule: 100 × the pin current's maximum 4 µA = "
                "400 µA): R1 = 1 MΩ reaches 12 V with no R2 that carries it at the worst corner "
                "(Vref 2.44 V, R2 +1 %); the largest R1 that would do is 22.89 kΩ"},
        Refusal{"ShuntJustAboveItsReference",
                {"pair", "2.5", "--regulator", "shunt-2v495", "--r1", "10k"},
                2,
                "--divider-ratio 100 (the divider rule: 100 × the pin current's maximum 4 µA = "
                "400 µA): R1 = 10 kΩ reaches 2.5 V with no R2 that carries it at the worst corner "
                "(Vref 2.44 V, R2 +1 %); the largest R1 that would do is 12.04 Ω"},
        Refusal{"DividerRuleR1RangeFarFromVout",
                {"pair", "3.3", "--regulator", "fb-0v8", "--r1-range", "500k..2M"},
                2,
                "--divider-ratio 100 (the divider rule: 100 × the pin current's maximum 100 nA = "
                "10 µA): no E24 R1 from 500 kΩ to 2 MΩ reaches 3.3 V with an R2 that carries it "
                "at the worst corner (Vref 792 mV, R2 +1 %); the largest R1 that would do is "
                "244.8 kΩ"},
        Refusal{"MinCurrentTypedAcrossR2",
                {"pair", "3.3", "--regulator", "fb-0v8", "--r1", "1M", "--min-current", "20u"},
                2,
                "--min-current 20 µA: R1 = 1 MΩ reaches 3.3 V with no R2 that carries it at the "
                "worst corner (Vref 792 mV, R2 +1 %); the largest R1 that would do is 122.4 kΩ"},
        // 0.792 V / 0.505 A leaves R2 up to 1.57 Ohm, and 1 uV above Vref R1
        // under 2 uOhm: none a user can give.
        Refusal{"MinCurrentAcrossR2NoR1AtAll",
                {"pair", "0.800001", "--regulator", "fb-0v8", "--min-current", "0.5"},
                2,
                "--min-current 500 mA: no E24 R1 from 10 kΩ to 100 kΩ reaches 800.001 mV with an "
                "R2 that carries it at the worst corner (Vref 792 mV, R2 +1 %); no R1 from 1 mΩ "
                "to 1 GΩ would do"},
        Refusal{"NegativeIadj",
                {"pair", "5", "--iadj", "-50u"},
                2,
                "--iadj: '-50u' must be zero or positive"},
        Refusal{"ZeroNearest", {"nearest", "0"}, 2, "VALUE: '0' must be above zero"},
        Refusal{"NoVout", {"pair"}, 64, "no VOUT given"},
        Refusal{"UnknownOption", {"pair", "5", "--r3", "1"}, 64, "pair has no option '--r3'"},
        Refusal{"NearestTakesNoCount",
                {"nearest", "4k7", "--count", "3"},
                64,
                "nearest has no option '--count'"},
        Refusal{"FixedAndRange",
                {"pair", "5", "--r1", "240", "--r1-range", "100..360"},
                64,
                "--r1 fixes R1; give it or --r1-range, not both"}),
    [](const auto& test) { return test.param.name; });

TEST(PairCli, ALoneDoubleDashEndsTheOptions) {
    const ProcessResult r = Calc({"pair", "--count", "2", "--", "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << r.out;
    const ProcessResult help = Calc({"pair", "--help"});
    EXPECT_NE(help.out.find("a lone '--' ends them"), std::string::npos);
}

// The achieved voltage is the pair's own, rounded once, even where the
// wanted voltage is far out of reach; so are the extremes.
TEST(PairCli, AchievedVoltageIsExactInEveryFormat) {
    const ProcessResult far =
        Calc({"pair", "100k", "--r1", "1G", "--count", "1", "--format", "json"});
    EXPECT_NE(
        far.out.find("\"vout\": 1.2625, \"error_v\": -99998.7375, \"error_pct\": -99.9987375,"),
        std::string::npos)
        << far.out;
    const ProcessResult tiny = Calc({"pair", "1M", "--vref", "9n", "--series", "E6", "--tolerance",
                                     "0", "--count", "2", "--format", "csv"});
    EXPECT_EQ(tiny.out, "r1,r2,vout,error_v,error_pct,i_r1,vout_min,vout_max\n"
                        "100,10000000,0.000900009,-999999.999099991,-99.9999999099991,"
                        "0.00000000009,0.000900009,0.000900009\n"
                        "100,6800000,0.000612009,-999999.999387991,-99.9999999387991,"
                        "0.00000000009,0.000612009,0.000612009\n");
}

// One case of the expected English output.
struct ExpectedCase {
    std::vector<std::string> args;
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The cases of pair_expected_en.txt: "$ ARGS", "--- status N", "--- out",
// its lines, "--- err", its lines.
std::vector<ExpectedCase> ReadExpectedCases(const std::string& path) {
    std::ifstream file(path);
    std::vector<ExpectedCase> cases;
    std::string* section = nullptr;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("$ ")) {
            cases.push_back({Words(line.substr(2)), -1, "", ""});
            section = nullptr;
        } else if (cases.empty()) {
            continue; // the heading comment
        } else if (line.starts_with("--- status ")) {
            cases.back().exitCode = std::stoi(line.substr(11));
        } else if (line == "--- out") {
            section = &cases.back().out;
        } else if (line == "--- err") {
            section = &cases.back().err;
        } else if (section) {
            *section += line + "\n";
        }
    }
    return cases;
}

// English, the language of every existing script, byte for byte as
// checked in: tables, csv, json, warnings, refusals and usage errors.
TEST(PairCli, EnglishOutputIsByteForByteAsCheckedIn) {
    const std::vector<ExpectedCase> cases = ReadExpectedCases(OSTREVO_PAIR_EXPECTED);
    ASSERT_GE(cases.size(), 80U);
    for (const ExpectedCase& c : cases) {
        std::vector<std::string> args = {"--language", "en"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = Calc(args);
        std::string shown;
        for (const std::string& arg : c.args) {
            shown += arg + " ";
        }
        EXPECT_EQ(r.exitCode, c.exitCode) << shown;
        EXPECT_EQ(r.out, c.out) << shown;
        // After a usage error's reason comes the whole command line's usage.
        const bool usage = c.exitCode == 64;
        EXPECT_EQ(usage ? r.err.substr(0, r.err.find('\n') + 1) : r.err, c.err) << shown;
    }
}

TEST(PairCli, RussianTableHasRussianWordsAndUnits) {
    const ProcessResult r = Calc({"--language", "ru", "pair", "5", "--count", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Ряд E24, Vref 1.25 В, Iadj 0 А, допуск 1 %: пары для Vout 5 В\n"
                     "Худший случай: R1 и R2 ±1 %, Vref 1.25 В, Iadj 0 А\n"
                     "    R1      R2  Vout, В  Ошибка  Ошибка, %     I(R1)  Худший случай, В\n"
                     "100 Ом  300 Ом   5.0000       0          0  12.50 мА  4.9257 .. 5.0758\n"
                     "110 Ом  330 Ом   5.0000       0          0  11.36 мА  4.9257 .. 5.0758\n"
                     "120 Ом  360 Ом   5.0000       0          0  10.42 мА  4.9257 .. 5.0758\n");
    // The language and the separator are independent.
    const ProcessResult comma =
        Calc({"--language", "ru", "--decimal-separator", ",", "pair", "5", "--series", "E96",
              "--r1", "240", "--iadj", "50u", "--count", "1"});
    EXPECT_NE(comma.out.find("Iadj 50 мкА, допуск 1 %"), std::string::npos) << comma.out;
    EXPECT_NE(comma.out.find("240 Ом  715 Ом   5,0097  +9,708 мВ     +0,194  5,21 мА"),
              std::string::npos)
        << comma.out;
    const ProcessResult nearest = Calc({"--language", "ru", "nearest", "4k7", "--series", "E96"});
    EXPECT_EQ(nearest.out, "Значения ряда E96 около 4.7 кОм\n"
                           "ниже   4.64 кОм  -1.277 %\n"
                           "выше   4.75 кОм  +1.064 %\n"
                           "ближе  4.75 кОм\n");
    const ProcessResult warned = Calc({"--language", "ru", "pair", "5", "--iadj", "50"});
    EXPECT_TRUE(warned.err.starts_with("ostrevo-calc: предупреждение: --iadj: 50 А намного "
                                       "больше"))
        << warned.err;
    const ProcessResult usage = Calc({"--language", "ru", "pair"});
    EXPECT_TRUE(usage.err.starts_with("ostrevo-calc: не задано значение VOUT\n")) << usage.err;
}

// csv and json are for programs: the same bytes whatever the language.
TEST(PairCli, CsvAndJsonAreTheSameInBothLanguages) {
    const std::vector<std::vector<std::string>> queries = {
        {"pair", "5", "--format", "csv"},
        {"pair", "12", "--series", "E192", "--r1-range", "1..10M", "--iadj", "50u", "--vref-range",
         "1.225..1.27", "--count", "20", "--format", "json"},
        {"--decimal-separator", ",", "pair", "4,7k", "--r1", "0R47", "--format", "csv"},
        {"nearest", "4k7", "--series", "E96", "--format", "json"},
        {"nearest", "0R47", "--format", "csv"},
    };
    for (const std::vector<std::string>& query : queries) {
        std::vector<std::string> english = {"--language", "en"};
        std::vector<std::string> russian = {"--language", "ru"};
        english.insert(english.end(), query.begin(), query.end());
        russian.insert(russian.end(), query.begin(), query.end());
        const ProcessResult en = Calc(english);
        const ProcessResult ru = Calc(russian);
        EXPECT_EQ(en.exitCode, 0) << query[1];
        EXPECT_FALSE(en.out.empty()) << query[1];
        EXPECT_EQ(ru.out, en.out) << query[1];
    }
}

TEST(PairCli, HelpDocumentsBothSubcommands) {
    const ProcessResult top = Calc({"--help"});
    EXPECT_NE(top.out.find("  pair VOUT  "), std::string::npos) << top.out;
    EXPECT_NE(top.out.find("  nearest VALUE  "), std::string::npos) << top.out;
    const ProcessResult pair = Calc({"pair", "--help"});
    EXPECT_EQ(pair.exitCode, 0);
    for (const char* word :
         {"pair VOUT", "--series", "--r1-range", "--iadj", "--tolerance", "--count", "--format",
          "error_pct", "--vref-range 1.2..1.3", "--iadj-range 50u..100u", "--min-current 5m"}) {
        EXPECT_NE(pair.out.find(word), std::string::npos) << word;
    }
    const ProcessResult nearest = Calc({"nearest", "--help"});
    EXPECT_EQ(nearest.exitCode, 0);
    for (const char* word : {"nearest VALUE", "--series", "--format", "nearer"}) {
        EXPECT_NE(nearest.out.find(word), std::string::npos) << word;
    }
}

} // namespace

namespace {

// Whatever a script passes, the subcommands end by themselves with 0, 2 or
// 64 and print to exactly one of stdout and stderr.
TEST(PairCli, SurvivesAnyArgumentText) {
    const std::vector<std::string> texts = {
        std::string(100000, '9'),
        "0." + std::string(100000, '0') + "1",
        std::string(100000, 'k'),
        "\xff\xfe",
        "\xC2",
        "1..",
        "..",
        "1e999",
        "4k7k7",
        "--",
        "-",
        "",
    };
    const std::vector<std::vector<std::string>> shapes = {
        {"pair", "@"},
        {"pair", "5", "--r1", "@"},
        {"pair", "5", "--r1-range", "@"},
        {"pair", "5", "--r1-range", "1..@"},
        {"pair", "5", "--vref", "@"},
        {"pair", "5", "--iadj", "@"},
        {"pair", "5", "--tolerance", "@"},
        {"pair", "5", "--vref-range", "@"},
        {"pair", "5", "--iadj-range", "1u..@"},
        {"pair", "5", "--min-current", "@"},
        {"pair", "5", "--count", "@"},
        {"pair", "5", "--series", "@"},
        {"pair", "5", "--format", "@"},
        {"nearest", "@"},
    };
    for (const std::string& text : texts) {
        for (std::vector<std::string> args : shapes) {
            for (std::string& arg : args) {
                if (arg.ends_with('@')) {
                    arg = arg.substr(0, arg.size() - 1) + text;
                }
            }
            const ProcessResult r = Calc(args);
            const std::string where =
                args[0] + " " + args[args.size() - 2] + " " + text.substr(0, 12);
            EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 2 || r.exitCode == 64)
                << where << " -> " << r.exitCode;
            // Output, perhaps with a warning, or a message and no output.
            EXPECT_EQ(r.out.empty(), r.exitCode != 0) << where;
            EXPECT_TRUE(r.exitCode == 0 || !r.err.empty()) << where;
        }
    }
}

} // namespace

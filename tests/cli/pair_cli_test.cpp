// `ostrevo-calc pair` and `nearest` through the real binary: the formats a
// script reads, the refusals and their exit status.
#include "run_process.h"

#include <gtest/gtest.h>

#include <string>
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
                     "   R1     R2  Vout, V  Error, mV  Error, %  I(R1), mA     Worst case, V\n"
                     "100 Ω  300 Ω   5.0000      0.000     0.000      12.50  4.9257 .. 5.0758\n"
                     "110 Ω  330 Ω   5.0000      0.000     0.000      11.36  4.9257 .. 5.0758\n"
                     "120 Ω  360 Ω   5.0000      0.000     0.000      10.42  4.9257 .. 5.0758\n"
                     "130 Ω  390 Ω   5.0000      0.000     0.000       9.62  4.9257 .. 5.0758\n"
                     "330 Ω   1 kΩ   5.0379    +37.879    +0.758       3.79  4.9629 .. 5.1144\n");
}

TEST(PairCli, TableFollowsTheDecimalSeparator) {
    const ProcessResult r = Calc({"--decimal-separator", ",", "pair", "4,7k", "--r1", "0R47",
                                  "--series=E12", "--count=1", "--tolerance", "0,5"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("Series E12, Vref 1,25 V, Iadj 0 A, tolerance 0,5 %: pairs for "
                                  "Vout 4,7 kV\n"))
        << r.out;
    EXPECT_NE(r.out.find("470 mΩ  1,8 kΩ  4788,4840  +88484,043"), std::string::npos) << r.out;
}

TEST(PairCli, JsonAndCsvCarryPlainSiNumbers) {
    const std::vector<std::string> query = {"pair", "5",      "--series", "E96",     "--r1",
                                            "240",  "--iadj", "50u",      "--count", "1"};
    std::vector<std::string> json = query;
    json.insert(json.end(), {"--format", "json"});
    const ProcessResult j = Calc(json);
    EXPECT_EQ(j.exitCode, 0) << j.err;
    EXPECT_EQ(j.out, "[\n  {\"r1\": 240, \"r2\": 715, \"vout\": 5.009708333333333, "
                     "\"error_v\": 0.009708333333333208, \"error_pct\": 0.19416666666666416, "
                     "\"i_r1\": 0.005208333333333333, \"vout_min\": 4.935609084158416, "
                     "\"vout_max\": 5.085297314814814}\n]\n");

    std::vector<std::string> csv = query;
    csv.insert(csv.end(), {"--format=csv"});
    const ProcessResult c = Calc(csv);
    EXPECT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(c.out, "r1,r2,vout,error_v,error_pct,i_r1,vout_min,vout_max\n"
                     "240,715,5.009708333333333,0.009708333333333208,0.19416666666666416,"
                     "0.005208333333333333,4.935609084158416,5.085297314814814\n");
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
                "--series: 'E13' is not a series (E6, E12, E24, E48, E96 or E192)"},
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
                "--tolerance: 20.5 is outside 0 to 20 %"},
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
    [](const auto& info) { return info.param.name; });

TEST(PairCli, HelpDocumentsBothSubcommands) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"pair", "--help"}}) {
        const ProcessResult r = Calc(args);
        EXPECT_EQ(r.exitCode, 0);
        for (const char* word : {"pair VOUT", "nearest VALUE", "--series", "--r1-range", "--iadj",
                                 "--tolerance", "--count", "--format", "error_pct"}) {
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
        }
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
            EXPECT_TRUE(r.out.empty() != r.err.empty()) << where;
        }
    }
}

} // namespace

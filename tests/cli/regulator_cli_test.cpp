// `ostrevo-calc pair --regulator`, `regulators` and the regulator list
// file through the real binary.
#include "tests/cli/expect_in_order.h"
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using ostrevo::test::ExpectInOrder;
using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

ProcessResult Calc(const std::vector<std::string>& args) {
    return RunProcess(OSTREVO_CALC_PATH, args);
}

// Writes the text byte for byte, since some tests check the line and column of an error in it. The
// stream is a temporary, closed before the path is returned, so the program finds the file
// complete. A second call with the same name replaces the file, so each test uses names of its
// own.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One run that must succeed. The name becomes part of the test's name, so it must be unique in the
// suite and hold only letters, digits and underscores.
struct Example {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> expected; // in the output, in this order
};

// Adds nothing to the base; it only ties the Example parameter to the test body and to the list of
// examples.
class RegulatorExamples : public testing::TestWithParam<Example> {};

TEST_P(RegulatorExamples, GiveTheDesignersPair) {
    const Example& e = GetParam();
    const ProcessResult r = Calc(e.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A successful answer prints no warnings either, so stray text on stderr fails the example
    // even when the pair is right.
    EXPECT_EQ(r.err, "");
    ExpectInOrder(r.out, e.expected);
}

// Worked numbers. ThreeTerminalJson: 1.25 × (1 + 715/240) + 50 µA × 715 = 5.0097 V; its minimum
// takes Vref 1.2 V, R2 at -1 %, R1 at +1 % and no Iadj, 1.2 × (1 + 707.85/242.4) = 4.7042 V.
// Negative: -1.25 × (1 + 1020/120) - 65 µA × 1020 = -11.9413 V, an error of +58.7 mV because it
// lies above -12 V. The table example types the name in capitals and gets it back as the preset
// spells it. In OverridesWin, --iadj replaces the typical current alone: the worst case keeps the
// preset's 100 µA maximum.
INSTANTIATE_TEST_SUITE_P(
    Pair, RegulatorExamples,
    testing::Values(
        // R2 715 Ohm, 5.010 V typical with 50 uA, 4.704 .. 5.323 V over Vref
        // 1.20 .. 1.30 V, Iadj 0 .. 100 uA and 1 %; json carries the model.
        Example{"ThreeTerminalJson",
                {"pair", "5", "--series", "E96", "--r1", "240", "--regulator", "adj-1v25",
                 "--format", "json"},
                {"{\"regulator\": {\"name\": \"adj-1v25\", \"reference_across\": \"R1\", "
                 "\"negative\": false, \"vref_min\": 1.2, \"vref_typ\": 1.25, \"vref_max\": 1.3, "
                 "\"iadj_min\": null, \"iadj_min_assumed\": 0, \"iadj_typ\": 0.00005, "
                 "\"iadj_max\": 0.0001, \"min_load_typ\": 0.0035, \"min_load_max\": 0.01, ",
                 "\"tj_max\": 125, \"theta_ja\": {\"TO-220\": 50, \"DPAK\": 92, \"SOT-223\": 136}}",
                 "\"pairs\": [\n  {\"r1\": 240, \"r2\": 715, \"vout\": 5.009708333333333, ",
                 "\"vout_min\": 4.704207920792079, \"vout_max\": 5.323372407407407}"}},
        Example{"ThreeTerminalTable",
                {"pair", "5", "--series", "E96", "--r1", "240", "--regulator", "ADJ-1V25",
                 "--count", "1"},
                {"Regulator adj-1v25 (adjustable three-terminal regulator): R1 from OUT to ADJ",
                 "\nSeries E96, Vref 1.25 V, Iadj 50 µA, tolerance 1 %: pairs for Vout 5 V\n"
                 "Worst case over R1 and R2 ±1 %, Vref 1.2 V to 1.3 V, Iadj 0 A to 100 µA\n",
                 "240 Ω  715 Ω   5.0097", "4.7042 .. 5.3234\n"}},
        // A negative VOUT as the value, never an option; the worst case from
        // the most negative to the least.
        Example{"Negative",
                {"pair", "-12", "--regulator", "neg-1v25", "--series", "E96", "--r1", "120",
                 "--count", "1"},
                {"Vref -1.25 V, Iadj 65 µA", "pairs for Vout -12 V\n", "Vref -1.287 V to -1.213 V",
                 "120 Ω  1.02 kΩ  -11.9413  +58.700 mV    +0.489", "-12.5505 .. -11.3193\n"}},
        Example{"NegativeAfterTheOptions",
                {"pair", "--regulator=neg-1v25", "--r1", "120", "--count", "1", "--format", "csv",
                 "-12"},
                {"120,1000,-11.731666666666667,0.2683333333333333,2.236111111111111,"}},
        // The lower-resistor formula: 0.8 V x 4.125 plus 10 nA x 75 kOhm.
        Example{
            "FeedbackPin",
            {"pair", "3.3", "--regulator", "fb-0v8", "--series", "E24", "--r1-range", "10k..100k"},
            {"R1 from OUT to FB, R2 from FB to ground, Vout = Vref × (1 + R1/R2) + Ifb × R1",
             "Ifb 10 nA", "current through R2 at least 10 µA",
             "\n75 kΩ   24 kΩ   3.3007  +750.000 µV"}},
        Example{"OverridesWin",
                {"pair", "5", "--vref", "1.3", "--regulator", "adj-1v25", "--iadj", "0",
                 "--vref-range", "1.29..1.31", "--r1", "240", "--count", "1"},
                {"Vref 1.3 V, Iadj 0 A", "Vref 1.29 V to 1.31 V, Iadj 0 A to 100 µA"}}),
    [](const testing::TestParamInfo<Example>& param) { return std::string(param.param.name); });

// Without --regulator the json is a bare array of pairs, not the object with "regulator" and
// "pairs" that the examples above expect, and a negative VOUT is refused, since only a negative
// regulator gives it a meaning.
TEST(RegulatorCli, AQueryWithoutARegulatorPrintsWhatItAlwaysDid) {
    const ProcessResult r =
        Calc({"pair", "5", "--series", "E96", "--r1", "240", "--format", "json", "--count", "1"});
    EXPECT_TRUE(r.out.starts_with("[\n  {\"r1\": 240")) << r.out;
    const ProcessResult negative = Calc({"pair", "-5"});
    EXPECT_EQ(negative.exitCode, 2);
    EXPECT_EQ(negative.err, "ostrevo-calc: VOUT: '-5' must be above zero\n");
}

// Follows one file through listing and use. The type decides the resistor that carries the
// reference: 3terminal gives R1, normal gives R2.
TEST(RegulatorCli, AListFileWithBothTypesIsReadListedAndUsed) {
    // Currents in this form are in microamperes and come out in amperes: reg_iadj 50 is listed as
    // 0.00005, and 0.01 as 0.00000001, or 10 nA. My317 gives single figures and MyBuck a spread,
    // so both ways of stating them are read.
    const std::string file =
        WriteFile("both.pcbcalc", "(datafile (version 2) (date \"x\") (tool \"y\")\n"
                                  " (regulators\n"
                                  "  (regulator \"My317\" (reg_vref 1.25) (reg_iadj 50)"
                                  " (reg_type 3terminal))\n"
                                  "  (regulator \"MyBuck\" (reg_vref_min 0.588) (reg_vref_typ 0.6)"
                                  " (reg_vref_max 0.612) (reg_iadj_typ 0.01) (reg_iadj_max 0.05)"
                                  " (reg_type normal))))\n");
    const ProcessResult list = Calc({"regulators", "--regulators", file, "--format", "csv"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The single reg_vref fills the minimum, typical and maximum alike, while the single reg_iadj
    // fills only the typical and the maximum. The minimum current stays empty, as it does for
    // MyBuck, which states none.
    EXPECT_TRUE(Contains(list.out, "\nMy317,R1,1.25,1.25,1.25,,0.00005,0.00005,")) << list.out;
    EXPECT_TRUE(Contains(list.out, "\nMyBuck,R2,0.588,0.6,0.612,,0.00000001,0.00000005,"));
    EXPECT_TRUE(Contains(list.out, "\nadj-1v25,R1,")) << "the presets follow";

    // The file's name is MyBuck: the lookup ignores case, and the heading shows the file's own
    // spelling and says where the model came from.
    const ProcessResult used = Calc({"pair", "3.3", "--regulators", file, "--regulator", "mybuck",
                                     "--r1", "100k", "--count", "1"});
    ASSERT_EQ(used.exitCode, 0) << used.err;
    EXPECT_TRUE(used.out.starts_with("Regulator MyBuck (from the list file): R1 from OUT to FB"))
        << used.out;
    // 0.6 x (1 + 100k/22k) + 10 nA x 100k = 3.32827 V.
    EXPECT_TRUE(Contains(used.out, "100 kΩ  22 kΩ   3.3283")) << used.out;
    const ProcessResult three = Calc(
        {"pair", "5", "--regulators", file, "--regulator", "MY317", "--r1", "240", "--count", "1"});
    EXPECT_TRUE(Contains(three.out, "Iadj 50 µA, tolerance")) << three.out;
}

// A list file's three-terminal part states no minimum load: the divider rule
// applies, and a refusal names it and its option, never --min-current, which
// nobody typed. Typed, --min-current replaces the rule and is named.
TEST(RegulatorCli, ARefusalNamesTheRuleThatApplied) {
    // The maximum pin current of 100 µA is what the rule multiplies: 100 × 100 µA asks for 10 mA
    // through the divider.
    const std::string file =
        WriteFile("rule.pcbcalc", "(datafile (version 2) (regulators (regulator \"My317\""
                                  " (reg_vref_typ 1.25) (reg_iadj_typ 50) (reg_iadj_max 100)"
                                  " (reg_type 3terminal))))\n");
    // Holds only the message; the loop adds the program's name in front and the newline behind.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // For a reference across R1 the worst corner is the lowest Vref with R1 at +1 %: 1.25 V /
    // 242.4 Ω = 5.16 mA, and 10 mA needs at most 1.25 / (0.01 × 1.01) = 123.76 Ω. That is printed
    // as 123.7, rounded down so that the value named still meets the rule. For fb-0v8 the rule
    // bounds R2: 0.792 / (10 µA × 1.01) = 78.4 kΩ, and the R1 that gives 3.3 V with it is 244.8
    // kΩ. In the last case the same sum gives about 2 µΩ, below the 1 mΩ where the range starts,
    // so no R1 is offered.
    const Case cases[] = {
        {{"pair", "5", "--r1", "240", "--regulators", file, "--regulator", "My317"},
         "--divider-ratio 100 (the divider rule: 100 × the pin current's maximum 100 µA = 10 mA): "
         "R1 = 240 Ω carries only 5.16 mA at the worst corner (Vref 1.25 V, R1 +1 %); the largest "
         "R1 that would do is 123.7 Ω"},
        {{"--language", "ru", "pair", "5", "--r1", "240", "--regulators", file, "--regulator",
          "My317"},
         "--divider-ratio 100 (правило делителя: 100 × макс. ток вывода 100 мкА = 10 мА): через "
         "R1 = 240 Ом в худшем случае (Vref 1.25 В, R1 +1 %) течет только 5.16 мА; подойдет R1 не "
         "больше 123.7 Ом"},
        {{"pair", "5", "--r1", "240", "--regulators", file, "--regulator", "My317",
          "--divider-ratio", "300"},
         "--divider-ratio 300 (the divider rule: 300 × the pin current's maximum 100 µA = 30 mA): "
         "R1 = 240 Ω carries only 5.16 mA at the worst corner (Vref 1.25 V, R1 +1 %); the largest "
         "R1 that would do is 41.25 Ω"},
        {{"pair", "5", "--r1", "240", "--regulators", file, "--regulator", "My317", "--min-current",
          "6m"},
         "--min-current 6 mA: R1 = 240 Ω carries only 5.16 mA at the worst corner (Vref 1.25 V, R1 "
         "+1 %); the largest R1 that would do is 206.2 Ω"},
        {{"--language", "ru", "pair", "3.3", "--regulator", "fb-0v8", "--r1", "1M"},
         "--divider-ratio 100 (правило делителя: 100 × макс. ток вывода 100 нА = 10 мкА): R1 = "
         "1 МОм не дает 3.3 В ни с одним R2, обеспечивающим этот ток в худшем случае (Vref 792 мВ, "
         "R2 +1 %); подойдет R1 не больше 244.8 кОм"},
        {{"--language", "ru", "pair", "3.3", "--regulator", "fb-0v8", "--r1-range", "500k..2M"},
         "--divider-ratio 100 (правило делителя: 100 × макс. ток вывода 100 нА = 10 мкА): ни одно "
         "R1 ряда E24 от 500 кОм до 2 МОм не дает 3.3 В с R2, обеспечивающим этот ток в худшем "
         "случае (Vref 792 мВ, R2 +1 %); подойдет R1 не больше 244.8 кОм"},
        {{"--language", "ru", "pair", "0.800001", "--regulator", "fb-0v8", "--r1", "10k",
          "--min-current", "0.5"},
         "--min-current 500 мА: R1 = 10 кОм не дает 800.001 мВ ни с одним R2, обеспечивающим этот "
         "ток в худшем случае (Vref 792 мВ, R2 +1 %); не подойдет ни одно R1 от 1 мОм до 1 ГОм"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Calc(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ostrevo-calc: " + c.err + "\n");
    }
}

// A round trip: the presets are written out, read back as a list file and written again. Equal
// texts also show that a model from the file takes the place of the preset of the same name, since
// otherwise each would appear twice.
TEST(RegulatorCli, PresetsWrittenAsPcbcalcReadBackTheSame) {
    const ProcessResult written = Calc({"regulators", "--format", "pcbcalc"});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const std::string file = WriteFile("presets.pcbcalc", written.out);
    const ProcessResult again = Calc({"regulators", "--regulators", file, "--format", "pcbcalc"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The same file but for the date it was written.
    const auto withoutDate = [](std::string text) {
        // The date must be there: with no match, erase gets a position past the end and throws,
        // which fails the test. The closing bracket is left in place in both texts, so they still
        // compare equal.
        const std::size_t at = text.find("(date \"");
        return text.erase(at, text.find(')', at) - at);
    };
    EXPECT_EQ(withoutDate(again.out), withoutDate(written.out));
    const ProcessResult json = Calc({"regulators", "--regulators", file, "--format", "json"});
    // The sign survives the trip, and for a negative part vref_min is the most negative figure,
    // not the smallest in size.
    EXPECT_TRUE(Contains(json.out, "\"name\": \"neg-1v25\", \"reference_across\": \"R1\", "
                                   "\"negative\": true, \"vref_min\": -1.287"));
    // What the form drops is said as it is written, naming the models that
    // lose figures (the feedback presets have none to lose); the file's own
    // models, read back, have nothing more to lose.
    EXPECT_EQ(written.err, "ostrevo-calc: warning: the pcbcalc file has no place for the minimum "
                           "load, the dropout, the junction limit and the thermal resistances: "
                           "adj-1v25, adj-1v25-ldo, neg-1v25, shunt-2v495 read back from it "
                           "without them\n");
    // The second run reads models that already lack those figures, so there is nothing to warn
    // about; a warning here would mean the built-in presets had been written instead of the
    // file's.
    EXPECT_EQ(again.err, "");
    const ProcessResult russian = Calc({"--language", "ru", "regulators", "--format", "pcbcalc"});
    EXPECT_EQ(russian.err, "ostrevo-calc: предупреждение: в файле pcbcalc нет места для "
                           "минимальной нагрузки, падения напряжения, предельной температуры и "
                           "тепловых сопротивлений: adj-1v25, adj-1v25-ldo, neg-1v25, shunt-2v495 "
                           "прочитаются из него без них\n");
    // And read back, the preset is checked without them: the divider rule
    // instead of its minimum load, no junction limit.
    const ProcessResult check =
        Calc({"check", "--r1", "240", "--r2", "720", "--vin", "12", "--regulator", "adj-1v25",
              "--regulators", file, "--format", "json"});
    // The built-in adj-1v25 states a minimum load and a junction limit of 125, as the json example
    // above shows. Getting the rule and the null instead proves that the model was taken from the
    // file although the names are equal.
    EXPECT_TRUE(Contains(check.out, "\"rule\": \"divider_ratio\"")) << check.out;
    EXPECT_TRUE(Contains(check.out, "\"tj_max\": null")) << check.out;
}

// Covers three kinds of refusal: a list file that cannot be used, a name nobody defined, and a
// voltage whose sign does not suit the regulator.
TEST(RegulatorCli, RefusalsNameTheFileLineAndColumn) {
    // Lines and columns count from 1. On the third line, with its two leading spaces, the x after
    // reg_type stands in column 44, so the position points at the bad word and not at the bracket
    // that opens its form.
    const std::string bad =
        WriteFile("bad.pcbcalc",
                  "(datafile\n (regulators\n  (regulator \"A\" (reg_vref 1.25) (reg_type x))))");
    // Both commands read the file, and both must refuse it with the same text: a bad list stops
    // even a plain listing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"pair", "5", "--regulators", bad, "--regulator", "A"},
          std::vector<std::string>{"regulators", "--regulators", bad}}) {
        const ProcessResult r = Calc(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ostrevo-calc: " + bad + ":3:44: expected normal or 3terminal\n");
    }
    // The language changes the wording only; the program's name, the path and the position stay as
    // they are.
    const ProcessResult ru =
        Calc({"--language", "ru", "pair", "5", "--regulators", bad, "--regulator", "A"});
    EXPECT_EQ(ru.err, "ostrevo-calc: " + bad + ":3:44: ожидалось normal или 3terminal\n");

    const ProcessResult unknown = Calc({"pair", "5", "--regulator", "lm-nope"});
    EXPECT_EQ(unknown.exitCode, 2);
    // The names come in the order of the presets, so adding or moving a preset changes this text.
    EXPECT_EQ(unknown.err, "ostrevo-calc: --regulator: there is no regulator 'lm-nope'; there are "
                           "adj-1v25, adj-1v25-ldo, neg-1v25, fb-0v8, fb-0v6, shunt-2v495\n");
    // The mirror of the refusal of -5 without a regulator: with a negative one, VOUT must lie
    // below zero.
    const ProcessResult positive = Calc({"pair", "12", "--regulator", "neg-1v25"});
    EXPECT_EQ(positive.exitCode, 2);
    EXPECT_EQ(positive.err,
              "ostrevo-calc: value VOUT must be below zero for a negative regulator\n");
    // A positive reference for a negative part is refused for itself, not
    // for the VOUT it would turn positive; in pair and in check alike.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"pair", "-12", "--regulator", "neg-1v25", "--vref", "1.3"},
          std::vector<std::string>{"check", "--r1", "120", "--r2", "1k", "--vin", "20",
                                   "--regulator", "neg-1v25", "--vref", "1.3"}}) {
        const ProcessResult vref = Calc(args);
        EXPECT_EQ(vref.exitCode, 2) << args[0];
        EXPECT_EQ(vref.err,
                  "ostrevo-calc: value --vref must be below zero for a negative regulator\n");
    }
    std::vector<std::string> russian{"--language",  "ru",       "pair",   "-12",
                                     "--regulator", "neg-1v25", "--vref", "1.3"};
    EXPECT_EQ(Calc(russian).err, "ostrevo-calc: значение --vref должно быть меньше нуля: "
                                 "стабилизатор отрицательного напряжения\n");
    // The message ends with the cause of the failure, whose wording is not fixed here; the test
    // therefore looks only for the part before it.
    const ProcessResult missing = Calc(
        {"pair", "5", "--regulators", testing::TempDir() + "none.pcbcalc", "--regulator", "x"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(Contains(missing.err, "none.pcbcalc: cannot read the file: ")) << missing.err;
    const std::string good =
        WriteFile("good.pcbcalc",
                  "(datafile (regulators (regulator \"A\" (reg_vref 1.25) (reg_type normal))))");
    // The file itself is sound, but no --regulator picks a model from it. That is reported with
    // 64, apart from the 2 used for the bad values and files above.
    const ProcessResult fileAlone = Calc({"pair", "5", "--regulators", good});
    EXPECT_EQ(fileAlone.exitCode, 64);
}

} // namespace

/*
 * Checks that regulator lists survive the trip through their text form, that malformed text is
 * refused at an exact position, and that a chosen model completes a query being typed. Good text
 * passes through Read, which turns a refusal into a test failure and an empty list, so callers
 * check the size before indexing. Round trips go from models to text and back, and are compared by
 * value on the fields the text carries. Refusals come from a table of bad inputs giving line,
 * column and expected item. The last test drives a PairQueryReader, where the order of
 * setRegulator and read calls matters to what is being proved.
 */
#include "design/field_reader.h"
#include "design/regulator_list_file.h"
#include "design/regulator_model.h"
#include "present/sentences.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using ostrevo::Compare;
using ostrevo::DecimalValue;
using ostrevo::Topology;
using ostrevo::design::ListFileError;
using ostrevo::design::ListFileExpectation;
using ostrevo::design::ReadRegulatorList;
using ostrevo::design::RegulatorModel;

using Models = std::vector<RegulatorModel>;

// Two empty values count as equal, and one empty against one filled does not. The size of the test
// lies in the order: has_value is compared first, so by the time Compare runs both sides are known
// to be filled. Compare is used so that the numeric value decides, as with 1.25 held as 125 and
// exponent -2.
bool Same(const std::optional<DecimalValue>& a, const std::optional<DecimalValue>& b) {
    return a.has_value() == b.has_value() && (!a || Compare(*a, *b) == 0);
}

// What the file form carries of a model.
void ExpectSameInTheFileForm(const RegulatorModel& read, const RegulatorModel& written) {
    // pinCurrentMin is left out of the comparison on purpose of the format: the reading test shows
    // it stays empty even when the other pin currents are given. The model's name is added to the
    // later messages so that a failure inside a loop can be traced.
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.topology, written.topology) << written.name;
    EXPECT_TRUE(Same(read.vrefMin, written.vrefMin)) << written.name;
    EXPECT_TRUE(Same(read.vrefTyp, written.vrefTyp)) << written.name;
    EXPECT_TRUE(Same(read.vrefMax, written.vrefMax)) << written.name;
    EXPECT_TRUE(Same(read.pinCurrentTyp, written.pinCurrentTyp)) << written.name;
    EXPECT_TRUE(Same(read.pinCurrentMax, written.pinCurrentMax)) << written.name;
}

// ADD_FAILURE is used because the fatal ASSERT macros need a function returning void. The test
// therefore carries on with an empty list after a refusal, and the caller's size assertion is what
// stops it.
Models Read(std::string_view text) {
    auto read = ReadRegulatorList(text);
    if (const auto* error = std::get_if<ListFileError>(&read)) {
        ADD_FAILURE() << "refused at " << error->line << ":" << error->column;
        return {};
    }
    return std::get<Models>(std::move(read));
}

TEST(RegulatorListFile, ReadsLegacyAndNewTokensOfBothTypes) {
    // The first entry uses the single-value tokens and the second the min, typ and max ones.
    // Exponent forms such as 8.16e-1 and 1e-01 are mixed in to show that both notations are read.
    const Models models = Read("(datafile (version 2) (date \"2026-01-01\") (tool \"x\")\n"
                               "  (regulators\n"
                               "    (regulator \"Old 3T\" (reg_vref 1.25) (reg_iadj 50)"
                               " (reg_type 3terminal))\n"
                               "    (regulator \"New FB\" (reg_vref_min 0.784) (reg_vref_typ 0.8)"
                               " (reg_vref_max 8.16e-1) (reg_iadj_typ 0.01) (reg_iadj_max 1e-01)"
                               " (reg_type normal))))\n");
    ASSERT_EQ(models.size(), 2U);
    EXPECT_EQ(models[0].name, "Old 3T");
    EXPECT_EQ(models[0].topology, Topology::AcrossR1);
    // The legacy tokens give typ = min = max; the pin current is in uA.
    EXPECT_TRUE(Same(models[0].vrefMin, DecimalValue{125, -2}));
    EXPECT_TRUE(Same(models[0].vrefMax, DecimalValue{125, -2}));
    // 50 in the file is 50 uA, which is 5e-5 A, hence coefficient 5 with exponent -5.
    EXPECT_TRUE(Same(models[0].pinCurrentTyp, DecimalValue{5, -5}));
    EXPECT_TRUE(Same(models[0].pinCurrentMax, DecimalValue{5, -5}));
    EXPECT_FALSE(models[0].pinCurrentMin.has_value());
    EXPECT_EQ(models[1].topology, Topology::AcrossR2);
    EXPECT_TRUE(Same(models[1].vrefMax, DecimalValue{816, -3}));
    // 1e-01 uA is 1e-7 A.
    EXPECT_TRUE(Same(models[1].pinCurrentMax, DecimalValue{1, -7}));
    // Names are found without case, the file's before the presets.
    const auto found = ostrevo::design::FindRegulator("new fb", models);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "New FB");
}

TEST(RegulatorListFile, PresetsWrittenAndReadBackAreTheSame) {
    const auto presets = ostrevo::design::PresetRegulators();
    // The date and tool name are arguments, so the output depends on nothing but its inputs. The
    // second write below must pass the same two strings for the texts to match.
    const std::string written =
        ostrevo::design::WriteRegulatorList(presets, "2026-12-16T00:00:00Z", "test");
    const Models read = Read(written);
    ASSERT_EQ(read.size(), presets.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        ExpectSameInTheFileForm(read[i], presets[i]);
    }
    // Once more from the file's own models: a fixed point.
    EXPECT_EQ(ostrevo::design::WriteRegulatorList(read, "2026-12-16T00:00:00Z", "test"), written);
    // Numbers as "%g" writes them, exactly: small ones with an exponent, a
    // name's quote escaped.
    RegulatorModel odd;
    odd.name = "a \"b\" \\ c";
    // Nine significant digits, more than the six a plain "%g" keeps, so a writer that rounded
    // would fail here.
    odd.vrefTyp = DecimalValue{123456789, -8};
    // Stored in amperes and written in uA: 5e-13 A becomes 5e-07, and 25e1 A becomes 2.5e+08.
    // Fields left empty, such as vrefMin, produce no token.
    odd.pinCurrentTyp = DecimalValue{5, -13};
    odd.pinCurrentMax = DecimalValue{25, 1};
    const std::string text = ostrevo::design::WriteRegulatorList({&odd, 1}, "d", "t");
    EXPECT_NE(text.find("(regulator \"a \\\"b\\\" \\\\ c\" (reg_vref_typ 1.23456789)"
                        " (reg_iadj_typ 5e-07) (reg_iadj_max 2.5e+08)"),
              std::string::npos)
        << text;
    const Models back = Read(text);
    ASSERT_EQ(back.size(), 1U);
    ExpectSameInTheFileForm(back[0], odd);
}

// One bad input and the refusal it must give. Line and column count from 1, and name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct Malformed {
    const char* name;
    const char* text;
    int line;
    int column;
    ListFileExpectation expected;
};

class RegulatorListFileRefusal : public testing::TestWithParam<Malformed> {};

TEST_P(RegulatorListFileRefusal, SaysWhereAndWhatWasExpected) {
    const Malformed& m = GetParam();
    const auto read = ReadRegulatorList(m.text);
    // Must be fatal: std::get below throws if the text was accepted.
    ASSERT_TRUE(std::holds_alternative<ListFileError>(read)) << "read, nothing refused";
    const ListFileError& error = std::get<ListFileError>(read);
    EXPECT_EQ(error.line, m.line);
    EXPECT_EQ(error.column, m.column);
    EXPECT_EQ(error.expected, m.expected);
}

INSTANTIATE_TEST_SUITE_P(
    FiveAndMore, RegulatorListFileRefusal,
    testing::Values(
        Malformed{"Empty", "", 1, 1, ListFileExpectation::Token},
        Malformed{"NotADatafile", "(regulators)", 1, 2, ListFileExpectation::Token},
        Malformed{"Unclosed", "(datafile (version 2)\n  (regulators\n", 3, 1,
                  ListFileExpectation::Token},
        Malformed{"BadNumber",
                  "(datafile (regulators\n (regulator \"A\" (reg_vref 1,25) (reg_type normal))))",
                  2, 27, ListFileExpectation::Number},
        Malformed{"UnknownType",
                  "(datafile (regulators\n (regulator \"A\" (reg_vref 1.25) (reg_type ldo))))", 2,
                  43, ListFileExpectation::RegulatorType},
        Malformed{"UnknownField",
                  "(datafile (regulators (regulator \"A\" (reg_vout 5) (reg_type normal))))", 1, 39,
                  ListFileExpectation::RegulatorField},
        Malformed{"NoReference", "(datafile (regulators (regulator \"A\" (reg_type normal))))", 1,
                  55, ListFileExpectation::Reference},
        Malformed{"SameNameTwice",
                  "(datafile (regulators\n (regulator \"A\" (reg_vref 1.25) (reg_type normal))\n"
                  " (regulator \"a\" (reg_vref 1.25) (reg_type normal))))",
                  3, 13, ListFileExpectation::NewName},
        Malformed{"NegativePinCurrent",
                  "(datafile (regulators (regulator \"A\" (reg_vref 1.25) (reg_iadj -5)"
                  " (reg_type normal))))",
                  1, 64, ListFileExpectation::NonNegative},
        Malformed{"Unordered",
                  "(datafile (regulators (regulator \"A\" (reg_vref_min 1.3) (reg_vref_typ 1.25)"
                  " (reg_type 3terminal))))",
                  1, 97, ListFileExpectation::Ordered},
        Malformed{"TrailingText", "(datafile (version 2)) x", 1, 24,
                  ListFileExpectation::EndOfFile},
        Malformed{"UnterminatedName", "(datafile (regulators (regulator \"A", 1, 34,
                  ListFileExpectation::Name}),
    [](const testing::TestParamInfo<Malformed>& param) { return std::string(param.param.name); });

TEST(RegulatorListFile, TheRefusalNamesFileLineAndColumnInTheLanguage) {
    const auto read = ReadRegulatorList("(datafile (regulators\n (regulator \"A\" (reg_vref x)))");
    ASSERT_TRUE(std::holds_alternative<ListFileError>(read));
    const ListFileError& error = std::get<ListFileError>(read);
    // The error holds only a position and an expectation, so the file name is supplied here. The
    // prefix is the same in both languages and only the phrase changes.
    EXPECT_EQ(ostrevo::design::ListFileErrorText(error, "my.pcbcalc", ostrevo::lgEnglish),
              "my.pcbcalc:2:27: expected a number");
    EXPECT_EQ(ostrevo::design::ListFileErrorText(error, "my.pcbcalc", ostrevo::lgRussian),
              "my.pcbcalc:2:27: ожидалось число");
}

// A model fills what the user left to it; what the user typed stays, in
// whichever order the two came.
TEST(RegulatorModel, FillsTheFieldsNotTypedAndTheDividerRule) {
    using ostrevo::design::Field;
    ostrevo::design::PairQueryReader reader;
    // read returns an empty optional when the text is accepted, so false means success. Vref is
    // typed before the model is set, to prove that setRegulator does not overwrite it.
    ASSERT_FALSE(reader.read(Field::Vref, "1.3"));
    reader.setRegulator(*ostrevo::design::FindRegulator("ADJ-1V25", {}));
    ASSERT_FALSE(reader.read(Field::Vout, "5"));
    ostrevo::PairQuery q = reader.query().search;
    // The typed 1.3 stays, while the range, which was not typed, comes from the model.
    EXPECT_TRUE(Same(q.vref, DecimalValue{13, -1}));
    ASSERT_TRUE(q.vrefRange.has_value());
    EXPECT_TRUE(Same(q.vrefRange->low, DecimalValue{12, -1}));
    EXPECT_TRUE(Same(q.iadj, DecimalValue{5, -5}));
    ASSERT_TRUE(q.iadjRange.has_value());
    EXPECT_TRUE(Same(q.iadjRange->low, DecimalValue{}));
    EXPECT_TRUE(Same(q.iadjRange->high, DecimalValue{1, -4}));
    // A three-terminal part with a minimum load: no divider rule.
    EXPECT_FALSE(q.minCurrent.has_value());

    ostrevo::design::PairQueryReader fb;
    // The name is given in lower case and the list is empty, so the match comes from the presets.
    // Here the model is set first and the ratio typed afterwards, the reverse of the order above.
    fb.setRegulator(*ostrevo::design::FindRegulator("fb-0v8", {}));
    ASSERT_FALSE(fb.read(Field::DividerRatio, "250"));
    q = fb.query().search;
    EXPECT_EQ(q.topology, Topology::AcrossR2);
    ASSERT_TRUE(q.minCurrent.has_value());
    EXPECT_TRUE(Same(*q.minCurrent, DecimalValue{25, -6})); // 250 x 100 nA
    // The divider rule also brings a lower bound for R1, here 1e4, or 10 kilohms.
    EXPECT_TRUE(Same(q.r1Low, DecimalValue{1, 4}));

    // A negative regulator takes VOUT and Vref negative; a positive one refuses it.
    ostrevo::design::PairQueryReader neg;
    neg.setRegulator(*ostrevo::design::FindRegulator("neg-1v25", {}));
    EXPECT_FALSE(neg.read(Field::Vout, "-12"));
    EXPECT_FALSE(neg.read(Field::VrefRange, "-1.3..-1.2"));
    // Back to the first reader, which still holds the positive ADJ-1V25. A filled result is the
    // refusal.
    EXPECT_TRUE(reader.read(Field::Vout, "-12").has_value());
}

} // namespace

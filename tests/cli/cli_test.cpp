// Runs the real ostrevo-calc binary and checks what a script sees: stdout,
// stderr and the exit status.
#include "ostrevo/identity.h"
#include "tests/cli/run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using ostrevo::test::ProcessOptions;
using ostrevo::test::ProcessResult;
using ostrevo::test::RunProcess;

// Russian messages with the C library's numbers (a point): the lines most
// tests below expect. The locale need not be installed for the language.
const ProcessOptions RussianMessages{{"LANG=C", "LC_MESSAGES=ru_RU.UTF-8"}, {}};
// English messages, the "C" locale's.
const ProcessOptions EnglishMessages{{"LC_ALL=C"}, {}};

constexpr std::string_view EnglishSynopsis =
    "Usage: ostrevo-calc [--decimal-separator C] MODE TEXT_A TEXT_B\n"
    "       ostrevo-calc COMMAND [arguments and options]\n"
    "       ostrevo-calc --help | --version | COMMAND --help\n";
constexpr std::string_view RussianSynopsis =
    "Использование: ostrevo-calc [--decimal-separator C] РЕЖИМ ТЕКСТ_A ТЕКСТ_B\n"
    "               ostrevo-calc КОМАНДА [аргументы и параметры]\n"
    "               ostrevo-calc --help | --version | КОМАНДА --help\n";

ProcessResult Calc(const std::vector<std::string>& args,
                   const ProcessOptions& options = RussianMessages) {
    return RunProcess(OSTREVO_CALC_PATH, args, options);
}

struct ResultCase {
    std::string name;
    std::vector<std::string> args;
    std::string out;
};

class CalcResults : public testing::TestWithParam<ResultCase> {};

TEST_P(CalcResults, PrintsTheLinesOnStdoutOnly) {
    const ResultCase& c = GetParam();
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CalcResults,
    testing::Values(
        ResultCase{"VoutComma",
                   {"--decimal-separator", ",", "vout", "240", "720"},
                   "Расчет выходного напряжения Vout по R1 и R2\n\nVout = 5,00 В\n"},
        ResultCase{"R2Point",
                   {"--decimal-separator", ".", "r2", "5", "240"},
                   "Расчет сопротивления R2 по Vout и R1\n\nТочное значение\nR2 = 720.00 Ом\n"
                   "Стандартное значение\nR2 = 750 Ом\n"},
        ResultCase{"R1EqualsForm",
                   {"--decimal-separator=,", "r1", "5", "720"},
                   "Расчет сопротивления R1 по Vout и R2\n\nТочное значение\nR1 = 240,00 Ом\n"
                   "Стандартное значение\nR1 = 240 Ом\n"},
        // The separator option decides how the texts are read, too.
        ResultCase{"ReadsCommaFraction",
                   {"--decimal-separator=,", "r2", "2,5", "240"},
                   "Расчет сопротивления R2 по Vout и R1\n\nТочное значение\nR2 = 240,00 Ом\n"
                   "Стандартное значение\nR2 = 240 Ом\n"},
        ResultCase{"LastSeparatorWins",
                   {"--decimal-separator", ",", "--decimal-separator=.", "vout", "2.5", "5"},
                   "Расчет выходного напряжения Vout по R1 и R2\n\nVout = 3.75 В\n"},
        // After MODE nothing is an option: a leading '-' is the number's sign.
        ResultCase{"NegativeTextsAreTexts",
                   {"vout", "-240", "-720"},
                   "Расчет выходного напряжения Vout по R1 и R2\n\nVout = 5.00 В\n"},
        ResultCase{"DoubleDashEndsOptions",
                   {"--", "vout", "240", "720"},
                   "Расчет выходного напряжения Vout по R1 и R2\n\nVout = 5.00 В\n"},
        ResultCase{"StandardValueBelowTenOhms",
                   {"r2", "1.25", "1"},
                   "Расчет сопротивления R2 по Vout и R1\n\nТочное значение\nR2 = 0.00 Ом\n"
                   "Стандартное значение\nR2 = 1 Ом\n"}),
    [](const auto& test) { return test.param.name; });

struct FailureCase {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string err;
};

class CalcFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(CalcFailures, PrintsOnlyTheMessageOnStderr) {
    const FailureCase& c = GetParam();
    const ProcessResult r = Calc(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    NoticesAndErrors, CalcFailures,
    testing::Values(
        FailureCase{"MissingInputIsAWarning",
                    {"vout", "", "720"},
                    1,
                    "Внимание: Введены не все параметры (R1,R2)\n"},
        FailureCase{"MissingVoltageInR2Mode",
                    {"r2", "", "240"},
                    1,
                    "Внимание: Введены не все параметры (Vout,R1)\n"},
        // The "\r" of the notice becomes a line break; R2 is never converted.
        FailureCase{"VoltageBelowFloor",
                    {"r1", "1.19", "abc"},
                    1,
                    "Ошибка: Выходное напряжение не может\nбыть меньше 1.2 В\n"},
        FailureCase{"ConversionError",
                    {"vout", "abc", "720"},
                    2,
                    "'abc' is not a valid floating point value.\n"},
        // A blank is not a missing input: it goes on to conversion and fails.
        FailureCase{"BlankIsNotMissing",
                    {"vout", " ", "720"},
                    2,
                    "' ' is not a valid floating point value.\n"},
        // Texts after MODE are never options.
        FailureCase{"OptionAfterModeIsAText",
                    {"r2", "5", "--help"},
                    2,
                    "'--help' is not a valid floating point value.\n"},
        FailureCase{
            "DivisionByZero", {"vout", "0", "720"}, 2, "Floating point division by zero.\n"},
        FailureCase{"ZeroByZero", {"vout", "0", "0"}, 2, "Invalid floating point operation.\n"},
        FailureCase{"Overflow", {"vout", "1", "1e500"}, 2, "Floating point overflow.\n"}),
    [](const auto& test) { return test.param.name; });

struct UsageCase {
    std::string name;
    std::vector<std::string> args;
    std::string reason;
};

class CalcUsage : public testing::TestWithParam<UsageCase> {};

// The reason, the usage lines and the pointer to --help, nothing else.
TEST_P(CalcUsage, ExplainsAndShowsTheUsageOnStderr) {
    const UsageCase& c = GetParam();
    const ProcessResult r = Calc(c.args, EnglishMessages);
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ostrevo-calc: " + c.reason + "\n" + std::string(EnglishSynopsis) +
                         "Run 'ostrevo-calc --help' for the modes and options.\n");
}

INSTANTIATE_TEST_SUITE_P(
    WrongUsage, CalcUsage,
    testing::Values(
        UsageCase{"NoArguments", {}, "no mode given"},
        UsageCase{"OnlyASeparator", {"--decimal-separator", ","}, "no mode given"},
        UsageCase{"UnknownMode",
                  {"r3", "1", "2"},
                  "unknown mode 'r3' (vout, r1, r2, pair, check, regulators, yield or nearest)"},
        UsageCase{"OneText", {"vout", "240"}, "mode vout takes two texts, 1 given"},
        UsageCase{"ThreeTexts", {"r1", "5", "720", "1"}, "mode r1 takes two texts, 3 given"},
        UsageCase{"UnknownOption", {"--verbose", "vout", "1", "2"}, "unknown option '--verbose'"},
        UsageCase{"SeparatorWithoutValue",
                  {"--decimal-separator"},
                  "option --decimal-separator needs a value"},
        UsageCase{"SeparatorNotCommaOrPoint",
                  {"--decimal-separator", ";", "vout", "1", "2"},
                  "--decimal-separator takes ',' or '.', not ';'"},
        UsageCase{"SeparatorEmpty",
                  {"--decimal-separator=", "vout", "1", "2"},
                  "--decimal-separator takes ',' or '.', not ''"},
        // A lone "--" ends the options: what follows is the mode, whatever it looks like.
        UsageCase{"OptionAfterDoubleDash",
                  {"--", "--decimal-separator", ",", "vout", "1", "2"},
                  "unknown mode '--decimal-separator' (vout, r1, r2, pair, check, regulators, "
                  "yield or nearest)"}),
    [](const auto& test) { return test.param.name; });

// The usage errors speak the language of the run, --language's wherever it
// stands among the options, even after the one that went wrong.
TEST(CalcUsageLanguage, TheReasonAndTheUsageSpeakTheLanguage) {
    const std::string russianHint = "Режимы и параметры: 'ostrevo-calc --help'.\n";
    const std::string englishHint = "Run 'ostrevo-calc --help' for the modes and options.\n";
    const struct {
        std::vector<std::string> args;
        const ProcessOptions& options;
        std::string err;
    } cases[] = {
        {{},
         RussianMessages,
         "ostrevo-calc: не задан режим\n" + std::string(RussianSynopsis) + russianHint},
        {{"--language", "en"},
         RussianMessages,
         "ostrevo-calc: no mode given\n" + std::string(EnglishSynopsis) + englishHint},
        {{"--decimal-separator=;", "--language", "ru", "vout", "1", "2"},
         EnglishMessages,
         "ostrevo-calc: --decimal-separator принимает ',' или '.', а не ';'\n" +
             std::string(RussianSynopsis) + russianHint},
        {{"--verbose"},
         RussianMessages,
         "ostrevo-calc: неизвестный параметр '--verbose'\n" + std::string(RussianSynopsis) +
             russianHint},
        {{"--decimal-separator"},
         RussianMessages,
         "ostrevo-calc: параметру --decimal-separator нужно значение\n" +
             std::string(RussianSynopsis) + russianHint},
        {{"r3", "1", "2"},
         RussianMessages,
         "ostrevo-calc: неизвестный режим 'r3' (vout, r1, r2, pair, check, regulators, yield "
         "или nearest)\n" +
             std::string(RussianSynopsis) + russianHint},
        {{"vout", "1"},
         RussianMessages,
         "ostrevo-calc: режиму vout нужны два текста, задано: 1\n" + std::string(RussianSynopsis) +
             russianHint},
        // A wrong --language cannot choose: the user's language says so.
        {{"--language", "de", "vout", "1", "2"},
         RussianMessages,
         "ostrevo-calc: --language принимает ru или en, а не 'de'\n" +
             std::string(RussianSynopsis) + russianHint},
        {{"--language", "en", "--language", "de"},
         RussianMessages,
         "ostrevo-calc: --language takes ru or en, not 'de'\n" + std::string(EnglishSynopsis) +
             englishHint},
        // The subcommands' shared option syntax speaks it too.
        {{"--language=ru", "pair", "5", "--count"},
         EnglishMessages,
         "ostrevo-calc: параметру --count нужно значение\n" + std::string(RussianSynopsis) +
             russianHint},
    };
    for (const auto& c : cases) {
        const ProcessResult r = Calc(c.args, c.options);
        EXPECT_EQ(r.exitCode, 64) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err) << testing::PrintToString(c.args);
    }
}

TEST(CalcInfo, Version) {
    const ProcessResult r = Calc({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "ostrevo-calc " OSTREVO_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

// The default separator comes from the locale; a comma locale is compiled for
// the test into a private folder, so the machine needs no generated locales.
class LocaleSeparator : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: CTest runs the tests of this suite in
        // parallel processes, which must not write one locale at once.
        localeDir_ = std::filesystem::path(testing::TempDir()) /
                     ("ostrevo-cli-locales-" + std::to_string(getpid()));
        std::filesystem::create_directories(localeDir_);
        const auto target = localeDir_ / "ru_RU.UTF-8";
        RunProcess("/usr/bin/localedef", {"-i", "ru_RU", "-f", "UTF-8", target.string()},
                   {{"PATH=/usr/bin:/bin"}, {}});
        available_ = std::filesystem::exists(target / "LC_NUMERIC");
    }

    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(localeDir_, ignored);
    }

    void SetUp() override {
        if (!available_) {
            // Under the test command the package is installed, so a skip
            // there would hide a missing install step.
            const char* strict = std::getenv("OSTREVO_REQUIRE_TOOLS");
            if (strict != nullptr && std::string_view(strict) == "1") {
                FAIL() << "localedef could not build ru_RU.UTF-8 (package locales)";
            }
            GTEST_SKIP() << "localedef could not build ru_RU.UTF-8 (package locales missing)";
        }
    }

    static std::string VoutLine(std::vector<std::string> environment) {
        environment.push_back("LOCPATH=" + localeDir_.string());
        const ProcessResult r = Calc({"vout", "240", "720"}, {environment, {}});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out.substr(r.out.rfind("Vout"));
    }

    static inline std::filesystem::path localeDir_;
    static inline bool available_ = false;
};

// The unit shows the language: Russian only where the messages' locale is.
TEST_F(LocaleSeparator, FollowsLangLcNumericAndLcAll) {
    EXPECT_EQ(VoutLine({"LANG=ru_RU.UTF-8"}), "Vout = 5,00 В\n");
    EXPECT_EQ(VoutLine({"LANG=C", "LC_NUMERIC=ru_RU.UTF-8"}), "Vout = 5,00 V\n");
    EXPECT_EQ(VoutLine({"LC_NUMERIC=ru_RU.UTF-8", "LC_ALL=C"}), "Vout = 5.00 V\n");
    EXPECT_EQ(VoutLine({"LC_ALL=C.UTF-8"}), "Vout = 5.00 V\n");
    // A locale that is not installed leaves the C library's "C": a point.
    EXPECT_EQ(VoutLine({"LANG=xx_XX.UTF-8"}), "Vout = 5.00 V\n");
    // Only the numeric category needs to exist.
    EXPECT_EQ(VoutLine({"LANG=xx_XX.UTF-8", "LC_NUMERIC=ru_RU.UTF-8"}), "Vout = 5,00 V\n");
    // The language and the separator are separate choices.
    EXPECT_EQ(VoutLine({"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_US.UTF-8"}), "Vout = 5,00 V\n");
    EXPECT_EQ(VoutLine({"LANG=ru_RU.UTF-8", "LANGUAGE=en"}), "Vout = 5,00 V\n");
}

TEST_F(LocaleSeparator, OptionOverridesTheLocale) {
    const ProcessResult r = Calc({"--decimal-separator", ".", "r2", "2.5", "240"},
                                 {{"LANG=ru_RU.UTF-8", "LOCPATH=" + localeDir_.string()}, {}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("R2 = 240.00 Ом\n"), std::string::npos) << r.out;
}

struct LanguageCase {
    std::string name;
    std::vector<std::string> environment;
    std::vector<std::string> options; // before the mode
    bool russian;

    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

// The language is the subject here, not the separator: the separator is
// pinned, since a Russian locale gives the comma wherever it is installed
// and the point where it is not.
class CalcLanguage : public testing::TestWithParam<LanguageCase> {
protected:
    ProcessResult Run(std::vector<std::string> args) const {
        std::vector<std::string> full{"--decimal-separator", "."};
        full.insert(full.end(), GetParam().options.begin(), GetParam().options.end());
        full.insert(full.end(), args.begin(), args.end());
        return Calc(full, {GetParam().environment, {}});
    }
};

// The human-readable lines follow the language; the exit statuses, the
// "CAPTION: TEXT" shape of a notice and the errors' wording do not.
TEST_P(CalcLanguage, LinesAndNoticesFollowTheLanguage) {
    const bool ru = GetParam().russian;
    const ProcessResult result = Run({"r2", "5", "240"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, ru ? "Расчет сопротивления R2 по Vout и R1\n\nТочное значение\n"
                               "R2 = 720.00 Ом\nСтандартное значение\nR2 = 750 Ом\n"
                             : "Resistance R2 from Vout and R1\n\nExact value\n"
                               "R2 = 720.00 Ω\nStandard value\nR2 = 750 Ω\n");

    const ProcessResult vout = Run({"vout", "240", "720"});
    EXPECT_EQ(vout.exitCode, 0);
    EXPECT_EQ(vout.out, ru ? "Расчет выходного напряжения Vout по R1 и R2\n\nVout = 5.00 В\n"
                           : "Output voltage Vout from R1 and R2\n\nVout = 5.00 V\n");

    const ProcessResult missing = Run({"r1", "", "720"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, ru ? "Внимание: Введены не все параметры (Vout,R2)\n"
                              : "Warning: Not all parameters entered (Vout, R2)\n");

    const ProcessResult floor = Run({"r2", "1", "240"});
    EXPECT_EQ(floor.exitCode, 1);
    EXPECT_EQ(floor.err, ru ? "Ошибка: Выходное напряжение не может\nбыть меньше 1.2 В\n"
                            : "Error: Output voltage cannot\nbe lower than 1.2 V\n");

    const ProcessResult error = Run({"vout", "abc", "720"});
    EXPECT_EQ(error.exitCode, 2);
    EXPECT_EQ(error.err, "'abc' is not a valid floating point value.\n");
}

// What scripts parse is the same in every language.
TEST_P(CalcLanguage, MachineFormatsDoNotChange) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"pair", "5", "--format", "json", "--count", "2"},
          std::vector<std::string>{"pair", "5", "--format", "csv", "--count", "2"},
          std::vector<std::string>{"nearest", "4k7", "--format", "json"}}) {
        const ProcessResult plain = Calc(args, {{"LC_ALL=C"}, {}});
        const ProcessResult here = Run(args);
        EXPECT_EQ(here.exitCode, plain.exitCode) << args[0] << " " << args[3];
        EXPECT_EQ(here.out, plain.out) << args[0] << " " << args[3];
        EXPECT_EQ(here.err, plain.err) << args[0] << " " << args[3];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CalcLanguage,
    testing::Values(
        LanguageCase{"LangRussian", {"LANG=ru_RU.UTF-8"}, {}, true},
        LanguageCase{"LangEnglish", {"LANG=en_US.UTF-8"}, {}, false},
        LanguageCase{"LangGerman", {"LANG=de_DE.UTF-8"}, {}, false},
        LanguageCase{"LcAllC", {"LC_ALL=C"}, {}, false},
        LanguageCase{"LcAllCOverLangRussian", {"LANG=ru_RU.UTF-8", "LC_ALL=C"}, {}, false},
        LanguageCase{
            "LcMessagesRussian", {"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, {}, true},
        LanguageCase{
            "LanguageRussianOverLangEnglish", {"LANG=en_US.UTF-8", "LANGUAGE=ru"}, {}, true},
        LanguageCase{"LanguageListOverLang", {"LANG=ru_RU.UTF-8", "LANGUAGE=de:en:ru"}, {}, false},
        // gettext ignores LANGUAGE in the "C" locale, as without any LANG.
        LanguageCase{"LanguageRussianAlone", {"LANGUAGE=ru"}, {}, false},
        LanguageCase{"LanguageRussianUnderLcAllC", {"LC_ALL=C", "LANGUAGE=ru"}, {}, false},
        LanguageCase{"NothingSet", {}, {}, false},
        // The option overrides whatever the environment says.
        LanguageCase{"OptionEnglish", {"LANG=ru_RU.UTF-8"}, {"--language", "en"}, false},
        LanguageCase{"OptionRussian", {"LC_ALL=C"}, {"--language=ru"}, true},
        LanguageCase{"OptionRussianOverLanguage",
                     {"LANG=en_US.UTF-8", "LANGUAGE=en"},
                     {"--language", "ru"},
                     true},
        LanguageCase{"LastOptionWins", {}, {"--language", "ru", "--language", "en"}, false},
        LanguageCase{"OptionWithSeparator",
                     {"LANG=en_US.UTF-8"},
                     {"--language", "ru", "--decimal-separator", "."},
                     true}),
    [](const auto& test) { return test.param.name; });

TEST(CalcLanguageOption, NeedsAKnownCode) {
    // English messages: the user's language, since the option cannot choose.
    for (const auto& [args, reason] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--language", "de", "vout", "1", "2"}, "--language takes ru or en, not 'de'"},
             {{"--language=", "vout", "1", "2"}, "--language takes ru or en, not ''"},
             {{"--language", "RU", "vout", "1", "2"}, "--language takes ru or en, not 'RU'"},
             {{"--language", "ru_RU", "vout", "1", "2"}, "--language takes ru or en, not 'ru_RU'"},
             {{"--language"}, "option --language needs a value"}}) {
        const ProcessResult r = Calc(args, EnglishMessages);
        EXPECT_EQ(r.exitCode, 64) << args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("ostrevo-calc: " + reason + "\n")) << r.err;
    }
    // After the mode it is a text like any other.
    const ProcessResult text = Calc({"vout", "--language", "en"}, {{"LC_ALL=C"}, {}});
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_EQ(text.err, "'--language' is not a valid floating point value.\n");
}

// Whatever the argument, the program ends by itself with one of its statuses.
TEST(CalcRobustness, SurvivesAnyArgumentText) {
    const std::vector<std::string> texts = {
        std::string(100000, '9'),                   // far beyond a double
        std::string(100000, 'x'),                   // long garbage
        "1" + std::string(100000, '0') + "e-99999", // long but in range
        std::string(5000, '-'),
        "\xff\xfe\x80", // not UTF-8
        "1\n2",         // a line break inside
        "1e4999",       // within the extended range, beyond a double
        "1e5000",       // beyond the extended range
        ",",            // a lone separator is 0
        "\t 5 \t",
    };
    for (const std::string& text : texts) {
        for (const char* mode : {"vout", "r1", "r2"}) {
            const ProcessResult r = Calc({mode, text, text});
            EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1 || r.exitCode == 2)
                << mode << " " << text.substr(0, 20) << " -> " << r.exitCode;
            EXPECT_TRUE(r.out.empty() != r.err.empty()) << mode << " " << text.substr(0, 20);
        }
    }
    // A run of 400 digits still converts, but not into a double; 100000
    // digits are beyond even the extended range, so the text is refused.
    const ProcessResult overflow = Calc({"vout", std::string(400, '9'), "1"});
    EXPECT_EQ(overflow.exitCode, 2);
    EXPECT_EQ(overflow.err, "Floating point overflow.\n");
    const ProcessResult refused = Calc({"vout", std::string(100000, '9'), "1"});
    EXPECT_EQ(refused.exitCode, 2);
    // EXPECT_TRUE: a failure should not print the 100 kB text twice.
    EXPECT_TRUE(refused.err ==
                "'" + std::string(100000, '9') + "' is not a valid floating point value.\n");
}

TEST(CalcRobustness, AFailedWriteIsNotSuccess) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const ProcessResult r = Calc({"vout", "240", "720"}, {{"LC_ALL=C"}, "/dev/full"});
    EXPECT_EQ(r.exitCode, 74);
    EXPECT_EQ(r.err, "ostrevo-calc: cannot write the output\n");
    const ProcessResult ru =
        Calc({"--language", "ru", "vout", "240", "720"}, {{"LC_ALL=C"}, "/dev/full"});
    EXPECT_EQ(ru.exitCode, 74);
    EXPECT_EQ(ru.err, "ostrevo-calc: не удалось записать вывод\n");
}

} // namespace

/*
 * Pins down how the interface language is chosen and how texts are then looked up in it. The
 * choice can come from locale variables, from an ordered list of preferred language tags or from a
 * --language option, and each source has its own rules for unknown values. The last test covers
 * what the choice feeds: the language codes and the two text catalogs, one for the window's keys
 * and one for the command line's, including values outside their ranges.
 */
#include "calc/language.h"
#include "calc/texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostrevo {
namespace {

struct EnvironmentCase {
    // Used as the suffix of the generated test's name, so it must be unique in the list and hold
    // only characters GoogleTest accepts there, with no spaces or dashes.
    const char* name;
    TLocaleVariables variables;
    TLanguage expected;
};

class LanguageFromEnvironment : public testing::TestWithParam<EnvironmentCase> {};

// The locale comes first: the first non-empty one of LC_ALL, LC_MESSAGES and LANG. If it is "C",
// "POSIX" or absent, the answer is English and LANGUAGE is not consulted. Otherwise a non-empty
// LANGUAGE is walked from the left: "de:ru:en" skips de, which has no catalog, and stops at ru,
// while "C:ru" stops at C and gives English.
TEST_P(LanguageFromEnvironment, ChoosesAsGettextDoes) {
    EXPECT_EQ(LanguageFromLocaleVariables(GetParam().variables), GetParam().expected);
}

// Fields: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFromEnvironment,
    testing::Values(
        EnvironmentCase{"NothingSet", {}, lgEnglish},
        EnvironmentCase{"LangRussian", {"", "", "", "ru_RU.UTF-8"}, lgRussian},
        EnvironmentCase{"LangEnglish", {"", "", "", "en_US.UTF-8"}, lgEnglish},
        EnvironmentCase{"LangOtherLanguage", {"", "", "", "de_DE.UTF-8"}, lgEnglish},
        EnvironmentCase{"LangRussianUkraine", {"", "", "", "ru_UA.UTF-8"}, lgRussian},
        EnvironmentCase{"LangWithModifier", {"", "", "", "ru_RU.UTF-8@euro"}, lgRussian},
        EnvironmentCase{"LangBareCode", {"", "", "", "ru"}, lgRussian},
        EnvironmentCase{"LcAllC", {"", "C", "", ""}, lgEnglish},
        EnvironmentCase{"LcAllPosix", {"", "POSIX", "", "ru_RU.UTF-8"}, lgEnglish},
        // C.UTF-8 is a locale of its own, not "C": LANGUAGE counts there.
        EnvironmentCase{"CUtf8", {"", "", "", "C.UTF-8"}, lgEnglish},
        EnvironmentCase{"CUtf8WithLanguage", {"ru", "", "", "C.UTF-8"}, lgRussian},
        // LC_ALL before LC_MESSAGES before LANG.
        EnvironmentCase{"LcAllOverridesLang", {"", "en_US.UTF-8", "", "ru_RU.UTF-8"}, lgEnglish},
        EnvironmentCase{
            "LcAllOverridesLcMessages", {"", "ru_RU.UTF-8", "en_US.UTF-8", ""}, lgRussian},
        EnvironmentCase{
            "LcMessagesOverridesLang", {"", "", "ru_RU.UTF-8", "en_US.UTF-8"}, lgRussian},
        EnvironmentCase{"LcAllCOverridesLcMessages", {"", "C", "ru_RU.UTF-8", ""}, lgEnglish},
        // LANGUAGE decides once the locale is not "C".
        EnvironmentCase{"LanguageOverLang", {"ru", "", "", "en_US.UTF-8"}, lgRussian},
        EnvironmentCase{"LanguageOverLcAll", {"en", "ru_RU.UTF-8", "", ""}, lgEnglish},
        EnvironmentCase{"LanguageIgnoredInC", {"ru", "", "", ""}, lgEnglish},
        EnvironmentCase{"LanguageIgnoredUnderLcAllC", {"ru", "C", "", "ru_RU.UTF-8"}, lgEnglish},
        EnvironmentCase{"LanguageListFirstKnown", {"de:ru:en", "", "", "en_US.UTF-8"}, lgRussian},
        EnvironmentCase{"LanguageListEnglishFirst", {"en_GB:ru", "", "", "ru_RU.UTF-8"}, lgEnglish},
        // Without a known entry gettext leaves the texts untranslated rather
        // than fall back to the locale: English.
        EnvironmentCase{"LanguageListUnknown", {"de:fr", "", "", "ru_RU.UTF-8"}, lgEnglish},
        EnvironmentCase{"LanguageEntryCEnds", {"C:ru", "", "", "ru_RU.UTF-8"}, lgEnglish},
        EnvironmentCase{"LanguageEmptyEntries", {"::ru_RU", "", "", "en_US.UTF-8"}, lgRussian}),
    [](const auto& param) { return std::string(param.param.name); });

// The order of the list decides: {"de-DE", "ru-RU"} passes over German and gives Russian, but
// {"en-US", "ru-RU"} stops at English although Russian follows. Letter case does not matter here,
// and an empty list gives English.
TEST(LanguageFromPreferred, FirstLanguageWithACatalogElseEnglish) {
    struct Case {
        std::vector<std::string_view> tags;
        TLanguage expected;
    };
    for (const Case& c : std::vector<Case>{
             {{"ru-RU"}, lgRussian},
             {{"ru-RU", "en-US"}, lgRussian},
             {{"en-US", "ru-RU"}, lgEnglish},
             {{"de-DE", "ru-RU"}, lgRussian},
             {{"de-DE", "fr-FR"}, lgEnglish},
             {{"RU"}, lgRussian},
             {{}, lgEnglish},
         }) {
        EXPECT_EQ(LanguageFromPreferredLanguages(c.tags), c.expected)
            << testing::PrintToString(c.tags);
    }
}

// The part before the first separator must equal a known code as a whole, so "rus" does not match
// by its prefix "ru", and "_RU" has an empty language part. No match is nullopt rather than
// English, which leaves the fallback to the caller.
TEST(LanguageOfLocale, ReadsTheLanguagePartOnly) {
    EXPECT_EQ(LanguageOfLocale("ru"), lgRussian);
    EXPECT_EQ(LanguageOfLocale("ru-Cyrl-RU"), lgRussian);
    EXPECT_EQ(LanguageOfLocale("en_US.ISO-8859-1"), lgEnglish);
    EXPECT_EQ(LanguageOfLocale("rus"), std::nullopt);
    EXPECT_EQ(LanguageOfLocale("C"), std::nullopt);
    EXPECT_EQ(LanguageOfLocale(""), std::nullopt);
    EXPECT_EQ(LanguageOfLocale("_RU"), std::nullopt);
}

// The last --language wins, but a wrong value anywhere voids the result: "en" followed by "ru_RU"
// gives no language and an error. Only the exact codes count, unlike in LanguageOfLocale.
// Arguments that belong to others, such as -platform or --languages=en, are passed over without an
// error.
TEST(FindLanguageOption, TheWindowsOption) {
    struct Case {
        std::vector<std::string_view> args;
        std::optional<TLanguage> language;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{}, std::nullopt, ""},
             {{"-platform", "offscreen"}, std::nullopt, ""},
             {{"--language", "en"}, lgEnglish, ""},
             {{"--language=ru"}, lgRussian, ""},
             {{"--language", "ru", "--language=en"}, lgEnglish, ""},
             {{"-style", "fusion", "--language", "ru", "-reverse"}, lgRussian, ""},
             {{"--language", "de"}, std::nullopt, "--language takes ru or en, not 'de'"},
             {{"--language="}, std::nullopt, "--language takes ru or en, not ''"},
             {{"--language", "en", "--language", "ru_RU"},
              std::nullopt,
              "--language takes ru or en, not 'ru_RU'"},
             {{"--language"}, std::nullopt, "option --language needs a value"},
             {{"--languages=en"}, std::nullopt, ""},
         }) {
        // The second argument sets only the language of the error text; without an option the
        // result stays nullopt, not lgEnglish.
        const TLanguageOption option = FindLanguageOption(c.args, lgEnglish);
        EXPECT_EQ(option.language, c.language) << testing::PrintToString(c.args);
        EXPECT_EQ(option.error, c.error) << testing::PrintToString(c.args);
    }
    // The errors speak the language they are asked in, the user's; the
    // option's own value cannot choose it, as it is wrong.
    const std::vector<std::string_view> wrong{"--language", "de"};
    EXPECT_EQ(FindLanguageOption(wrong, lgRussian).error,
              "--language принимает ru или en, а не 'de'");
    const std::vector<std::string_view> missing{"--language"};
    EXPECT_EQ(FindLanguageOption(missing, lgRussian).error, "параметру --language нужно значение");
}

TEST(Languages, CodesAndCatalogs) {
    // Fatal on failure, because the checks below rely on both Russian and English being in the
    // table.
    ASSERT_GE(Languages().size(), 2u);
    EXPECT_EQ(LanguageCode(lgRussian), "ru");
    EXPECT_EQ(LanguageCode(lgEnglish), "en");
    EXPECT_EQ(LanguageByCode("en"), lgEnglish);
    EXPECT_EQ(LanguageByCode("EN"), std::nullopt);
    EXPECT_EQ(LanguageCode(TLanguage(-1)), "");
    // A value outside the languages reads the Russian source.
    EXPECT_EQ(Text(tkCalcButton, TLanguage(99)), "Рассчитать");
    // Walks each language and key by number, so a key added without a text in some language fails
    // here. This needs both key enums to run without gaps from 0 up to their count.
    for (std::size_t language = 0; language < Languages().size(); ++language) {
        for (int key = 0; key < TextKeyCount; ++key) {
            EXPECT_FALSE(Text(TTextKey(key), TLanguage(language)).empty())
                << Languages()[language].code << " " << key;
        }
        // The other enum type selects the other overload of Text, and with it the command line's
        // catalog.
        for (int key = 0; key < CommandLineTextKeyCount; ++key) {
            EXPECT_FALSE(Text(TCommandLineTextKey(key), TLanguage(language)).empty())
                << Languages()[language].code << " command line " << key;
        }
    }
    // The command line's catalog reads the same languages the same way.
    EXPECT_EQ(Text(tkHelpExamplesHeading, lgEnglish), "Examples:");
    EXPECT_EQ(Text(tkHelpExamplesHeading, TLanguage(99)), Text(tkHelpExamplesHeading, lgRussian));
    // The count is one past the last key, so this is the first invalid one: it must read as empty,
    // not run off the end of the catalog.
    EXPECT_EQ(Text(CommandLineTextKeyCount, lgEnglish), "");
}

} // namespace
} // namespace ostrevo

/*
 * Picks the language of the texts from locale names, language tags or the command line. The
 * environment and the tag list both go through LanguageOfLocale, which reduces a name to a
 * lowercase code for LanguageByCode, and they end in English when nothing matches.
 * FindLanguageOption looks its value up as typed, without that reduction, and reports a failure as
 * text instead of falling back.
 */
#include "calc/language.h"

#include <cstdlib>
#include <string>

namespace ostrevo {

namespace {

bool IsCLocale(std::string_view name) {
    return name == "C" || name == "POSIX";
}

char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

// The view points into the environment's own storage, so it must be used before the variable is
// changed.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

} // namespace

std::optional<TLanguage> LanguageOfLocale(std::string_view name) {
    // language[_territory][.codeset][@modifier], or a tag language[-region].
    const std::size_t end = name.find_first_of("_-.@");
    const std::string_view language = name.substr(0, end);
    if (language.empty() || IsCLocale(name)) {
        return std::nullopt;
    }
    std::string code;
    for (const char ch : language) {
        code += Lower(ch);
    }
    return LanguageByCode(code);
}

TLocaleVariables LocaleVariablesFromEnvironment() {
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

TLanguage LanguageFromLocaleVariables(const TLocaleVariables& variables) {
    std::string_view locale = "C";
    for (const std::string_view value : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (!value.empty()) {
            locale = value;
            break;
        }
    }
    if (IsCLocale(locale)) {
        return lgEnglish;
    }
    if (variables.language.empty()) {
        return LanguageOfLocale(locale).value_or(lgEnglish);
    }
    std::string_view rest = variables.language;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        // The npos test ends the loop after the last entry: npos + 1 wraps to 0, which would leave
        // rest unchanged forever. For "xx:ru", the passes see "xx", then "ru".
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (IsCLocale(entry)) {
            break;
        }
        if (const std::optional<TLanguage> language = LanguageOfLocale(entry)) {
            return *language;
        }
    }
    return lgEnglish;
}

TLanguage LanguageFromPreferredLanguages(std::span<const std::string_view> tags) {
    for (const std::string_view tag : tags) {
        if (const std::optional<TLanguage> language = LanguageOfLocale(tag)) {
            return *language;
        }
    }
    return lgEnglish;
}

std::string LanguageChoices(TLanguage language) {
    const std::span<const TLanguageCatalog> languages = Languages();
    std::string list;
    // Stops before the last code, which is joined separately: codes a, b and c give list "a, b"
    // and last "c".
    for (std::size_t index = 0; index + 1 < languages.size(); ++index) {
        list += index > 0 ? ", " : "";
        list += languages[index].code;
    }
    const std::string_view last = languages.back().code;
    if (list.empty()) {
        return std::string(last);
    }
    return ExpandText(Text(tkChoiceList, language), {{"list", list}, {"last", last}});
}

TLanguageOption FindLanguageOption(std::span<const std::string_view> args,
                                   TLanguage messageLanguage) {
    constexpr std::string_view Name = "--language";
    TLanguageOption option;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        std::string_view value;
        if (arg == Name) {
            if (index + 1 == args.size()) {
                return {std::nullopt,
                        ExpandText(Text(tkOptionNeedsValue, messageLanguage), {{"option", Name}})};
            }
            // Steps over the value too, so it isn't examined as an argument of its own.
            value = args[++index];
        } else if (arg.starts_with(Name) && arg.size() > Name.size() && arg[Name.size()] == '=') {
            value = arg.substr(Name.size() + 1);
        } else {
            continue;
        }
        // A later option overwrites an earlier one, but an unknown code returns its error at once,
        // even if a valid option follows.
        option.language = LanguageByCode(value);
        if (!option.language) {
            const std::string quoted = "'" + std::string(value) + "'";
            return {std::nullopt,
                    ExpandText(Text(tkLanguageTakes, messageLanguage),
                               {{"choices", LanguageChoices(messageLanguage)}, {"value", quoted}})};
        }
    }
    return option;
}

TLanguage EnvironmentLanguage() {
    return LanguageFromLocaleVariables(LocaleVariablesFromEnvironment());
}

} // namespace ostrevo

#include "calc/texts.h"

#include "calc/texts_catalogs.h"
#include "ostrevo/identity.h"

#include <utility>

namespace ostrevo {

std::string
ExpandText(std::string_view text,
           std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    std::string expanded(text);
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + std::string(name) + "}";
        for (std::size_t at = expanded.find(placeholder); at != std::string::npos;
             at = expanded.find(placeholder, at + value.size())) {
            expanded.replace(at, placeholder.size(), value);
        }
    }
    return expanded;
}

std::span<const TLanguageCatalog> Languages() {
    return LanguageCatalogs;
}

TTextCatalog Catalog(TLanguage language) {
    // Russian is the source: a value without a catalog of its own reads it.
    const std::span<const TLanguageCatalog> languages = Languages();
    if (language < 0 || std::size_t(language) >= languages.size()) {
        return languages[lgRussian].texts;
    }
    return languages[std::size_t(language)].texts;
}

std::optional<TLanguage> LanguageByCode(std::string_view code) {
    const std::span<const TLanguageCatalog> languages = Languages();
    for (std::size_t index = 0; index < languages.size(); ++index) {
        if (languages[index].code == code) {
            return TLanguage(index);
        }
    }
    return std::nullopt;
}

std::string_view LanguageCode(TLanguage language) {
    const std::span<const TLanguageCatalog> languages = Languages();
    if (language < 0 || std::size_t(language) >= languages.size()) {
        return {};
    }
    return languages[std::size_t(language)].code;
}

std::string_view Text(TTextKey key, TLanguage language) {
    if (key < 0 || key >= TextKeyCount) {
        return {};
    }
    return Catalog(language)[std::size_t(key)];
}

std::string AboutText(TLanguage language) {
    std::string text = ExpandText(Text(tkVersionLine, language), {{"product", ProductTitle}});
    text += '\n';
    text += identity::VersionDate;
    // Four blanks end the date's line, as the memo has always shown it.
    text += "    \n";
    text += Text(tkCredit, language);
    return text;
}

std::string AboutLinkText(TLanguage language) {
    // The site's name, not its address: the label holds the caption and about
    // ten characters more, and the host name would need some 390 px.
    return ExpandText(Text(tkSiteLink, language), {{"site", ProductTitle}});
}

} // namespace ostrevo

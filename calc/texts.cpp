#include "calc/texts.h"

#include "calc/texts_catalogs.h"
#include "ostrevo/identity.h"

namespace ostrevo {

namespace {

TLanguage currentLanguage = lgRussian;

} // namespace

TTextCatalog Catalog(TLanguage language) {
    // Russian is the source: a language without a catalog of its own reads it.
    switch (language) {
    case lgRussian:
    default:
        return RussianTexts;
    }
}

TLanguage CurrentLanguage() {
    return currentLanguage;
}

void SetLanguage(TLanguage language) {
    currentLanguage = language;
}

std::string_view Text(TTextKey key, TLanguage language) {
    if (key < 0 || key >= TextKeyCount) {
        return {};
    }
    return Catalog(language)[std::size_t(key)];
}

std::string AboutText() {
    std::string text(ProductTitle);
    text += Text(tkVersionFrom);
    text += '\n';
    text += identity::VersionDate;
    // Four blanks end the date's line, as the memo has always shown it.
    text += "    \n";
    text += Text(tkCredit);
    return text;
}

std::string AboutLinkText() {
    // The site's name, not its address: the label holds the caption and about
    // ten characters more, and the host name would need some 390 px.
    std::string text(Text(tkSiteCaption));
    text += ' ';
    text += ProductTitle;
    return text;
}

} // namespace ostrevo

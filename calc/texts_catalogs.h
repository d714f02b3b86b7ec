#pragma once

// The catalogs behind Text(): the Russian source (texts_ru.h) and the
// translations the build compiles from po/*.po (cmake/TextCatalogs.cmake).
// Only texts.cpp and the generated catalog file read them.
#include "calc/texts.h"

#include <array>

namespace ostrevo {

using TTextArray = std::array<std::string_view, TextKeyCount>;

// Every language, indexed by TLanguage: Russian, then the translations in the
// order the build lists them. Defined in the generated file.
extern const std::span<const TLanguageCatalog> LanguageCatalogs;

} // namespace ostrevo

/*
 * Looks up a command-line text by key and language; an out-of-range key gives an empty view, an
 * out-of-range language falls back to Russian.
 */
#include "calc/command_line_texts_ru.h"

namespace ostrevo {

std::string_view Text(TCommandLineTextKey key, TLanguage language) {
    if (key < 0 || key >= CommandLineTextKeyCount) {
        return {};
    }
    const std::span<const TCommandLineTextArray> catalogs = CommandLineCatalogs;
    const bool known = language >= 0 && std::size_t(language) < catalogs.size();
    return catalogs[known ? std::size_t(language) : std::size_t(lgRussian)][std::size_t(key)];
}

} // namespace ostrevo

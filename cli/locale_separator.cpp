#include "cli/locale_separator.h"

#include <clocale>
#include <cstring>

namespace ostrevo::cli {

char LocaleDecimalSeparator() {
    // LC_ALL fails as a whole when any one category names a locale that is not
    // installed; the numeric category alone may still be there.
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::setlocale(LC_NUMERIC, "");
    }
    char separator = '.';
    if (const std::lconv* conventions = std::localeconv();
        conventions != nullptr && conventions->decimal_point != nullptr &&
        std::strcmp(conventions->decimal_point, ",") == 0) {
        separator = ',';
    }
    std::setlocale(LC_ALL, "C");
    return separator;
}

} // namespace ostrevo::cli

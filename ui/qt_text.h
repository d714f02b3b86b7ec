#pragma once

#include "calc/texts.h"

#include <QString>

#include <string_view>

namespace ostrevo::ui {

// The core's texts are UTF-8; Qt's are UTF-16.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A text of the catalog in a language.
inline QString UiText(TTextKey key, TLanguage language) {
    return FromUtf8(Text(key, language));
}

} // namespace ostrevo::ui

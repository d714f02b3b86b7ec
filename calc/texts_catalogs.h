#pragma once

// The catalogs behind Text(), one a language; only texts.cpp reads them.
#include "calc/texts.h"

#include <array>

namespace ostrevo {

extern const std::array<std::string_view, TextKeyCount> RussianTexts;

} // namespace ostrevo

#pragma once

#include "calc/calc_types.h"

#include <string>
#include <string_view>

namespace ostrevo::cli {

// "CAPTION: TEXT" with each "\r" of the text turned into a line break, as the
// message box breaks it; no trailing newline.
std::string NoticeLine(const Notice& notice);

} // namespace ostrevo::cli

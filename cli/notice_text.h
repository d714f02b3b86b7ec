#pragma once

#include "calc/form_model.h"

#include <string>

namespace ostrevo::cli {

// "CAPTION: TEXT", the text's lines broken as the message box breaks them; no
// trailing newline.
std::string NoticeLine(const TNoticeView& notice);

} // namespace ostrevo::cli

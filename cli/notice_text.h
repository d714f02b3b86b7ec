#pragma once

#include "calc_types.h"

#include <string>
#include <string_view>

namespace ostrevo::cli {

// The caption the window's message box gives a notice of this kind.
std::string_view NoticeCaption(TNoticeKind kind);

// "CAPTION: TEXT" with each "\r" of the text turned into a line break, as the
// message box breaks it; no trailing newline.
std::string NoticeLine(const Notice& notice);

} // namespace ostrevo::cli

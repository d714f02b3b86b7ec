#pragma once

#include "calc/calc_types.h"

#include <string_view>

namespace ostrevo {

// The caption a notice of this kind is shown under, in the window's message
// box and on the command line alike; empty for a value outside TNoticeKind.
std::string_view NoticeCaption(TNoticeKind kind);

} // namespace ostrevo

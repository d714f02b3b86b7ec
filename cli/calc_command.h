#pragma once

#include "cli/arguments.h"

#include <iosfwd>

namespace ostrevo::cli {

// Runs one calculation: result lines to out (exit 0), a notice to err as
// "CAPTION: TEXT" (exit 1), or a raised error to err as the window's general
// error box words it (exit 2). On 1 and 2 out stays empty.
int RunCalculation(const CalcRequest& request, std::ostream& out, std::ostream& err);

} // namespace ostrevo::cli

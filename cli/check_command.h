#pragma once

#include "cli/pair_arguments.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace ostrevo::cli {

// `check`: the operating point's verdicts as a table, csv or json. Returns
// the exit status: 0 when no check fails, ExitCheckFails when one does,
// ExitError when the query is refused.
int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err);

} // namespace ostrevo::cli

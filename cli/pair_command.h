#pragma once

#include "cli/pair_arguments.h"

#include <iosfwd>

namespace ostrevo::cli {

// Checks the request, searches and prints to out (exit 0); a request the
// search refuses goes to err as one line naming the argument (exit 2).
int RunPair(const PairRequest& request, std::ostream& out, std::ostream& err);
int RunNearest(const NearestRequest& request, std::ostream& out, std::ostream& err);

} // namespace ostrevo::cli

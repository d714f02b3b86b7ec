#pragma once

#include "calc/texts.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace ostrevo::cli {

// The whole program but for the process: reads the arguments (without the
// program name), writes to out and err, returns the exit status. The
// defaults are the user's decimal separator and language; --language among
// the arguments chooses another for the whole run.
int RunCommandLine(std::span<const std::string_view> args, char defaultSeparator,
                   TLanguage defaultLanguage, std::ostream& out, std::ostream& err);

} // namespace ostrevo::cli

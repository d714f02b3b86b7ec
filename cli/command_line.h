#pragma once

#include "calc/texts.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace ostrevo::cli {

// The whole program but for the process: reads the arguments (without the
// program name), writes to out and err, returns the exit status. The default
// separator is the user's; the language is the run's, which the process has
// already chosen (ArgumentsLanguage).
int RunCommandLine(std::span<const std::string_view> args, char defaultSeparator,
                   TLanguage language, std::ostream& out, std::ostream& err);

} // namespace ostrevo::cli

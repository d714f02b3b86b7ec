#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace ostrevo::cli {

// The whole program but for the process: reads the arguments (without the
// program name), writes to out and err, returns the exit status.
int RunCommandLine(std::span<const std::string_view> args, char defaultSeparator, std::ostream& out,
                   std::ostream& err);

} // namespace ostrevo::cli

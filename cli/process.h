#pragma once

#include "calc/language.h"

#include <span>
#include <string_view>

namespace ostrevo::cli {

// The whole process once its arguments (without the program name) are UTF-8:
// runs the command line on the standard streams, reports a failed write and
// returns the exit status. The language is the user's, as the platform keeps
// it; --language among the arguments overrides it. main() on POSIX and wmain() on Windows
// (cli/windows_main.cpp) differ only in how they get there.
int RunProcess(std::span<const std::string_view> args, TLanguage userLanguage);

} // namespace ostrevo::cli

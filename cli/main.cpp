#include "cli/process.h"

#include "calc/language.h"
#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/exit_codes.h"
#include "cli/locale_separator.h"
#include "cli/usage.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

namespace ostrevo::cli {

int RunProcess(std::span<const std::string_view> args, TLanguage userLanguage) {
    // The one place the run's language is decided; everything below is told it.
    const TLanguage language = ArgumentsLanguage(args, userLanguage);
    int status = ExitSoftware;
    try {
        const char separator = LocaleDecimalSeparator();
        status = RunCommandLine(args, separator, language, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << ProgramName << ": " << error.what() << '\n';
        return ExitSoftware;
    }
    // A full disk or a closed pipe must not pass for success in a script.
    if (!std::cout.flush()) {
        std::cerr << ProgramName << ": " << Text(tkCannotWriteOutput, language) << '\n';
        return ExitIoError;
    }
    return status;
}

} // namespace ostrevo::cli

// Windows hands char** over in the ANSI code page, which cannot carry every
// argument; the program enters there through wmain (cli/windows_main.cpp).
#ifndef _WIN32
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ostrevo::cli::RunProcess(args, ostrevo::EnvironmentLanguage());
}
#endif

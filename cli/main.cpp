#include "calc/language.h"
#include "cli/command_line.h"
#include "cli/exit_codes.h"
#include "cli/locale_separator.h"
#include "cli/usage.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace ostrevo::cli;
    int status = ExitSoftware;
    try {
        const char separator = LocaleDecimalSeparator();
        const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        status = RunCommandLine(args, separator, ostrevo::UserLanguage(), std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << ProgramName << ": " << error.what() << '\n';
        return ExitSoftware;
    }
    // A full disk or a closed pipe must not pass for success in a script.
    if (!std::cout.flush()) {
        std::cerr << ProgramName << ": cannot write the output\n";
        return ExitIoError;
    }
    return status;
}

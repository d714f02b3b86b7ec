// ostrevo-calc's entry point on Windows. wmain receives the arguments as the
// UTF-16 the user typed, so a Cyrillic or "µ" argument is not squeezed
// through the ANSI code page; the rest of the program reads UTF-8.
#include "cli/process.h"
#include "cli/windows_console.h"
#include "winsys/user_language.h"
#include "winsys/utf16.h"

#include <string>
#include <string_view>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    const ostrevo::cli::ConsoleStreams console;
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i) {
        utf8.push_back(ostrevo::winsys::Utf8(argv[i]));
    }
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    return ostrevo::cli::RunProcess(args, ostrevo::winsys::UserLanguage());
}

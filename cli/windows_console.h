#pragma once

// Windows only: the console and the command line speak UTF-16 there, while
// ostrevo-calc reads and writes UTF-8.

#include <iosfwd>
#include <memory>
#include <streambuf>

namespace ostrevo::cli {

// While it lives, std::cout and std::cerr write to a console through
// WriteConsoleW, so Cyrillic shows whatever the console's code page; a stream
// that is redirected to a file or a pipe keeps writing UTF-8 bytes.
class ConsoleStreams {
public:
    ConsoleStreams();
    ~ConsoleStreams();
    ConsoleStreams(const ConsoleStreams&) = delete;
    ConsoleStreams& operator=(const ConsoleStreams&) = delete;

private:
    struct Redirect {
        std::ostream* stream = nullptr;
        std::streambuf* previous = nullptr;
        std::unique_ptr<std::streambuf> console;
    };
    Redirect out_;
    Redirect err_;
};

} // namespace ostrevo::cli

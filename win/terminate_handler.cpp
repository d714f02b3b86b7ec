// The handler a C++ program calls on an exception nobody caught. libstdc++'s
// own prints the exception's type, demangled, on the standard error, and
// brings its whole demangler (some 45 KB) into the program for it; a window
// program has no standard error to read, so this one ends the program
// straight away, as the library's does after printing.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx

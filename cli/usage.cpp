#include "usage.h"

namespace ostrevo::cli {

namespace {

constexpr std::string_view Synopsis =
    "Usage: ostrevo-calc [--decimal-separator C] MODE TEXT_A TEXT_B\n"
    "       ostrevo-calc --help | --version\n";

constexpr std::string_view Help =
    "Usage: ostrevo-calc [--decimal-separator C] MODE TEXT_A TEXT_B\n"
    "       ostrevo-calc --help | --version\n"
    "\n"
    "Resistors of an adjustable regulator, Vout = 1.25 * (1 + R2/R1), the same\n"
    "calculation as the Ostrevo window.\n"
    "\n"
    "Modes:\n"
    "  vout   TEXT_A = R1,   TEXT_B = R2   output voltage of a resistor pair\n"
    "  r1     TEXT_A = Vout, TEXT_B = R2   R1 for a wanted voltage, exact and E24\n"
    "  r2     TEXT_A = Vout, TEXT_B = R1   R2 for a wanted voltage, exact and E24\n"
    "\n"
    "  The texts are read as the window reads its fields: blanks, a sign, digits\n"
    "  with one decimal separator, an exponent (\"1,5e3\"). An empty text is a\n"
    "  missing input; a text of blanks is not.\n"
    "\n"
    "Options:\n"
    "  --decimal-separator C   ',' or '.', for reading and printing numbers;\n"
    "                          the default is the locale's (LC_ALL, LC_NUMERIC, LANG)\n"
    "  --help                  print this text\n"
    "  --version               print the version\n"
    "\n"
    "Output and exit status:\n"
    "  0   the result lines on stdout (UTF-8)\n"
    "  1   a notice on stderr as \"CAPTION: TEXT\" (a missing input, Vout below 1.2 V)\n"
    "  2   an error on stderr (a text that is not a number, division by zero, ...)\n"
    "  64  wrong usage: the reason and the usage on stderr\n";

} // namespace

std::string_view UsageSynopsis() {
    return Synopsis;
}

std::string_view HelpText() {
    return Help;
}

} // namespace ostrevo::cli

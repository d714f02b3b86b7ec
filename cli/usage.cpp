#include "cli/usage.h"

namespace ostrevo::cli {

namespace {

constexpr std::string_view Synopsis =
    "Usage: ostrevo-calc [--decimal-separator C] MODE TEXT_A TEXT_B\n"
    "       ostrevo-calc pair VOUT [options]\n"
    "       ostrevo-calc nearest VALUE [--series S] [--format F]\n"
    "       ostrevo-calc --help | --version\n";

constexpr std::string_view Help =
    "Usage: ostrevo-calc [--decimal-separator C] MODE TEXT_A TEXT_B\n"
    "       ostrevo-calc pair VOUT [options]\n"
    "       ostrevo-calc nearest VALUE [--series S] [--format F]\n"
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
    "  --language L            ru or en, the language of the result lines and the\n"
    "                          notices; the default is the user's, read as gettext\n"
    "                          reads it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG):\n"
    "                          Russian for Russian, English otherwise\n"
    "  --help                  print this text\n"
    "  --version               print the version\n"
    "\n"
    "pair VOUT: the best pairs of standard resistors for a wanted voltage,\n"
    "closest first, with Vout = Vref * (1 + R2/R1) + Iadj * R2.\n"
    "  --series S         E6, E12, E24, E48, E96 or E192 (default E24)\n"
    "  --r1 R             fix R1 (any value)\n"
    "  --r1-range LO..HI  search R1 from LO to HI (default 100..360, at least\n"
    "                     3.47 mA at 1.25 V); R2 is searched from 1 ohm to 10 Mohm\n"
    "  --vref V           reference voltage (default 1.25)\n"
    "  --vref-range MIN..MAX\n"
    "                     the reference's spread for the worst case, as in\n"
    "                     --vref-range 1.2..1.3 (default: --vref alone)\n"
    "  --iadj I           adjustment pin current (default 0; typically 50u)\n"
    "  --iadj-range MIN..MAX\n"
    "                     the adjustment current's spread for the worst case,\n"
    "                     as in --iadj-range 50u..100u (default: --iadj alone)\n"
    "  --tolerance P      resistor tolerance in % for the worst case (default 1)\n"
    "  --min-current I    keep only R1 that carry at least I at the worst corner\n"
    "                     (lowest Vref, R1 at +tolerance), as in --min-current 5m\n"
    "  --count N          rows to print, 1 to 1000 (default 5); equal errors\n"
    "                     list the smaller R1 first, then the smaller R2\n"
    "  --format F         table, csv or json (default table)\n"
    "  Options may come before or after VOUT; a lone '--' ends them, and every\n"
    "  argument after it is a value (VOUT, even if it starts with a dash).\n"
    "  Each row: R1, R2, achieved Vout, error (SI prefix) and error in %, the\n"
    "  current through R1 at Vref, and the worst-case Vout range over every\n"
    "  corner: R1 and R2 at +-tolerance, Vref and Iadj over their ranges (each\n"
    "  widened to hold the typical value); the ranking uses the typical values.\n"
    "  Errors are compared exactly; an exact pair shows 0. Limits: voltages\n"
    "  1 nV to 1 MV, currents 1 pA to 1 kA, R1 1 mohm to 1 Gohm, tolerance in\n"
    "  steps of 0.001 %; an Iadj above 1 mA, a Vref above 5 V or a VOUT above\n"
    "  1 kV is answered with a warning on stderr.\n"
    "  csv and json hold plain numbers in ohms, volts and amperes, with '.';\n"
    "  their keys: r1, r2, vout, error_v, error_pct, i_r1, vout_min, vout_max.\n"
    "\n"
    "nearest VALUE: the series values just below and just above VALUE, their\n"
    "deviation in %, and the nearer one (--series, --format as for pair; json\n"
    "keys: value, below, above, nearer).\n"
    "\n"
    "  Numbers for pair and nearest are written as engineers write them: 4700,\n"
    "  4.7k, 4k7, 2M2, 0R47, 240R, 50u, 3.5m; prefixes p n u µ m k M G; '.' or\n"
    "  ',' as separator.\n"
    "\n"
    "Examples:\n"
    "  ostrevo-calc r2 5 240\n"
    "  ostrevo-calc pair 5 --series E96 --r1 240 --iadj 50u\n"
    "  ostrevo-calc pair 5 --series E96 --r1 240 --vref-range 1.2..1.3 \\\n"
    "      --iadj-range 50u..100u\n"
    "  ostrevo-calc pair 5 --min-current 5m\n"
    "  ostrevo-calc nearest 4k7 --series E96\n"
    "\n"
    "Output and exit status:\n"
    "  0   the results on stdout (UTF-8)\n"
    "  1   a notice on stderr as \"CAPTION: TEXT\" (a missing input, Vout below 1.2 V)\n"
    "  2   an error on stderr (a text that is not a number, division by zero, a\n"
    "      value pair or nearest cannot take, ...)\n"
    "  64  wrong usage: the reason and the usage on stderr\n"
    "  74  the output could not be written (a full disk)\n"
    "  A closed pipe ends the program by SIGPIPE (status 141), as it ends any\n"
    "  filter, so \"| head\" stays quiet; where SIGPIPE is ignored, it gives 74.\n";

} // namespace

std::string_view UsageSynopsis() {
    return Synopsis;
}

std::string_view HelpText() {
    return Help;
}

} // namespace ostrevo::cli

#pragma once

#include "calc/texts.h"

#include <array>
#include <span>
#include <string_view>

// The commands of ostrevo-calc beside the three modes: the options each
// parser accepts and the help each prints. Header-only, so the command-line
// tests read the same lists and hold every accepted option to a line of help.
namespace ostrevo::cli {

inline constexpr auto PairOptions = std::to_array<std::string_view>({
    "--series",     "--r1",          "--r1-range",      "--vref",
    "--vref-range", "--iadj",        "--iadj-range",    "--tolerance",
    "--count",      "--min-current", "--format",        "--decimal-separator",
    "--regulator",  "--regulators",  "--divider-ratio", "--vin",
    "--load",       "--ambient",     "--package",       "--theta-ja",
    "--theta-jc",   "--heatsink",    "--ripple-hz",     "--resistor-rating",
    "--spec",       "--rank",        "--r-dist",        "--vref-dist",
    "--temp",       "--tcr",         "--vref-tc",       "--drift",
    "--samples",    "--seed",        "--parts",         "--stock",
    "--prefer",     "--max-error",
});
// --min-current is pair's filter; check judges the minimum load by the model.
inline constexpr auto CheckOptions = std::to_array<std::string_view>({
    "--r1",         "--r2",         "--vref",
    "--vref-range", "--iadj",       "--iadj-range",
    "--tolerance",  "--format",     "--decimal-separator",
    "--regulator",  "--regulators", "--divider-ratio",
    "--vin",        "--load",       "--ambient",
    "--package",    "--theta-ja",   "--theta-jc",
    "--heatsink",   "--ripple-hz",  "--resistor-rating",
});
inline constexpr auto RegulatorsOptions =
    std::to_array<std::string_view>({"--regulators", "--format", "--decimal-separator"});
inline constexpr auto YieldOptions = std::to_array<std::string_view>({
    "--r1",
    "--r2",
    "--vout",
    "--vref",
    "--vref-range",
    "--iadj",
    "--iadj-range",
    "--tolerance",
    "--divider-ratio",
    "--regulator",
    "--regulators",
    "--format",
    "--decimal-separator",
    "--spec",
    "--r-dist",
    "--vref-dist",
    "--temp",
    "--tcr",
    "--vref-tc",
    "--drift",
    "--samples",
    "--seed",
    "--histogram",
});
inline constexpr auto NearestOptions = std::to_array<std::string_view>(
    {"--series", "--format", "--decimal-separator", "--parts", "--stock"});

// A command's help, block by block: the blocks are catalog texts, printed
// with a blank line between them, then the examples, which are commands and
// the same in every language.
inline constexpr std::array PairHelp = {tkHelpPair, tkHelpRegulatorModel, tkHelpPairPoint,
                                        tkHelpPairStatistics, tkHelpNumbers};
inline constexpr std::array CheckHelp = {tkHelpCheck, tkHelpRegulatorModel, tkHelpNumbers};
inline constexpr std::array RegulatorsHelp = {tkHelpRegulators};
inline constexpr std::array YieldHelp = {tkHelpYield, tkHelpRegulatorModel, tkHelpNumbers};
inline constexpr std::array NearestHelp = {tkHelpNearest, tkHelpNumbers};

struct Command {
    std::string_view name;
    std::span<const std::string_view> options; // what its parser accepts
    TTextKey summary;                          // its one line in the top --help
    std::span<const TTextKey> help;            // COMMAND --help
    std::string_view examples;                 // lines ended by "\n"
};

// In the order the top --help lists them.
inline constexpr auto Commands = std::to_array<Command>({
    {"pair", PairOptions, tkPairSummary, PairHelp,
     "  ostrevo-calc pair 5 --series E96 --r1 240 --iadj 50u\n"
     "  ostrevo-calc pair 5 --series E96 --r1 240 --vref-range 1.2..1.3 \\\n"
     "      --iadj-range 50u..100u\n"
     "  ostrevo-calc pair 5 --min-current 5m\n"
     "  ostrevo-calc pair 5 --series E96 --r1 240 --regulator adj-1v25\n"
     "  ostrevo-calc pair -12 --regulator neg-1v25 --r1 120\n"
     "  ostrevo-calc pair 3.3 --regulator fb-0v8 --r1-range 10k..100k\n"
     "  ostrevo-calc pair 5 --series E24 --r1 240 --parts 3\n"
     "  ostrevo-calc pair 3.3 --regulator fb-0v8 --prefer board.kicad_sch --parts 3 \\\n"
     "      --max-error 1%\n"
     "  ostrevo-calc pair 5 --regulator adj-1v25 --vin 9 --load 0.2 --package TO-220\n"},
    {"check", CheckOptions, tkCheckSummary, CheckHelp,
     "  ostrevo-calc check --r1 240 --r2 720 --regulator adj-1v25 --vin 7.5 \\\n"
     "      --load 0.5 --package TO-220\n"},
    {"regulators", RegulatorsOptions, tkRegulatorsSummary, RegulatorsHelp,
     "  ostrevo-calc regulators\n"
     "  ostrevo-calc regulators --format pcbcalc > presets.pcbcalc\n"},
    {"yield", YieldOptions, tkYieldSummary, YieldHelp,
     "  ostrevo-calc yield --r1 240 --r2 715 --regulator adj-1v25 --spec 4.75..5.25\n"
     "  ostrevo-calc yield --r1 240 --r2 715 --regulator adj-1v25 --spec 5% \\\n"
     "      --r-dist normal --temp -40..85 --tcr 100\n"
     "  ostrevo-calc yield --r1 240 --r2 715 --regulator adj-1v25 --spec 5% \\\n"
     "      --histogram vout.svg\n"},
    {"nearest", NearestOptions, tkNearestSummary, NearestHelp,
     "  ostrevo-calc nearest 4k7 --series E96\n"
     "  ostrevo-calc nearest 3k3 --stock board.kicad_sch --parts 3\n"},
});

constexpr const Command* FindCommand(std::string_view name) {
    for (const Command& command : Commands) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace ostrevo::cli

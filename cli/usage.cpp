#include "cli/usage.h"

#include <array>

namespace ostrevo::cli {

namespace {

// Commands, the same in every language; the catalog holds their heading.
constexpr std::string_view Examples =
    "  ostrevo-calc r2 5 240\n"
    "  ostrevo-calc pair 5 --series E96 --r1 240 --iadj 50u\n"
    "  ostrevo-calc pair 5 --series E96 --r1 240 --vref-range 1.2..1.3 \\\n"
    "      --iadj-range 50u..100u\n"
    "  ostrevo-calc pair 5 --min-current 5m\n"
    "  ostrevo-calc pair 5 --series E96 --r1 240 --regulator adj-1v25\n"
    "  ostrevo-calc pair -12 --regulator neg-1v25 --r1 120\n"
    "  ostrevo-calc pair 3.3 --regulator fb-0v8 --r1-range 10k..100k\n"
    "  ostrevo-calc regulators --format pcbcalc > presets.pcbcalc\n"
    "  ostrevo-calc yield --r1 240 --r2 715 --regulator adj-1v25 --spec 4.75..5.25\n"
    "  ostrevo-calc nearest 4k7 --series E96\n";

} // namespace

std::string PrintedText(TTextKey key, TLanguage language) {
    std::string text(Text(key, language));
    for (char& ch : text) {
        if (ch == '\r') {
            ch = '\n';
        }
    }
    return text;
}

std::string UsageSynopsis(TLanguage language) {
    return PrintedText(tkUsageSynopsis, language) + '\n';
}

std::string HelpHint(TLanguage language) {
    return ExpandText(Text(tkHelpHint, language), {{"program", ProgramName}}) + '\n';
}

std::string HelpText(TLanguage language) {
    // Blocks parted by a blank line, as the catalog keeps them.
    std::string help = UsageSynopsis(language);
    for (const TTextKey block :
         std::array{tkHelpIntro, tkHelpModes, tkHelpOptions, tkHelpPair, tkHelpRegulators,
                    tkHelpCheck, tkHelpYield, tkHelpNearest, tkHelpNumbers}) {
        help += '\n';
        help += PrintedText(block, language);
        help += '\n';
    }
    help += '\n';
    help += PrintedText(tkHelpExamplesHeading, language);
    help += '\n';
    help += Examples;
    help += '\n';
    help += PrintedText(tkHelpExitStatus, language);
    help += '\n';
    return help;
}

} // namespace ostrevo::cli

/*
 * Carries one run from the arguments to the exit status. ParseArguments yields a Request holding
 * exactly one outcome, and std::visit picks the branch for its type. Calculations and commands go
 * to their own Run functions; help, the version and the two kinds of error are answered here.
 */
#include "cli/command_line.h"

#include "cli/arguments.h"
#include "cli/calc_command.h"
#include "cli/check_command.h"
#include "cli/exit_codes.h"
#include "cli/pair_command.h"
#include "cli/usage.h"

#include "ostrevo/identity.h"

#include <ostream>
#include <type_traits>

namespace ostrevo::cli {

int RunCommandLine(std::span<const std::string_view> args, char defaultSeparator,
                   TLanguage language, std::ostream& out, std::ostream& err) {
    const Request request = ParseArguments(args, defaultSeparator, language);
    return std::visit(
        [&](const auto& r) -> int {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, CalcRequest>) {
                return RunCalculation(r, out, err);
            } else if constexpr (std::is_same_v<R, PairRequest>) {
                return RunPair(r, out, err);
            } else if constexpr (std::is_same_v<R, CheckRequest>) {
                return RunCheck(r, out, err);
            } else if constexpr (std::is_same_v<R, NearestRequest>) {
                return RunNearest(r, out, err);
            } else if constexpr (std::is_same_v<R, YieldRequest>) {
                return RunYield(r, out, err);
            } else if constexpr (std::is_same_v<R, RegulatorsRequest>) {
                return RunRegulators(r, out, err);
            } else if constexpr (std::is_same_v<R, ValueRefusal>) {
                // A refused value gets its message alone and ExitError, without the synopsis that
                // a usage error prints.
                err << ProgramName << ": " << r.message << '\n';
                return ExitError;
            } else if constexpr (std::is_same_v<R, HelpRequest>) {
                // HelpRequest carries no language, so the one passed to this function is used.
                out << (r.command != nullptr ? CommandHelpText(*r.command, language)
                                             : HelpText(language));
                return ExitOk;
            } else if constexpr (std::is_same_v<R, VersionRequest>) {
                out << ProgramName << ' ' << OSTREVO_VERSION << '\n';
                return ExitOk;
            } else {
                // UsageError is the one alternative left. A type added to Request without a branch
                // above would land here, and compile only if it has a printable reason.
                err << ProgramName << ": " << r.reason << '\n'
                    << UsageSynopsis(language) << HelpHint(language);
                return ExitUsage;
            }
        },
        request);
}

} // namespace ostrevo::cli

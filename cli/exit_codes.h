#pragma once

namespace ostrevo::cli {

// What a script reads from the exit status. 64, 70 and 74 are the BSD
// sysexits values for a usage error, an internal fault and an output failure.
inline constexpr int ExitOk = 0;
inline constexpr int ExitNotice = 1;
inline constexpr int ExitError = 2;
// check: the verdicts are on stdout, and at least one check fails.
inline constexpr int ExitCheckFails = 3;
inline constexpr int ExitUsage = 64;
inline constexpr int ExitSoftware = 70;
inline constexpr int ExitIoError = 74;

} // namespace ostrevo::cli

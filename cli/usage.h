#pragma once

#include <string_view>

namespace ostrevo::cli {

inline constexpr std::string_view ProgramName = "ostrevo-calc";

// The synopsis: what a usage error prints below its reason.
std::string_view UsageSynopsis();

// The full text of --help.
std::string_view HelpText();

} // namespace ostrevo::cli

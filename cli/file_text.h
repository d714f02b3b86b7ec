#pragma once

#include "calc/texts.h"
#include "cli/pair_arguments.h"

#include <string>
#include <string_view>
#include <variant>

namespace ostrevo::cli {

// The bytes of a file a command reads (--regulators, --stock), or the
// message that refuses it in the system's own words. Only read, never
// written.
std::variant<std::string, ValueRefusal> ReadFileText(std::string_view path, TLanguage language);

} // namespace ostrevo::cli

#pragma once

#include "calc/texts.h"
#include "cli/pair_arguments.h"
#include "design/regulator_model.h"

#include <string_view>
#include <variant>
#include <vector>

namespace ostrevo::cli {

// The regulators of a list file (--regulators FILE), or the message that
// refuses it: the file unreadable, or where its text is not a list.
std::variant<std::vector<design::RegulatorModel>, ValueRefusal>
LoadRegulatorList(std::string_view path, TLanguage language);

} // namespace ostrevo::cli

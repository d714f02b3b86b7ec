#pragma once

#include "design/regulator_model.h"

#include <string>

namespace ostrevo::design {

// The model as one json object, every field in SI units, null where the
// part states none, with "iadj_min_assumed": 0 where it states no minimum
// pin current: what ostrevo-calc's json and the page carry beside a query
// that names the model.
std::string RegulatorModelJson(const RegulatorModel& model);

} // namespace ostrevo::design

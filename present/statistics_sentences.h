#pragma once

#include "calc/texts.h"
#include "design/statistics_reader.h"

#include <string>
#include <string_view>

namespace ostrevo::design {

// A refusal of the board statistics' fields as the one sentence every face
// shows, in the language, numbers with the separator; fieldName is the
// face's own name of the field ("--spec", a window's label).
std::string StatisticsRefusalText(const StatisticsRefusal& refusal, std::string_view fieldName,
                                  TLanguage language, char separator);

// A plain number as a person reads it, with the separator: the shortest
// decimal that reads back as the same double ("25", "-40", "0,5").
std::string PlainNumber(double value, char separator);

} // namespace ostrevo::design

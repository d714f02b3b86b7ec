#pragma once

#include "calc/texts.h"
#include "series/decimal_value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::cli {

// A parts bin's file (--stock FILE) as a command uses it: its values, a
// note for each value left out ("FILE:LINE:COLUMN: ..."), and, when there
// is nothing to search with (the file unreadable, or not one value in it),
// the message that refuses it.
struct StockFile {
    std::vector<DecimalValue> values;
    std::vector<std::string> notes;
    std::optional<std::string> refusal;
};

StockFile LoadStockFile(std::string_view path, TLanguage language, char separator);

} // namespace ostrevo::cli

#pragma once

#include "calc/texts.h"
#include "design/parts_bin.h"

#include <string>
#include <string_view>

namespace ostrevo::design {

// A value a parts bin left out, as a compiler's note: "FILE:LINE:COLUMN:
// '2k2x' is not a resistance; left out", the text quoted as the file holds
// it, limits written with the separator.
std::string BinDiagnosticText(const BinDiagnostic& diagnostic, std::string_view fileName,
                              TLanguage language, char separator);

// Why a file gives no value to search with: "FILE: not one value ...", or,
// for a schematic, where it stops being one. The diagnostics are not in it.
std::string PartsBinRefusalText(const PartsBinRefusal& refusal, std::string_view fileName,
                                TLanguage language);

} // namespace ostrevo::design

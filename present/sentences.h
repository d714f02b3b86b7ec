#pragma once

#include "calc/texts.h"
#include "design/regulator_list_file.h"
#include "design/verdicts.h"

#include <string>
#include <string_view>

namespace ostrevo::design {

// A refusal or a warning as the one sentence every face shows, from the
// catalog, in the language, with numbers written with the separator (the
// two are independent: a Russian text may have either). fieldName is the
// face's own name of the field the verdict names: the command line's
// "VOUT" or "--r1", a window's label.
std::string RefusalText(const Refusal& refusal, std::string_view fieldName, TLanguage language,
                        char separator);
std::string WarningText(const Warning& warning, std::string_view fieldName, TLanguage language,
                        char separator);

// Where and why a regulator list file is refused: "FILE:LINE:COLUMN:
// expected ...", the tokens of the form as written, the rest in the language.
std::string ListFileErrorText(const ListFileError& error, std::string_view fileName,
                              TLanguage language);

} // namespace ostrevo::design

/*
 * Loads a regulator list in two steps, reading the text and then parsing it, and turns a failure
 * of either into one ValueRefusal for the caller.
 */
#include "cli/regulator_list.h"

#include "cli/file_text.h"
#include "design/regulator_list_file.h"
#include "present/sentences.h"

#include <string>

namespace ostrevo::cli {

std::variant<std::vector<design::RegulatorModel>, ValueRefusal>
LoadRegulatorList(std::string_view path, TLanguage language) {
    auto text = ReadFileText(path, language);
    if (auto* refusal = std::get_if<ValueRefusal>(&text)) {
        return std::move(*refusal);
    }
    auto read = design::ReadRegulatorList(std::get<std::string>(text));
    if (auto* error = std::get_if<design::ListFileError>(&read)) {
        return ValueRefusal{design::ListFileErrorText(*error, path, language)};
    }
    // Moving `read` hands the parsed models over without copying them.
    return std::get<std::vector<design::RegulatorModel>>(std::move(read));
}

} // namespace ostrevo::cli

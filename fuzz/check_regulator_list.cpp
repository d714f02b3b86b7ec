/*
 * Checks that arbitrary bytes are either refused at a position inside the text or read into a list
 * that survives a round trip. An accepted list is written out and read again, and the second read
 * must give the same regulators in the same order. Models are compared rather than text, so the
 * input may be laid out differently from what the writer produces.
 */
#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "design/regulator_list_file.h"

#include <string>
#include <string_view>
#include <variant>

namespace ostrevo::fuzz {

namespace {

bool SameValue(const std::optional<DecimalValue>& a, const std::optional<DecimalValue>& b) {
    // Two absent values match, while an absent and a present one do not. The has_value comparison
    // runs first, so b is known to hold a value by the time it is dereferenced.
    return a.has_value() == b.has_value() && (!a || Compare(*a, *b) == 0);
}

// A model field left out of this comparison can change in the round trip without failing the
// check.
bool SameInTheFileForm(const design::RegulatorModel& a, const design::RegulatorModel& b) {
    return a.name == b.name && a.topology == b.topology && SameValue(a.vrefMin, b.vrefMin) &&
           SameValue(a.vrefTyp, b.vrefTyp) && SameValue(a.vrefMax, b.vrefMax) &&
           SameValue(a.pinCurrentTyp, b.pinCurrentTyp) &&
           SameValue(a.pinCurrentMax, b.pinCurrentMax);
}

} // namespace

void CheckRegulatorList(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = design::ReadRegulatorList(text);
    if (const auto* error = std::get_if<design::ListFileError>(&read)) {
        Expect(WithinText(text, error->line, error->column),
               "refused at " + std::to_string(error->line) + ":" + std::to_string(error->column) +
                   ", outside the text");
        return;
    }
    // What was read, written and read again, is the same list.
    const auto& models = std::get<std::vector<design::RegulatorModel>>(read);
    const std::string written = design::WriteRegulatorList(models, "date", "tool");
    const auto again = design::ReadRegulatorList(written);
    Expect(std::holds_alternative<std::vector<design::RegulatorModel>>(again),
           "a list written from a file read is refused:\n" + written);
    const auto& back = std::get<std::vector<design::RegulatorModel>>(again);
    // The loop below indexes back by the size of models, so the counts have to agree before it
    // runs.
    Expect(back.size() == models.size(), "written and read back, another number of regulators");
    for (std::size_t i = 0; i < models.size(); ++i) {
        Expect(SameInTheFileForm(back[i], models[i]), "regulator " + std::to_string(i) +
                                                          " differs once written and read back:\n" +
                                                          written);
    }
}

} // namespace ostrevo::fuzz

#pragma once

// What every panel's answer shares: its refusals and warnings as sentences
// beside the fields they name, and the regulator its field names.
#include "calc/texts.h"
#include "design/regulator_model.h"
#include "design/verdicts.h"
#include "forms/pair_form.h"
#include "present/json_writer.h"
#include "present/sentences.h"
#include "web/design_json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostrevo::web {

// The id of a sentence that belongs to no field but the panel.
inline constexpr std::string_view PanelId = "panel";

// The refusals and warnings of one query, as sentences in the language.
class Verdicts {
public:
    Verdicts(char separator, TLanguage language)
        : separator_(separator)
        , language_(language) {}

    void refuse(const design::Refusal& refusal) {
        add(refusals_, FieldId(refusal.field),
            design::RefusalText(refusal, design::PairFieldName(refusal.field, language_), language_,
                                separator_));
    }
    // A sentence of the page's own, beside a field or the panel.
    void refuse(std::string_view id, std::string_view text) { add(refusals_, id, text); }
    void warn(const design::Warning& warning) {
        add(warnings_, FieldId(warning.field),
            design::WarningText(warning, design::PairFieldName(warning.field, language_), language_,
                                separator_));
    }
    bool refused() const { return !refusals_.empty(); }

    // "refusals":[...],"warnings":[...]
    void appendTo(std::string& json) const {
        design::AppendJsonKey(json, "refusals");
        json += '[' + refusals_ + ']';
        design::AppendJsonKey(json, "warnings");
        json += '[' + warnings_ + ']';
    }

private:
    static void add(std::string& list, std::string_view id, std::string_view text) {
        list += list.empty() ? "{" : ",{";
        design::AppendJsonKey(list, "field");
        design::AppendJsonString(list, id);
        design::AppendJsonKey(list, "text");
        design::AppendJsonString(list, text);
        list += '}';
    }

    char separator_;
    TLanguage language_;
    std::string refusals_;
    std::string warnings_;
};

// The model the regulator field names, into the reader; a name no list has
// is refused beside the field, and one the address names with a file that
// is not open says the file must be opened again.
template <typename Reader>
void ReadRegulator(const FieldTexts& fields, const RegulatorList& list, std::string_view fileAsked,
                   Reader& reader, Verdicts& verdicts, TLanguage language) {
    using design::Field;
    const std::string_view name = fields[static_cast<std::size_t>(Field::Regulator)];
    if (name.empty()) {
        return;
    }
    if (std::optional<design::RegulatorModel> model = design::FindRegulator(name, list.models)) {
        reader.setRegulator(std::move(*model));
        return;
    }
    if (!fileAsked.empty() && fileAsked != list.fileName) {
        verdicts.refuse(
            FieldId(Field::Regulator),
            ExpandText(Text(tkPageOpenFileAgain, language), {{"name", name}, {"file", fileAsked}}));
        return;
    }
    design::Refusal refusal;
    refusal.kind = design::RefusalKind::NotARegulator;
    refusal.field = Field::Regulator;
    refusal.text = std::string(name);
    refusal.example = design::RegulatorNames(list.models);
    verdicts.refuse(refusal);
}

} // namespace ostrevo::web

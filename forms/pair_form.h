#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"
#include "design/regulator_model.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The pair window of the desktop programs, toolkit-free: which fields it has
// and in what order, what they hold at first, and how their texts become a
// query and sentences beside the fields. Each window draws it its own way.

// The typed fields of the pair query, from top to bottom: what every face
// reads as text (the regulator is chosen, and the divider ratio is a
// field only for some models).
inline constexpr std::array<Field, 11> PairFormFields = {
    Field::Vout,      Field::Series,     Field::R1,    Field::R1Range,
    Field::Vref,      Field::VrefRange,  Field::Iadj,  Field::IadjRange,
    Field::Tolerance, Field::MinCurrent, Field::Count,
};

// The desktop window's fields from top to bottom, the order Tab walks them:
// the regulator first, as its model fills the figures below it, and the
// divider ratio beside the minimum current it decides.
inline constexpr std::array<Field, 13> PairWindowFields = {
    Field::Regulator,  Field::Vout,         Field::Series, Field::R1,        Field::R1Range,
    Field::Vref,       Field::VrefRange,    Field::Iadj,   Field::IadjRange, Field::Tolerance,
    Field::MinCurrent, Field::DividerRatio, Field::Count,
};

// The series the selector offers, coarsest first: E1 and E3 too, as a leg
// of two resistors reaches between their few values.
inline constexpr std::array<ESeries, 8> PairFormSeries = {
    ESeries::E1,  ESeries::E3,  ESeries::E6,  ESeries::E12,
    ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192,
};

// How many resistors a divider may have, as the parts selector offers it:
// two (one a leg, the window's default), three (one leg doubled) or four.
inline constexpr std::array<int, 3> PairFormParts = {2, 3, 4};

// The texts of the fields, indexed by Field; Field::Value stays empty. An
// empty field leaves its part of the query at the search's default (or the
// regulator's). The regulator's text is the model's name; empty is custom,
// the fields alone as today.
using PairFormTexts = std::array<std::string, FieldCount>;

// One entry of the regulator selector: the name the query takes (empty for
// custom) and what the selector shows.
struct RegulatorChoice {
    std::string name;
    std::string text;
};

// The selector's entries: custom first (the window's default), then the
// presets with their descriptions ("adj-1v25: adjustable three-terminal
// regulator"), then a list file's regulators ("NAME (from the list file)").
// A preset that a file's regulator of the same name hides is left out: the
// name would find the file's.
std::vector<RegulatorChoice> PairRegulatorChoices(std::span<const RegulatorModel> fromFile,
                                                  TLanguage language);

// The model the regulator field names, from the file's or the presets;
// none for custom or a name neither has.
std::optional<RegulatorModel> PairFormRegulator(const PairFormTexts& texts,
                                                std::span<const RegulatorModel> fromFile);

// Whether the window shows the field for that regulator: the divider ratio
// only where the model's rule is the divider's current against the pin's.
bool PairFieldShown(Field field, const std::optional<RegulatorModel>& model);

// The picture of the regulator's circuit: the reference across R1 (custom
// too), across R2 (a feedback pin or a shunt reference), or a negative
// regulator's.
enum class PairCircuit { AcrossR1, AcrossR2, Negative };
PairCircuit PairCircuitOf(const std::optional<RegulatorModel>& model);

// Where the pictures leave room for the chosen pair's values, in the
// picture's pixels at 100 % (421 x 237): left of the labels R1 and R2, the
// text aligned to the room's right edge. The same in the three pictures.
struct PictureRoom {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
inline constexpr PictureRoom CircuitR1Room{120, 80, 105, 20};
inline constexpr PictureRoom CircuitR2Room{120, 170, 105, 20};

// The label before a field.
TTextKey PairFieldLabel(Field field);

// The field as a sentence beside it names it: its symbol where it has one
// (a range by its quantity, "R1: MIN is above MAX"), else the catalog's word.
std::string_view PairFieldName(Field field, TLanguage language);

// What an empty field stands for, shown greyed inside it: the search's
// default with the separator ("1,25", "0", "1", "100..360"); empty where
// there is none (Vout, a fixed R1, the minimum current).
std::string PairFieldPlaceholder(Field field, char separator);
// The same with a regulator's figures where it has them, as they would be
// typed: "1,25", "1,2..1,3", "50u", "0..100u", "10k..100k" (a feedback
// pin's range), the minimum current the divider rule asks ("10u").
std::string PairFieldPlaceholder(Field field, char separator,
                                 const std::optional<RegulatorModel>& model);

// The window's fields as it opens: the wanted voltage and R1 as the main
// window holds them (either may be empty), the series E24, the count the
// command line's.
PairFormTexts PairFormStart(std::string_view vout, std::string_view r1);

// A sentence for one field.
struct FieldSentence {
    Field field = Field::Vout;
    std::string text;
};

// The fields read: a query to answer, or the refusals that stop it (a
// field's own each, else the query's one); the warnings of an answerable
// query. With Vout empty there is neither a query nor a refusal: the user
// has not asked yet.
struct PairFormReading {
    std::optional<PairDesignQuery> query;
    std::vector<FieldSentence> refusals;
    std::vector<FieldSentence> warnings;
};

// What the window chooses beside its typed fields: how many resistors a
// divider may have, the values of a stock every resistor must take, or the
// values to prefer (with them the texts' Field::MaxError is read too: the
// bound of the rows they rank, a field outside PairWindowFields that the
// window shows beside the preferred file).
struct PairFormChoices {
    int parts = 2;
    std::optional<std::vector<DecimalValue>> stock;
    std::optional<std::vector<DecimalValue>> prefer;
};

PairFormReading ReadPairForm(const PairFormTexts& texts, TLanguage language, char separator);
// With the regulators of a list file the user opened beside the presets.
PairFormReading ReadPairForm(const PairFormTexts& texts, std::span<const RegulatorModel> fromFile,
                             TLanguage language, char separator);
// With the choices too, which the query takes before it is checked.
PairFormReading ReadPairForm(const PairFormTexts& texts, std::span<const RegulatorModel> fromFile,
                             const PairFormChoices& choices, TLanguage language, char separator);

// A refusal of the search itself (a figure too large) beside its field.
FieldSentence RefusalSentence(const Refusal& refusal, TLanguage language, char separator);

} // namespace ostrevo::design

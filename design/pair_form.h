#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The pair window of the desktop programs, toolkit-free: which fields it has
// and in what order, what they hold at first, and how their texts become a
// query and sentences beside the fields. Each window draws it its own way.

// The fields from top to bottom, the order Tab walks them.
inline constexpr std::array<Field, 11> PairFormFields = {
    Field::Vout,      Field::Series,     Field::R1,    Field::R1Range,
    Field::Vref,      Field::VrefRange,  Field::Iadj,  Field::IadjRange,
    Field::Tolerance, Field::MinCurrent, Field::Count,
};

// The series the selector offers, E6 first.
inline constexpr std::array<ESeries, 6> PairFormSeries = {
    ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96, ESeries::E192,
};

// The texts of the fields, indexed by Field; Field::Value stays empty. An
// empty field leaves its part of the query at the search's default.
using PairFormTexts = std::array<std::string, FieldCount>;

// The label before a field.
TTextKey PairFieldLabel(Field field);

// The field as a sentence beside it names it: its symbol where it has one
// (a range by its quantity, "R1: MIN is above MAX"), else the catalog's word.
std::string_view PairFieldName(Field field, TLanguage language);

// What an empty field stands for, shown greyed inside it: the search's
// default with the separator ("1,25", "0", "1", "100..360"); empty where
// there is none (Vout, a fixed R1, the minimum current).
std::string PairFieldPlaceholder(Field field, char separator);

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

PairFormReading ReadPairForm(const PairFormTexts& texts, TLanguage language, char separator);

// A refusal of the search itself (a figure too large) beside its field.
FieldSentence RefusalSentence(const Refusal& refusal, TLanguage language, char separator);

} // namespace ostrevo::design

#pragma once

#include "calc/texts.h"
#include "design/operating_point.h"
#include "forms/pair_form.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The operating point's panel of the desktop pair window, toolkit-free: its
// fields beside the pair's (in the same PairFormTexts), what they hold when
// empty, and how they become the query of the chosen pair's checks.

// From top to bottom, the order Tab walks them after the pair's fields:
// the checks' own fields, as the engine lists them.
inline constexpr auto PointFormFields = OperatingPointFields;

// The package selector's entries: none first (no thermal path unless a θ
// is typed), then the model's packages in its order.
std::vector<std::string> PointPackageChoices(const std::optional<RegulatorModel>& model);

// What an empty field stands for, as it would be typed: the load "0", the
// ambient "25", the ripple "100", the rating "0,125"; θJA the chosen
// package's figure; nothing for the input, which must be typed.
std::string PointFieldPlaceholder(Field field, char separator,
                                  const std::optional<RegulatorModel>& model,
                                  std::string_view package);

// The panel read for a pair: the one typed (the R2 field with the R1 field,
// or with the chosen row's R1 when R1 is left empty), else the row the
// user chose (null when the table is empty). The pair checked, the query of
// its checks, or the refusals beside the point's fields. The regulator's
// figures come from the pair's fields as ReadPairForm reads them (their
// refusals are the pair form's to show). With the input empty there is
// neither a query nor a refusal: the user has not asked yet. The checks
// take one resistor a leg: a chosen row with a doubled leg gives no pair
// (and, with the input typed, a sentence beside R2 that says so). The thermal
// path is θJC with the heatsink when either is typed (both are needed), else
// θJA when typed, else the package chosen, else none.
struct CheckedPair {
    DecimalValue r1;
    DecimalValue r2;
};

struct PointFormReading {
    std::optional<CheckedPair> pair;
    std::optional<OperatingPointQuery> query;
    std::vector<FieldSentence> refusals;
};

PointFormReading ReadPointForm(const PairFormTexts& texts, std::span<const RegulatorModel> fromFile,
                               const PairRow* chosen, TLanguage language, char separator);

} // namespace ostrevo::design

#pragma once

#include "design/regulator_model.h"
#include "series/pair_search.h"

#include "series/preferred_series.h"

#include <optional>
#include <vector>

namespace ostrevo::design {

// Which two buyable resistors give a voltage. Today the regulator is the one
// of the formula, with the typical values and the spread of its reference
// and adjustment current given by hand; a regulator model (a part's data)
// and an operating point (input voltage, load) join here as members of
// their own beside the search's fields, so that every face passes them on
// unchanged.
struct PairDesignQuery {
    PairQuery search;
    // The model the search's regulator fields came from, when the query
    // names one; the fields the user gave override its figures.
    std::optional<RegulatorModel> regulator = std::nullopt;
    // The ratio of the divider rule when the search's minimum current is the
    // rule's (the model's, not typed), so that a refusal names the rule.
    std::optional<std::int64_t> dividerRule = std::nullopt;
};

// The standard values around a value.
struct NearestQuery {
    DecimalValue value;
    ESeries series = ESeries::E24;
    // Up to this many resistors of the series (2 or 3) in series and
    // parallel; 1 asks for the neighbours alone.
    int parts = 1;
    // When not empty, the resistors are these values instead of the
    // series' (a parts bin's: ascending, distinct, whole mOhm within the
    // resistance limits), and up to parts (1..3) of them are combined.
    std::vector<DecimalValue> stock = {};
};

} // namespace ostrevo::design

#pragma once

// The design library: where a query of any face becomes a result. A face
// reads its text fields with the one reader (field_reader.h), asks here, and
// shows the typed answer its own way: rows and figures, or a refusal and
// warnings that the library puts into sentences of the face's language
// (sentences.h), with numbers in the library's notation (quantity_format.h).
#include "design/combination.h"
#include "design/queries.h"
#include "design/verdicts.h"
#include "series/pair_search.h"

#include <variant>
#include <vector>

namespace ostrevo::design {

// Where a quantity stands at a worst-case corner: at one end of its spread,
// or at its typical value when it has none (a tolerance of 0, no range).
enum class Side { Low, Typical, High };

// The corner of an extreme: the resistors at -tolerance (Low) or
// +tolerance (High), Vref and Iadj at the low or high end of their spread.
struct Corner {
    Side r1 = Side::Typical;
    Side r2 = Side::Typical;
    Side vref = Side::Typical;
    Side iadj = Side::Typical;
};

struct Extreme {
    double vout = 0; // in V, the exact value at the corner rounded once
    Corner corner;
};

// One pair. Every figure is the exact value the decimals give, rounded once
// to the nearest double.
struct PairRow {
    DecimalValue r1; // the leg's first part: the resistor of a single leg
    DecimalValue r2;
    double vout = 0;         // achieved with the typical values, in V
    double errorV = 0;       // vout minus the wanted voltage; exactly 0 for an exact pair
    double errorPercent = 0; // errorV in per cent of the wanted voltage
    double currentR1 = 0;    // through R1 at the typical Vref, in A
    Extreme lowest;          // the lowest output over every corner
    Extreme highest;         // the highest; a leg's resistors all at one end
    Leg r1Leg;               // each leg whole: one resistor, or two
    Leg r2Leg;
    double r1Ohms = 0; // each leg's value
    double r2Ohms = 0;
    // With preferred values: those the divider uses that are not among
    // them, ascending, each once.
    std::vector<DecimalValue> newValues;
};

struct PairDesign {
    std::vector<PairRow> rows; // closest first; equal errors by smaller R1, then R2
    // The spreads the worst case takes: the query's ranges widened to hold
    // the typical values (a single value without a range).
    DecimalRange vrefSpread;
    DecimalRange iadjSpread;
    int parts = 2; // the most resistors a row may have: above 2 a leg may be doubled
    // Whether the rows were ranked by the values the query prefers, and so
    // carry their new values.
    bool preferring = false;
};

// The refusal a query meets, if any, without searching.
std::optional<Refusal> CheckPairs(const PairDesignQuery& query);

// The best pairs for the query, or why there are none.
std::variant<PairDesign, Refusal> DesignPairs(const PairDesignQuery& query);

struct NearestDesign {
    DecimalValue value;
    DecimalValue below; // the largest standard value at or below value
    DecimalValue above; // the smallest at or above
    bool aboveIsNearer = false;
    double belowPercent = 0; // the deviation of each from value, in per cent
    double abovePercent = 0;

    DecimalValue nearer() const { return aboveIsNearer ? above : below; }

    // With parts above 1 or a stock: the best single value or combination,
    // its value and its deviation in per cent (0 exactly when it is exact).
    // With a stock the series' neighbours (below, above) are left at zero.
    std::optional<Combination> combination;
    double combinationValue = 0;
    double combinationPercent = 0;
};

// The standard values around a positive value, or why not.
std::variant<NearestDesign, Refusal> DesignNearest(const NearestQuery& query);

} // namespace ostrevo::design

#pragma once

#include "design/fields.h"
#include "design/units.h"
#include "series/decimal_value.h"
#include "series/pair_search.h"
#include "series/preferred_series.h"

#include <optional>
#include <string>

namespace ostrevo::design {

// Why a query cannot be answered. Each kind says which members of Refusal
// it fills; the rest keep their defaults.
enum class RefusalKind {
    // A field's text, as typed (text):
    NotANumber,    // outside the grammar of engineering numbers
    TooManyDigits, // more than 18 significant digits
    OutOfRange,    // beyond what a double holds
    // These two refuse a query as a whole too, with an empty text:
    NotPositive,   // zero or below where only a positive value will do
    NotNegative,   // zero or above where a negative regulator needs a negative value
    Negative,      // below zero where zero is allowed
    AboveLimit,    // above high, the largest value the exact search takes
    FinerThanStep, // finer than step, the exact search's resolution
    NotASeries,    // no series of that name
    NotARegulator, // no preset or list file's regulator of that name; example lists them
    NotARange,     // no "MIN..MAX"; example is one that is
    NotACount,     // not a whole number from 1 to high
    // The query as a whole (the text is empty):
    OutsideLimits,      // the value lies outside low .. high in steps of step
    RangeOutsideLimits, // a bound lies outside low .. high (in steps of step, if set)
    ToleranceOutside,   // value lies outside 0 .. high % in steps of step
    VoutNotAboveVref,   // value (VOUT) is not above high (Vref)
    RangeReversed,      // MIN above MAX
    EmptyR1Range,       // no value of series from low to high
    MinCurrentUnmet,    // shortfall says which R1 and what would do
    CountOutside,       // not from 1 to high
    TooLargeToCompute,  // a figure would leave the doubles
    PartsValueOutside,  // a combination's value outside low .. high, the parts' range
};

// The minimum current no R1 of the query carries, at the worst corner (or,
// with the reference across R2, no R2 of the series, or none that reaches
// the wanted output with the R1 searched).
struct MinCurrentShortfall {
    Topology topology = Topology::AcrossR1;
    DecimalValue minCurrent;
    // The rule it comes from: typed (none), or the divider rule's ratio times
    // the pin current's largest value.
    std::optional<std::int64_t> dividerRatio;
    DecimalValue pinCurrentMax;
    // Across R2: the wanted output, when R2s carry the current but none
    // reaches it; largestR1 is then the largest R1 that does.
    std::optional<DecimalValue> vout;
    DecimalValue vrefLow;          // the lowest Vref of the worst case
    DecimalValue tolerancePercent; // R1 at + this
    ESeries series = ESeries::E24;
    std::optional<DecimalValue> fixedR1; // the R1 given, or none for a range
    double fixedR1Current = 0;           // what that R1 carries, in A
    DecimalValue r1Low;                  // the range searched, when not fixed
    DecimalValue r1High;
    // The largest R1 the user can give that carries it (or reaches vout);
    // none when no R1 from r1Min to r1Max does.
    std::optional<DecimalValue> largestR1;
    DecimalValue r1Min;
    DecimalValue r1Max;
};

struct Refusal {
    RefusalKind kind = RefusalKind::NotANumber;
    Field field = Field::Vout;
    Unit unit = Unit::Volt; // of value, low, high and step
    std::string text;       // the text refused, as typed
    DecimalValue value;     // the value refused
    DecimalValue low;       // the limits it breaks
    DecimalValue high;
    std::optional<DecimalValue> step;
    ESeries series = ESeries::E24;
    std::string example; // NotARange: a range the field takes, as typed
    std::optional<MinCurrentShortfall> shortfall;
};

// A value the query takes but regulators seldom have: most often a prefix
// forgotten ("--iadj 50" for 50 uA) or the one above it typed (3m for 3u).
enum class WarningKind {
    FarAboveUsual, // value is far above what regulators have
};

struct Warning {
    WarningKind kind = WarningKind::FarAboveUsual;
    Field field = Field::Vout;
    Unit unit = Unit::Volt;
    DecimalValue value;
    // The field's text with the likely prefix, as the user would type it
    // ("50u", "0..3u"); empty when there is nothing sensible to suggest.
    std::string suggestion;
};

} // namespace ostrevo::design

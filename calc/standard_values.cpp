#include "calc/standard_values.h"

#include "calc/errors.h"
#include "calc/fixed_format.h"

#include <cmath>

namespace ostrevo {

namespace {

// Farther than this from every entry, the input itself is kept (at or below
// -9,999,999 ohms nothing in the table is nearer).
constexpr double NoEntryDistance = 10'000'000.0;

// 2^63: the first double above the signed 64-bit range; -2^63 is in range.
constexpr double Int64Limit = 9223372036854775808.0;

bool FitsInt64(double value) {
    return value >= -Int64Limit && value < Int64Limit;
}

} // namespace

TStandardValue NearestStandardValue(double value) {
    // An infinite value would scale down forever, a NaN has no nearest entry;
    // neither fits the integer result.
    if (!std::isfinite(value)) {
        throw InvalidOperationError();
    }
    double working = value;
    double multiplier = 1.0;
    while (working >= 100) {
        working = working / 10;
        multiplier = multiplier * 10;
    }

    double bestDistance = NoEntryDistance;
    double candidate = value;
    bool fromTable = false;
    for (const double entry : E24Values) {
        const double distance = std::fabs(entry - working);
        if (distance < bestDistance) { // strictly: a tie keeps the lower entry
            bestDistance = distance;
            candidate = entry;
            fromTable = true;
        }
    }

    const double scaled = multiplier * candidate;
    if (!FitsInt64(scaled)) {
        throw InvalidOperationError();
    }
    TStandardValue result;
    result.whole = static_cast<std::int64_t>(scaled); // toward zero
    // Below 10 ohms the series' decimal is part of the value (4.7, not 4).
    if (fromTable && scaled < 10) {
        result.tenths = static_cast<int>(std::lround(scaled * 10) % 10);
    }
    return result;
}

std::string FormatStandardValue(TStandardValue value, char decimalSeparator) {
    std::string text = FormatInteger(value.whole);
    if (value.tenths != 0) {
        text += decimalSeparator;
        text += static_cast<char>('0' + value.tenths);
    }
    return text;
}

} // namespace ostrevo

#pragma once

#include "series/decimal_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ostrevo {

// The IEC 60063 preferred number series, as published: E1..E24 with two
// significant digits, E48..E192 with three. The published tables differ from
// the rounded formula 10^(i/n) in places (E24's 2.7 ... 4.7 and 8.2, E192's
// 9.20), so they are written out, not computed. E1 and E3 come last, so that
// the values the others had, which fuzz corpora and saved queries hold, stay.
enum class ESeries { E6, E12, E24, E48, E96, E192, E3, E1 };

// How many series ESeries has.
inline constexpr std::size_t SeriesCount = 8;

// "E24" (or "e24") to the series; anything else is not a series.
std::optional<ESeries> SeriesByName(std::string_view name);

std::string_view SeriesName(ESeries series);

// One decade's significands, ascending: 10..91 for E24, 100..988 for E192.
std::span<const std::int16_t> SeriesSignificands(ESeries series);

// 2 for E1..E24, 3 for E48..E192: the digits of each significand.
int SeriesDigits(ESeries series);

// Every value of the series from low to high, both included, ascending and
// normalized. low and high are positive. Throws std::length_error when the
// range spans more decades than doubles have (about 620).
std::vector<DecimalValue> SeriesValuesBetween(ESeries series, DecimalValue low, DecimalValue high);

// The series values around a positive value: the largest at or below it and
// the smallest at or above it (both equal to the value when it is in the
// series), and which of the two is nearer; an exact tie goes to the lower.
struct SeriesNeighbours {
    DecimalValue below;
    DecimalValue above;
    bool aboveIsNearer = false;

    DecimalValue nearer() const { return aboveIsNearer ? above : below; }
};

SeriesNeighbours FindSeriesNeighbours(ESeries series, DecimalValue value);

} // namespace ostrevo

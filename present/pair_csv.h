#pragma once

#include "design/operating_point.h"
#include "design/pair_design.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace ostrevo::design {

// The plain figures of a pair as the machine-readable outputs give them:
// shortest decimal SI numbers with '.', the same in every language.
inline constexpr std::array<std::string_view, 8> PairKeys = {
    "r1", "r2", "vout", "error_v", "error_pct", "i_r1", "vout_min", "vout_max",
};

// A row's figures in the order of PairKeys; a doubled leg's r1 or r2 is its
// value.
std::array<std::string, 8> PairPlainFields(const PairRow& row);

// With a leg that may be doubled (PairDesign::parts above 2), each leg's
// kind, its parts joined by partsSeparator, and its exact value in ohms
// ("470000000/57", or a whole number), after the figures.
inline constexpr std::array<std::string_view, 6> PairLegKeys = {
    "r1_kind", "r1_parts", "r1_exact", "r2_kind", "r2_parts", "r2_exact",
};
std::array<std::string, 6> PairLegFields(const PairRow& row, std::string_view partsSeparator);

// With preferred values (PairDesign::preferring), the row's new values
// joined by separator, after the legs' fields.
inline constexpr std::string_view PairNewValuesKey = "new_values";
std::string PairNewValuesField(const PairRow& row, std::string_view separator);

// The pairs as csv: a heading line of PairKeys, then one line per row,
// closest first, every line ended by '\n'. The command line prints it and the
// page copies it, so the two never differ. With an operating point per row,
// each line ends in its worst dissipation and junction temperature
// (pd_worst, tj_worst; tj_worst empty without a thermal path). With legs that
// may be doubled, PairLegKeys follow the figures, the parts joined by ';';
// with preferred values, then PairNewValuesKey, likewise joined.
std::string PairCsv(const PairDesign& design, std::span<const OperatingPoint> points = {});

} // namespace ostrevo::design

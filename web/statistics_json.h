#pragma once

#include "calc/texts.h"
#include "design/statistics_reader.h"
#include "web/design_json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ostrevo::web {

// The page's name of a statistics field, the key of its text and of its
// refusals: window, rDist, vrefDist, temp, tcr, vrefTc, drift, samples, seed.
std::string_view StatisticsFieldId(design::StatisticsField field);
std::optional<design::StatisticsField> StatisticsFieldById(std::string_view id);

// The statistics panel's own fields as typed, indexed by StatisticsField;
// an empty text leaves its field at the engine's default.
using StatisticsTexts = std::array<std::string_view, design::StatisticsFieldCount>;

// The board statistics of one pair, in one JSON object:
//   "asked":      false while R1 or R2 is empty: no row of the pair table to
//                 count boards for, so neither figures nor refusals;
//   "refusals", "warnings": as for pairs, the statistics fields by their ids;
//   "placeholders": what each empty statistics field stands for, by id;
//   "heading":    the lines above the figures (the pair, the window, the
//                 spreads), as ostrevo-calc yield's table heads them;
//   "figures":    [[label, value], ...], the table's rows in the language;
//   "statistics": the figures for programs, exactly ostrevo-calc yield
//                 --format json's object (SI units), or null;
//   "plot":       the picture of the boards' outputs every face draws
//                 (present/statistics_plot.h), or null: "axisLow", "axisHigh",
//                 "axisTitle", "ticks" [[volts, label]], "binLow", "binWidth",
//                 "counts", "tallest", "ranges" [{"mark": window | worst |
//                 sigma, "low", "high", "label"}], "figures" (yield, ppm, Cpk
//                 as sentences) and "shares" [{"label", "share", "text"}].
// fields are the pair panel's regulator fields, its VOUT (the wanted
// voltage, the centre of a P% window) and the chosen row's R1 and R2.
std::string BoardStatisticsJson(const FieldTexts& fields, const StatisticsTexts& statistics,
                                const RegulatorList& list, std::string_view fileAsked,
                                char separator, TLanguage language);

} // namespace ostrevo::web

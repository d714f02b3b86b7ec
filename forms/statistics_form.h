#pragma once

#include "calc/texts.h"
#include "design/board_statistics.h"
#include "design/statistics_reader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// The statistics panel of the desktop pair window, toolkit-free: its
// fields, what they stand for when empty, and how their texts and the
// chosen pair become a board query or sentences beside the fields.

// From top to bottom, the order Tab walks them: the window the boards are
// judged by first, then each part's spread. The run's size and seed are the
// command line's defaults, so that the panel and `ostrevo-calc yield` agree.
inline constexpr std::array<StatisticsField, 7> StatisticsPanelFields = {
    StatisticsField::Window,
    StatisticsField::ResistorDistribution,
    StatisticsField::VrefDistribution,
    StatisticsField::Temperature,
    StatisticsField::Tcr,
    StatisticsField::VrefTc,
    StatisticsField::Drift,
};

// The window when its field is empty: ±5 % around the wanted voltage, the
// band a regulator's output is most often held to and `yield`'s default.
inline constexpr double DefaultWindowPercent = 5;

// The field's name for a face's own identifiers ("Spec", "RDist", "Temp").
std::string_view StatisticsFieldIdentifier(StatisticsField field);
TTextKey StatisticsFieldLabel(StatisticsField field);
// The field as a sentence beside it names it.
std::string_view StatisticsFieldName(StatisticsField field, TLanguage language);
// What an empty field stands for, as it would be typed: "5%", "uniform",
// "25", "0".
std::string StatisticsFieldPlaceholder(StatisticsField field, char separator);

// The texts of the panel's fields, indexed by StatisticsField (the run's
// size and seed stay empty).
using StatisticsFormTexts = std::array<std::string, StatisticsFieldCount>;

struct StatisticsSentence {
    StatisticsField field = StatisticsField::Window;
    std::string text;
};

// The regulator's part of the board and the pair on it.
struct StatisticsSubject {
    PairQuery regulator; // its vout is the wanted voltage
    DecimalValue r1;
    DecimalValue r2;
    // A doubled leg's resistors (r1 or r2 is then its first part), each
    // drawn on its own.
    Leg r1Leg;
    Leg r2Leg;
};

// The panel read for a subject: the board query to answer (with the
// picture's bins), or the refusals beside the fields; neither when the
// regulator's part is one the board cannot take (the pair's fields say why).
struct StatisticsFormReading {
    std::optional<BoardQuery> query;
    std::vector<StatisticsSentence> refusals;
};

StatisticsFormReading ReadStatisticsForm(const StatisticsFormTexts& texts,
                                         const StatisticsSubject& subject, TLanguage language,
                                         char separator);

} // namespace ostrevo::design

#pragma once

// The board statistics' own fields, read from text as every face has them:
// the distributions, the temperature range and tempcos, the drift, the
// output window, and how many boards to draw from which seed.
#include "design/board_statistics.h"
#include "design/verdicts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrevo::design {

enum class StatisticsField {
    ResistorDistribution, // uniform | normal[:K] | binned:P
    VrefDistribution,     // uniform | normal[:K]
    Temperature,          // LO..HI or one value, °C
    Tcr,                  // ppm/°C
    VrefTc,               // ppm/°C
    Drift,                // per cent
    Window,               // LO..HI in volts, or P%
    Samples,
    Seed,
};
inline constexpr std::size_t StatisticsFieldCount = 9;

enum class StatisticsRefusalKind {
    NotADistribution,    // text is none of the field's distributions
    NotANumber,          // text is no number of the field's kind
    OutsideLimits,       // text lies outside low .. high
    NotARange,           // text is no LO..HI (the window: nor P%)
    RangeReversed,       // LO above HI
    WindowEmpty,         // LO equal to HI, or 0 %
    NotACount,           // no whole number from low to high
    BinnedWiderThanBand, // low: the hole in %, high: the tolerance in %
    WindowMissesWanted,  // low .. high does not hold value, the wanted voltage
};

struct StatisticsRefusal {
    StatisticsField field = StatisticsField::Window;
    StatisticsRefusalKind kind = StatisticsRefusalKind::NotANumber;
    std::string text; // as typed
    double low = 0;
    double high = 0;
    double value = 0;
    // NotACount: the bounds exactly (a seed's reach past a double's digits).
    std::uint64_t countLow = 0;
    std::uint64_t countHigh = 0;
};

// The output window as typed: in volts, or ±percent around a centre the
// query decides (the wanted voltage, else the pair's typical output).
struct OutputWindow {
    bool relative = false;
    double low = 0; // V
    double high = 0;
    double percent = 0;

    // The window in volts around centre (a negative centre keeps LO below HI).
    std::pair<double, double> around(double centre) const;
};

// The window when none is typed: the ±5 % a regulator's output is most
// often held to.
inline constexpr OutputWindow DefaultWindow{true, 0, 0, 5};

// The limits the fields take: wide enough for every datasheet, narrow
// enough that no resistor's factor reaches zero (1000 ppm/°C over 475 °C
// is 47.5 %).
inline constexpr double MinTemperature = -200;
inline constexpr double MaxTemperature = 500;
inline constexpr double MaxTempcoPpm = 1000;
inline constexpr double MaxDriftPercent = 20;
inline constexpr double MaxNormalK = 10;

class StatisticsReader {
public:
    // Reads the text into its field, or refuses it; a refused text leaves
    // the options as they were.
    std::optional<StatisticsRefusal> read(StatisticsField field, std::string_view text);
    bool has(StatisticsField field) const { return read_[static_cast<std::size_t>(field)]; }

    const StatisticsOptions& options() const { return options_; }
    const std::optional<OutputWindow>& window() const { return window_; }
    const std::string& text(StatisticsField field) const {
        return texts_[static_cast<std::size_t>(field)];
    }

private:
    StatisticsOptions options_;
    std::optional<OutputWindow> window_;
    std::array<bool, StatisticsFieldCount> read_{};
    std::array<std::string, StatisticsFieldCount> texts_;
};

// The refusal of a board query's own fault, for the field it concerns; none
// for a fault of the regulator's part (the pair query's refusal says it)
// or for none.
std::optional<StatisticsRefusal> BoardQueryRefusal(const BoardQuery& query, BoardQueryFault fault,
                                                   const StatisticsReader& reader);

// The refusal of the query's regulator part (Vref, the pin current and their
// ranges, the tolerance, R1) as the pair search words it, if any.
std::optional<Refusal> BoardRegulatorRefusal(const BoardQuery& query);

} // namespace ostrevo::design

#pragma once

// How many boards built with one pair land inside an output window, beside
// the worst case: every part of a board drawn on its own from the spread
// its datasheet gives, the boards counted, and the variance split by part.
#include "series/decimal_value.h"
#include "series/pair_search.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostrevo::design {

// How a resistor's value spreads over its tolerance band ±t.
enum class ResistorShape {
    Uniform, // flat over ±t
    Normal,  // normal with σ = t / k, cut at ±t
    Binned,  // flat over ±t with the inner ±binnedPercent taken out (sorted into a finer grade)
};

struct ResistorDistribution {
    ResistorShape shape = ResistorShape::Uniform;
    double k = 3;             // Normal: σ = t / k
    double binnedPercent = 0; // Binned: the hole's half width, in per cent
};

// How the reference spreads over its min..max: flat, or normal with k σ from
// the typical value to the nearer limit, cut at both limits.
struct VrefDistribution {
    bool normal = false;
    double k = 3;
};

// The variation beyond one board's parts at 25 °C: temperature, drift, and
// how many boards to draw.
struct StatisticsOptions {
    ResistorDistribution resistors;
    VrefDistribution vref;
    double temperatureLow = 25; // °C; a board must be in window at both ends
    double temperatureHigh = 25;
    double tcrPpm = 0;       // each resistor's tempco, flat in ±tcrPpm per °C from 25 °C
    double vrefTcPpm = 0;    // the reference's, flat in ±vrefTcPpm per °C
    double driftPercent = 0; // each resistor's change over life, flat in ±driftPercent
    std::uint64_t samples = 1'000'000;
    std::uint64_t seed = 1;
};

// 10^6 boards keep the yield's 95 % interval within ±0.1 percentage point
// whatever the yield (1.96 × √(0.25 / 10^6) = 0.098 %).
inline constexpr std::uint64_t DefaultSamples = 1'000'000;
inline constexpr std::uint64_t MaxSamples = 10'000'000;

// One pair on a board and the window its output must stay in.
struct BoardQuery {
    // The regulator's part: topology, Vref and pin current with their
    // spreads, the resistors' tolerance (its search fields are unused).
    PairQuery regulator;
    DecimalValue r1;
    DecimalValue r2;
    StatisticsOptions options;
    double windowLow = 0; // V, signed: a negative regulator's window is negative
    double windowHigh = 0;
    // The voltage the pair was chosen for, when there is one: the nominal
    // error is measured from it.
    std::optional<double> wanted;
    // Pair rankings need the yield and Cpk alone; the quantiles cost a
    // sort of every output.
    bool quantiles = true;
    // How many equal bins the outputs are counted in across the worst case
    // (0: none), as a picture of their distribution draws them.
    std::size_t histogramBins = 0;
    // A leg of two resistors in R1's or R2's place (r1 or r2 is then its
    // first part): each resistor drawn on its own.
    Leg r1Leg;
    Leg r2Leg;
};

// The parts whose spread makes the output's, in the order of the table
// before it is sorted by share.
enum class VarianceTerm { R1, R2, Vref, PinCurrent, Temperature, Drift };
inline constexpr int VarianceTermCount = 6;

struct TermShare {
    VarianceTerm term = VarianceTerm::R1;
    double variance = 0; // V², first order
    double share = 0;    // of the sum, 0 .. 1
};

struct BoardStatistics {
    double nominal = 0;                 // the typical values at 25 °C, V
    std::optional<double> nominalError; // nominal − wanted: the rounding to buyable values
    double worstLow = 0;                // every part at its end, over both temperatures
    double worstHigh = 0;
    // Root-sum-squares: the first-order σ and the centre the parts' means give.
    double rssCentre = 0;
    double rssSigma = 0;
    // The boards: mean, σ and the 0.135 % and 99.865 % quantiles (±3σ of a
    // normal) of their outputs, at both temperature ends when there are two.
    double mean = 0;
    double sigma = 0;
    std::optional<double> quantileLow;
    std::optional<double> quantileHigh;
    // The share of boards in window at both ends, with its 95 % interval (Wilson's).
    double yield = 0;
    double yieldLow = 0;
    double yieldHigh = 0;
    double ppmOut = 0;
    std::optional<double> cpk; // none when σ is 0
    std::uint64_t samples = 0;
    std::uint64_t boardsInWindow = 0;
    std::uint64_t seed = 0;
    std::vector<TermShare> shares; // largest first; equal shares in VarianceTerm order
    // The outputs counted as mean and σ count them, in histogramBins equal
    // bins from histogramLow, histogramWidth wide, over worstLow .. worstHigh.
    double histogramLow = 0;
    double histogramWidth = 0;
    std::vector<std::uint64_t> histogram;
};

// What a board query cannot be: each a refusal of its option.
enum class BoardQueryFault {
    None,
    BinnedWiderThanBand, // the hole is not inside the tolerance band
    WindowEmpty,         // low not below high
    WindowMissesWanted,  // the window does not hold the wanted voltage
    QueryRefused,        // the regulator's part: CheckPairQuery's verdict
    R2NotPositive,
};

BoardQueryFault CheckBoardQuery(const BoardQuery& query);

// The typical output of r1 and r2 with the regulator's typical values at 25 °C.
double NominalOutput(const PairQuery& regulator, DecimalValue r1, DecimalValue r2);

// The figures for a query CheckBoardQuery accepts; the same query and seed
// give the same bits on every platform.
BoardStatistics ComputeBoardStatistics(const BoardQuery& query);

} // namespace ostrevo::design

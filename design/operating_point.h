#pragma once

// Will the pair work on the bench: the regulator's dissipation and junction
// temperature, its headroom, its minimum load, the resistors' power and the
// adjust pin's capacitor, each decided at the worst corner of the resistors'
// tolerance, the regulator's spread, the input and the load.
#include "design/pair_design.h"
#include "design/regulator_model.h"
#include "series/pair_search.h"

#include <optional>
#include <string>
#include <variant>

namespace ostrevo::design {

struct OperatingPointQuery {
    // The regulator's fields as the pair search takes them (topology, Vref,
    // Iadj, their spreads, the tolerance); its r1 and count are not read.
    PairQuery regulator;
    // The part's data beyond those: dropout, minimum load, junction limit,
    // packages. Without one those checks are not made.
    std::optional<RegulatorModel> model;
    DecimalValue r1;
    DecimalValue r2;
    // A doubled leg in R1's or R2's place (r1 or r2 is then its first part,
    // as a pair row gives it); single, r1 and r2 are the resistors.
    Leg r1Leg;
    Leg r2Leg;
    // Magnitudes, also for a negative regulator: the input's and the load's.
    DecimalRange vin;
    DecimalRange load{{0, 0}, {0, 0}};
    DecimalValue ambient{25, 0}; // in °C
    // The thermal path, one of: a package of the model, θJA, or θJC with a
    // heatsink's case-to-ambient figure. None leaves Tj unknown.
    std::optional<std::string> package;
    std::optional<DecimalValue> thetaJA;
    std::optional<DecimalValue> thetaJC;
    std::optional<DecimalValue> heatsink;
    DecimalValue rippleHz{100, 0};
    DecimalValue resistorRating{125, -3}; // in W, each resistor's
    std::int64_t dividerRatio = DefaultDividerRatio;
};

// Passes, passes with little to spare, does not pass; or cannot be told,
// because the model states no figure for it (or the topology has no such
// part).
enum class Verdict { Ok, Warning, Fails, NotChecked };

// Where the input and the load stand besides the pair's corner.
struct OperatingCorner {
    Corner pair;
    Side vin = Side::Typical;
    Side load = Side::Typical;
};

// Dissipation: Pd = (Vin - Vout) x (load + divider current) + the pin
// current's share, Iadj x (Vin - Vout + Vref); Tj = ambient + Pd x θ.
// Left out: the regulator's quiescent current where it does not flow out
// of the adjust pin, and θ's own change with temperature.
struct ThermalCheck {
    Verdict verdict = Verdict::NotChecked;
    bool atLimit = false; // the worst Tj equals the limit exactly: it passes
    double pdTypical = 0; // in W
    double pdWorst = 0;
    double voutWorst = 0;    // at the worst corner, in V (signed)
    double dividerWorst = 0; // the current the output feeds the divider there, in A
    OperatingCorner corner;
    std::optional<double> theta;           // in °C/W, junction to ambient as given
    std::optional<double> tjTypical;       // in °C
    std::optional<double> tjWorst;         // in °C
    std::optional<double> tjMax;           // the model's limit, in °C
    std::optional<double> largestTheta;    // what would keep the worst Tj at the limit
    std::optional<double> largestHeatsink; // the same, less θJC, when θJC is given
};

// Headroom: the lowest input less the highest output against the model's
// dropout (max), warned within 10 % above it.
struct HeadroomCheck {
    Verdict verdict = Verdict::NotChecked;
    bool atLimit = false;
    double typical = 0; // Vin min - Vout typical, in V
    double worst = 0;   // Vin min - Vout at its highest magnitude
    double voutWorst = 0;
    OperatingCorner corner;
    std::optional<double> dropout; // in V
};

// What the divider must carry: the model's minimum load (max) together
// with the smallest load, or, for a feedback pin or a part that states none
// but its pin current, the divider alone ratio times the pin current.
enum class MinimumLoadRule { None, MinimumLoad, DividerRatio };

struct MinimumLoadCheck {
    Verdict verdict = Verdict::NotChecked;
    bool atLimit = false;
    MinimumLoadRule rule = MinimumLoadRule::None;
    double typical = 0; // divider current (+ the smallest load under the first rule), in A
    double worst = 0;
    OperatingCorner corner;
    double required = 0; // in A
    // The largest resistor across the reference that carries it, as --r1
    // takes it; none when no value in range does (or the rule is None).
    std::optional<DecimalValue> largestResistor;
};

// Each resistor's dissipation against the rating: fails above it, warned
// above half of it. In a doubled leg each resistor at its own corner: the
// two of a series leg carry one current, those of a parallel leg see one
// voltage, and the leg's figure is its hotter resistor's, its corner that
// resistor's side.
struct ResistorPowerCheck {
    Verdict verdict = Verdict::NotChecked;
    bool atLimit = false;
    double r1Typical = 0; // in W
    double r1Worst = 0;
    double r2Typical = 0;
    double r2Worst = 0;
    OperatingCorner r1Corner;
    OperatingCorner r2Corner;
    double rating = 0;
};

// The adjust pin's capacitor (reference across R1 only): its reactance at
// the ripple frequency below R1, C >= 1 / (2 pi f R1). A figure, not a
// pass or fail: Ok with the figure, or NotChecked for a feedback pin.
struct AdjustCapacitorCheck {
    Verdict verdict = Verdict::NotChecked;
    double typical = 0; // at R1, in F
    double worst = 0;   // at R1 - tolerance
    double rippleHz = 0;
};

struct OperatingPoint {
    ThermalCheck thermal;
    HeadroomCheck headroom;
    MinimumLoadCheck minimumLoad;
    ResistorPowerCheck resistorPower;
    AdjustCapacitorCheck capacitor;

    // The worst verdict of the five (NotChecked counts as Ok).
    Verdict overall() const;
};

enum class OperatingPointFault {
    None,
    VinReversed,
    LoadReversed,
    NoSuchPackage,       // the model has no θJA for that package (or there is no model)
    HeatsinkWithoutCase, // a heatsink given without θJC, or θJC without a heatsink
    ThermalPathTwice,    // more than one thermal path given
    NotPositive,         // a resistor, θ, the ripple frequency or the rating not above 0, or a
                         // negative input or load
};

OperatingPointFault CheckOperatingPoint(const OperatingPointQuery& query);

// The five checks, or the fault of the query; a pair query fault of the
// regulator's fields (CheckPairQuery) throws std::invalid_argument as the
// search does.
std::variant<OperatingPoint, OperatingPointFault>
EvaluateOperatingPoint(const OperatingPointQuery& query);

// The pair search's rows narrowed to those whose operating point passes
// (no check fails), in their order, at most count; how many were dropped
// before the last one kept (or all, when fewer pass), and how many of those
// each check failed (a pair may fail several).
struct PassingPairs {
    std::vector<PairRow> rows;
    std::vector<OperatingPoint> points; // one a row
    std::size_t dropped = 0;
    std::size_t droppedThermal = 0;
    std::size_t droppedHeadroom = 0;
    std::size_t droppedMinimumLoad = 0;
    std::size_t droppedResistorPower = 0;
};

// point's pair fields (regulator, r1, r2) are taken from each row.
PassingPairs KeepPassingPairs(const std::vector<PairRow>& rows, OperatingPointQuery point,
                              std::size_t count);

} // namespace ostrevo::design

#pragma once

#include "calc/texts.h"
#include "series/decimal_value.h"
#include "series/pair_search.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrevo::design {

// A package and its thermal resistance from junction to ambient, in °C/W.
struct PackageTheta {
    std::string package; // "TO-220", "DPAK", "SOT-223"
    DecimalValue thetaJA;
};

// What a regulator's datasheet says, as far as the resistors and the
// operating point need it. Every figure is a decimal in SI units (V, A, °C,
// °C/W); a field the part has not (a feedback pin's minimum load) or the
// source does not state is absent.
//
// A negative regulator states negative reference voltages, vrefMin the most
// negative; its pin current is the magnitude of the current into the pin.
struct RegulatorModel {
    std::string name;
    // The generic description of a built-in preset; none for a list file's.
    std::optional<TTextKey> description;
    Topology topology = Topology::AcrossR1;
    std::optional<DecimalValue> vrefMin;
    std::optional<DecimalValue> vrefTyp;
    std::optional<DecimalValue> vrefMax;
    std::optional<DecimalValue> pinCurrentMin; // taken as 0 where not stated
    std::optional<DecimalValue> pinCurrentTyp;
    std::optional<DecimalValue> pinCurrentMax;
    std::optional<DecimalValue> minLoadTyp;
    std::optional<DecimalValue> minLoadMax;
    std::optional<DecimalValue> dropoutTyp; // input-output headroom, in V
    std::optional<DecimalValue> dropoutMax;
    std::optional<DecimalValue> dropoutCurrent; // the load the dropout is stated at
    std::optional<DecimalValue> junctionMax;    // in °C
    std::vector<PackageTheta> thetaJA;

    bool negative() const { return vrefTyp && vrefTyp->significand < 0; }
};

// The built-in presets, generic parts with figures from typical datasheets:
// adj-1v25, adj-1v25-ldo, neg-1v25, fb-0v8, fb-0v6, shunt-2v495.
std::span<const RegulatorModel> PresetRegulators();

// Names are compared without case, as KiCad's list compares them.
bool SameRegulatorName(std::string_view a, std::string_view b);

// The model of that name: a list file's first (the user's own data), then
// the presets; none when neither has it.
std::optional<RegulatorModel> FindRegulator(std::string_view name,
                                            std::span<const RegulatorModel> fromFile);

// The rule for a divider whose regulator states no minimum load (and every
// feedback pin or shunt reference, whose pin current is what the divider
// must swamp): the divider carries at least ratio times the pin current's
// largest value. 100 keeps the pin current's share of the output under 1 %.
inline constexpr std::int64_t DefaultDividerRatio = 100;
inline constexpr std::int64_t MaxDividerRatio = 1'000'000;

bool DividerRuleApplies(const RegulatorModel& model);

// The names a query can take, the list file's first: "adj-1v25, fb-0v8".
std::string RegulatorNames(std::span<const RegulatorModel> fromFile);

// The regulator's part of a pair query: topology, reference and pin current
// with their spreads. Fields the user gave (`given`) stay as they are.
struct GivenFields {
    bool vref = false;
    bool vrefRange = false;
    bool iadj = false;
    bool iadjRange = false;
    bool minCurrent = false;
    bool r1Range = false;
};
void ApplyRegulator(const RegulatorModel& model, const GivenFields& given,
                    std::int64_t dividerRatio, PairQuery& query);

} // namespace ostrevo::design

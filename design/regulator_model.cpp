/*
 * Supplies regulator models and carries their figures into a resistor query. A lookup by name goes
 * through the caller's list first and the built-in presets second, and the model found is then
 * applied to the query field by field, leaving alone what the user typed. Where the divider rule
 * holds, the query's minimum current is derived from the pin current, so the pin current fields
 * have to be filled before it.
 */
#include "design/regulator_model.h"

#include <array>

namespace ostrevo::design {

namespace {

// Writes a figure exactly, as digits and a power of ten: D(125, -2) is 1.25 and D(35, -4) is
// 0.0035.
constexpr DecimalValue D(std::int64_t significand, int exponent) {
    return {significand, exponent};
}

// The figures of generic parts as their families' datasheets state them:
// the reference and the pin current over temperature, the minimum load, the
// dropout at the stated current, the junction limit, and the thermal
// resistance of the common packages on minimum copper.
std::vector<RegulatorModel> MakePresets() {
    std::vector<RegulatorModel> presets;
    RegulatorModel adj;
    adj.name = "adj-1v25";
    adj.description = tkPresetAdjustable;
    adj.vrefMin = D(120, -2);
    adj.vrefTyp = D(125, -2);
    adj.vrefMax = D(130, -2);
    adj.pinCurrentTyp = D(50, -6);
    adj.pinCurrentMax = D(100, -6);
    adj.minLoadTyp = D(35, -4);
    adj.minLoadMax = D(10, -3);
    adj.dropoutMax = D(25, -1);
    adj.dropoutCurrent = D(15, -1);
    adj.junctionMax = D(125, 0);
    adj.thetaJA = {{"TO-220", D(50, 0)}, {"DPAK", D(92, 0)}, {"SOT-223", D(136, 0)}};
    presets.push_back(adj);

    RegulatorModel ldo;
    ldo.name = "adj-1v25-ldo";
    ldo.description = tkPresetLowDropout;
    ldo.vrefMin = D(1238, -3);
    ldo.vrefTyp = D(125, -2);
    ldo.vrefMax = D(1262, -3);
    ldo.pinCurrentTyp = D(60, -6);
    ldo.pinCurrentMax = D(120, -6);
    ldo.minLoadTyp = D(17, -4);
    ldo.minLoadMax = D(5, -3);
    ldo.dropoutTyp = D(12, -1);
    ldo.dropoutMax = D(13, -1);
    ldo.dropoutCurrent = D(8, -1);
    ldo.junctionMax = D(125, 0);
    ldo.thetaJA = {{"SOT-223", D(136, 0)}, {"DPAK", D(92, 0)}};
    presets.push_back(ldo);

    RegulatorModel neg;
    neg.name = "neg-1v25";
    neg.description = tkPresetNegative;
    // The bounds are ordered by number, not by magnitude, so the minimum is the most negative.
    neg.vrefMin = D(-1287, -3);
    neg.vrefTyp = D(-125, -2);
    neg.vrefMax = D(-1213, -3);
    neg.pinCurrentTyp = D(65, -6);
    neg.pinCurrentMax = D(100, -6);
    neg.minLoadTyp = D(25, -4);
    neg.minLoadMax = D(10, -3);
    neg.dropoutMax = D(25, -1);
    neg.dropoutCurrent = D(15, -1);
    neg.junctionMax = D(125, 0);
    neg.thetaJA = {{"TO-220", D(50, 0)}};
    presets.push_back(neg);

    RegulatorModel fb08;
    fb08.name = "fb-0v8";
    fb08.description = tkPresetFeedback;
    fb08.topology = Topology::AcrossR2;
    fb08.vrefMin = D(792, -3);
    fb08.vrefTyp = D(8, -1);
    fb08.vrefMax = D(808, -3);
    // 10 nA typical and 100 nA at most. No minimum load is stated, as the divider rule sets the
    // current for this topology.
    fb08.pinCurrentTyp = D(1, -8);
    fb08.pinCurrentMax = D(1, -7);
    presets.push_back(fb08);

    // Copied for its topology, description and pin currents; only the name and the reference
    // figures change below.
    RegulatorModel fb06 = fb08;
    fb06.name = "fb-0v6";
    fb06.vrefMin = D(591, -3);
    fb06.vrefTyp = D(6, -1);
    fb06.vrefMax = D(609, -3);
    presets.push_back(fb06);

    RegulatorModel shunt;
    shunt.name = "shunt-2v495";
    shunt.description = tkPresetShunt;
    shunt.topology = Topology::AcrossR2;
    shunt.vrefMin = D(2440, -3);
    shunt.vrefTyp = D(2495, -3);
    shunt.vrefMax = D(2550, -3);
    shunt.pinCurrentTyp = D(2, -6);
    shunt.pinCurrentMax = D(4, -6);
    shunt.minLoadMax = D(1, -3); // the cathode's minimum, which the bias resistor supplies
    presets.push_back(shunt);
    return presets;
}

// Folds ASCII letters only and ignores the locale; other bytes, such as those of UTF-8 letters,
// must match exactly.
char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// ratio * current, exactly; a product past 18 digits is a value beyond every
// current limit, which the query's check then refuses.
DecimalValue Times(std::int64_t ratio, DecimalValue current) {
    current = Normalized(current);
    // A ratio of up to a million times a significand of up to 18 digits does not fit 64 bits, so
    // the product is formed in 128 and tested before it is narrowed.
    __extension__ typedef __int128 Wide;
    const Wide product = Wide{ratio} * current.significand;
    if (product >= static_cast<Wide>(PowersOfTen[MaxDecimalDigits])) {
        return {1, 6};
    }
    return Normalized({static_cast<std::int64_t>(product), current.exponent});
}

} // namespace

// Built on the first call and kept until the program ends, so the span stays valid for callers
// that hold on to it.
std::span<const RegulatorModel> PresetRegulators() {
    static const std::vector<RegulatorModel> presets = MakePresets();
    return presets;
}

bool SameRegulatorName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<RegulatorModel> FindRegulator(std::string_view name,
                                            std::span<const RegulatorModel> fromFile) {
    // The order lets a list file's model hide a preset of the same name. The result is a copy,
    // independent of the list it came from.
    for (const std::span<const RegulatorModel> list : {fromFile, PresetRegulators()}) {
        for (const RegulatorModel& model : list) {
            if (SameRegulatorName(model.name, name)) {
                return model;
            }
        }
    }
    return std::nullopt;
}

// Nothing is filtered, so a name found in both lists appears twice.
std::string RegulatorNames(std::span<const RegulatorModel> fromFile) {
    std::string names;
    for (const auto list : {fromFile, PresetRegulators()}) {
        for (const RegulatorModel& model : list) {
            names += (names.empty() ? "" : ", ") + model.name;
        }
    }
    return names;
}

// Without a largest pin current there is nothing to multiply. For fb-0v8 the rule holds; for
// adj-1v25 it does not, because its minimum load decides. It holds for shunt-2v495 despite the
// stated minimum load, since the topology is tested first.
bool DividerRuleApplies(const RegulatorModel& model) {
    return model.pinCurrentMax && (model.topology == Topology::AcrossR2 || !model.minLoadMax);
}

// Each flag guards its own field alone: with vref given but not vrefRange, the model's range still
// goes in. The topology has no flag and is always the model's.
void ApplyRegulator(const RegulatorModel& model, const GivenFields& given,
                    std::int64_t dividerRatio, PairQuery& query) {
    query.topology = model.topology;
    if (!given.vref && model.vrefTyp) {
        query.vref = *model.vrefTyp;
    }
    // Needs both bounds; with one missing, the query keeps the range it had.
    if (!given.vrefRange && model.vrefMin && model.vrefMax) {
        query.vrefRange = DecimalRange{*model.vrefMin, *model.vrefMax};
    }
    // Unlike the other figures, an absent typical pin current is written as zero, replacing
    // whatever the query held.
    if (!given.iadj) {
        query.iadj = model.pinCurrentTyp.value_or(DecimalValue{});
    }
    if (!given.iadjRange && model.pinCurrentMax) {
        query.iadjRange =
            DecimalRange{model.pinCurrentMin.value_or(DecimalValue{}), *model.pinCurrentMax};
    }
    // Runs after iadj and iadjRange are set because WorstCaseIadj reads the query. A worst case of
    // 100 nA at a ratio of 100 asks for 10 uA; one of zero leaves the minimum current as it was.
    if (!given.minCurrent && DividerRuleApplies(model) &&
        WorstCaseIadj(query).high.significand > 0) {
        query.minCurrent = Times(dividerRatio, WorstCaseIadj(query).high);
    }
    // A feedback divider runs at tens of microamperes, not milliamperes.
    if (!given.r1Range && model.topology == Topology::AcrossR2) {
        query.r1Low = {1, 4};
        query.r1High = {1, 5};
    }
}

} // namespace ostrevo::design

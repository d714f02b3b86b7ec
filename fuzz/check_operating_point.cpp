/*
 * Builds a regulator model and a query from fuzz bytes, has EvaluateOperatingPoint work them out,
 * and computes the main figures again in long double. The query is built to be valid, so a refusal
 * counts as a failure. The second computation works with magnitudes and tries the corners of
 * tolerance, reference and pin current one by one. Near then compares figures, while Side compares
 * verdicts except close to their limits.
 */
#include "fuzz/checks.h"
#include "fuzz/fuzz_bytes.h"

#include "design/operating_point.h"
#include "design/regulator_model.h"
#include "series/pair_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <variant>

namespace ostrevo::fuzz {

namespace {

using Long = long double;

Long L(DecimalValue v) {
    return static_cast<Long>(v.significand) * std::pow(10.0L, static_cast<Long>(v.exponent));
}

// Two separate draws can come in either order, while a range needs its low end first.
DecimalRange Ordered(DecimalValue a, DecimalValue b) {
    return Compare(a, b) <= 0 ? DecimalRange{a, b} : DecimalRange{b, a};
}

void Require(bool condition, const std::string& what) {
    if (!condition) {
        throw InvariantBroken(what);
    }
}

void Finite(double value, const char* name) {
    Require(std::isfinite(value), std::string(name) + " is not finite");
}

// Agreement within what the long double's own rounding leaves: relative to
// the figure, or to the terms it was worked out from where they cancel (a
// drop of nearly nothing times a large current is a rounding error of the
// terms, not of the figure).
void Near(double got, Long want, const char* name, Long terms = 0) {
    // The floor of 1e-30 keeps the tolerance above zero when the wanted figure and its terms are
    // zero. For a wanted 5 with no terms the two may differ by 5e-9.
    const Long scale = std::max({1e-30L, std::fabs(want), std::fabs(terms)});
    Require(std::fabs(static_cast<Long>(got) - want) <= scale * 1e-9L,
            std::string(name) + ": " + std::to_string(got) + " against " +
                std::to_string(static_cast<double>(want)));
}

// A verdict against a limit not to be passed: where the long double is
// clearly on one side, the verdict must be on that side.
void Side(design::Verdict got, Long value, Long limit, bool above, const char* name) {
    // Within the margin either verdict is accepted: for a limit of 2 that is 2e-9 to each side. On
    // the passing side any verdict other than Fails will do.
    const Long margin = std::max<Long>(1e-30L, std::fabs(limit)) * 1e-9L;
    const bool fails = above ? value > limit + margin : value < limit - margin;
    const bool passes = above ? value < limit - margin : value > limit + margin;
    if (fails) {
        Require(got == design::Verdict::Fails, std::string(name) + " should fail");
    }
    if (passes) {
        Require(got != design::Verdict::Fails, std::string(name) + " should pass");
    }
}

// The figures at one corner, as magnitudes: output voltage, divider current, reference voltage,
// pin current, and the power in R1 and R2.
struct At {
    Long vout;
    Long divider;
    Long vref;
    Long pin;
    Long p1;
    Long p2;
};

} // namespace

void CheckOperatingPoint(const std::uint8_t* data, std::size_t size) {
    FuzzBytes in(data, size);
    design::OperatingPointQuery q;
    design::RegulatorModel model;
    model.name = "fuzz";
    // One byte steers the model: bit 0 the topology, bit 1 a negative reference, which is used
    // across R1 alone, and bits 2 to 5 which optional limits the model states.
    const unsigned shape = in.next();
    model.topology = (shape & 1U) != 0 ? Topology::AcrossR2 : Topology::AcrossR1;
    const bool negative = (shape & 2U) != 0 && model.topology == Topology::AcrossR1;
    // The reference: typ with a spread below and above it.
    const DecimalValue vrefTyp = in.positive(4, -3, 0);
    const DecimalValue below = in.decimal(2, -3, -2);
    const DecimalValue above = in.decimal(2, -3, -2);
    const Long typ = L(vrefTyp);
    // A spread as large as the reference would put its lower end at zero or below, which is no
    // valid model, so such input is skipped.
    if (L(below) >= typ) {
        return;
    }
    const auto sign = [&](DecimalValue v) {
        return negative ? DecimalValue{-v.significand, v.exponent} : v;
    };
    const auto minus = [](DecimalValue a, DecimalValue b) {
        // a - b on a common exponent; both have at most 4 digits and small exponents.
        const int e = std::min(a.exponent, b.exponent);
        // Scaling to the smaller exponent keeps the subtraction exact: 125e-2 minus 1e-1 becomes
        // 125 - 10 = 115, at exponent -2.
        const auto scale = [&](DecimalValue v) {
            return v.significand *
                   static_cast<std::int64_t>(PowersOfTen[static_cast<std::size_t>(v.exponent - e)]);
        };
        return DecimalValue{scale(a) - scale(b), e};
    };
    const auto plus = [&](DecimalValue a, DecimalValue b) {
        return minus(a, DecimalValue{-b.significand, b.exponent});
    };
    model.vrefTyp = sign(vrefTyp);
    const DecimalValue lo = minus(vrefTyp, below);
    const DecimalValue hi = plus(vrefTyp, above);
    // Negating swaps the ends: 1.20 to 1.30 becomes -1.30 to -1.20, so the minimum comes from hi.
    model.vrefMin = negative ? sign(hi) : lo;
    model.vrefMax = negative ? sign(lo) : hi;
    if ((shape & 4U) != 0) {
        model.pinCurrentTyp = in.decimal(3, -9, -6);
        model.pinCurrentMax = plus(*model.pinCurrentTyp, in.decimal(3, -9, -6));
    }
    if ((shape & 8U) != 0) {
        model.minLoadMax = in.positive(3, -6, -3);
    }
    if ((shape & 16U) != 0) {
        model.dropoutMax = in.positive(3, -2, 0);
    }
    if ((shape & 32U) != 0) {
        model.junctionMax = in.positive(3, 0, 0);
    }
    model.thetaJA = {{"PKG", in.positive(3, -1, 1)}};
    // The model must be complete by now, since its figures are what fills q.regulator. The
    // worst-case ranges are later taken from there.
    design::ApplyRegulator(model, {}, design::DefaultDividerRatio, q.regulator);
    q.model = model;
    q.regulator.tolerancePercent = {static_cast<std::int64_t>(in.next() % 21), 0};
    q.r1 = in.positive(4, -1, 5);
    q.r2 = in.positive(4, -1, 5);
    q.vin = Ordered(in.positive(4, -2, 1), in.positive(4, -2, 1));
    q.load = Ordered(in.decimal(4, -6, 0), in.decimal(4, -6, 0));
    q.ambient = {static_cast<std::int64_t>(in.next()) - 60, 0};
    // The query names a package, gives theta directly, gives a junction-to-case figure with a
    // heatsink, or gives none of these.
    switch (in.next() % 4) {
    case 0:
        // The model spells the package PKG; the query must be accepted in lower case too.
        q.package = "pkg";
        break;
    case 1:
        q.thetaJA = in.positive(3, -1, 1);
        break;
    case 2:
        q.thetaJC = in.decimal(2, -1, 0);
        q.heatsink = in.positive(3, -1, 1);
        break;
    default:
        break;
    }
    q.rippleHz = in.positive(3, 0, 3);
    q.resistorRating = in.positive(3, -3, 0);

    const auto outcome = design::EvaluateOperatingPoint(q);
    Require(std::holds_alternative<design::OperatingPoint>(outcome), "a valid query refused");
    const design::OperatingPoint& p = std::get<design::OperatingPoint>(outcome);

    // No figure leaves the doubles.
    const design::ThermalCheck& t = p.thermal;
    for (const double v :
         {t.pdTypical, t.pdWorst, t.voutWorst, t.dividerWorst, p.headroom.typical, p.headroom.worst,
          p.headroom.voutWorst, p.minimumLoad.typical, p.minimumLoad.worst, p.minimumLoad.required,
          p.resistorPower.r1Typical, p.resistorPower.r1Worst, p.resistorPower.r2Typical,
          p.resistorPower.r2Worst, p.resistorPower.rating, p.capacitor.typical,
          p.capacitor.worst}) {
        Finite(v, "a figure");
    }
    for (const std::optional<double>& v : {t.theta, t.tjTypical, t.tjWorst, t.tjMax, t.largestTheta,
                                           t.largestHeatsink, p.headroom.dropout}) {
        if (v) {
            Finite(*v, "an optional figure");
        }
    }

    // The same figures straight from the formulas in long double.
    const Long t1 = L(q.regulator.tolerancePercent) / 100;
    const DecimalRange vr = WorstCaseVref(q.regulator);
    const DecimalRange ir = WorstCaseIadj(q.regulator);
    // Magnitudes are sorted anew, because for a negative reference the low end has the larger one:
    // -1.30 to -1.20 gives vLo = 1.20 and vHi = 1.30.
    const Long vLo = std::min(std::fabs(L(vr.low)), std::fabs(L(vr.high)));
    const Long vHi = std::max(std::fabs(L(vr.low)), std::fabs(L(vr.high)));
    const Long iLo = L(ir.low);
    const Long iHi = L(ir.high);
    const bool acrossR1 = model.topology == Topology::AcrossR1;
    // The resistor across the reference sets the current, and the other one carries it plus the
    // pin current. With 1.25 V across R1 = 250, R2 = 750 and no pin current, 5 mA flows, the
    // output is 1.25 + 3.75 = 5 V, and the powers are 6.25 mW and 18.75 mW.
    const auto at = [&](Long r1, Long r2, Long v, Long i) {
        At a{};
        a.vref = v;
        a.pin = i;
        if (acrossR1) {
            const Long i1 = v / r1;
            a.vout = v + (i1 + i) * r2;
            a.divider = i1;
            a.p1 = v * i1;
            a.p2 = (i1 + i) * (i1 + i) * r2;
        } else {
            const Long i2 = v / r2;
            a.vout = v + (i2 + i) * r1;
            // In this topology the pin current flows through R1 from the output, so it counts as
            // part of the divider current.
            a.divider = i2 + i;
            a.p1 = (i2 + i) * (i2 + i) * r1;
            a.p2 = v * i2;
        }
        return a;
    };
    const Long r1 = L(q.r1);
    const Long r2 = L(q.r2);
    const Long vinLo = L(q.vin.low);
    const Long vinHi = L(q.vin.high);
    const Long loadLo = L(q.load.low);
    const Long loadHi = L(q.load.high);
    // Uses the highest input and load, for the typical figure too. At 12 V in, 5 V out, 1 A of
    // load and 5 mA in the divider this is 7 * 1.005 = 7.035 W. Across R1 the pin sits one
    // reference below the output, so its current falls through vin - vout + vref. A negative drop
    // adds nothing.
    const auto pd = [&](const At& a) {
        const Long drop = vinHi - a.vout;
        Long w = drop > 0 ? drop * (loadHi + a.divider) : 0;
        const Long pinDrop = vinHi - a.vout + a.vref;
        if (acrossR1 && pinDrop > 0) {
            w += a.pin * pinDrop;
        }
        return w;
    };
    // The values of -1 lie below any real result, so the first corner replaces them; for
    // dividerLow a negative value marks that no corner has been seen.
    Long pdWorst = -1;
    Long voutHigh = -1;
    Long dividerLow = -1;
    Long dividerHigh = 0;
    Long p1Worst = -1;
    Long p2Worst = -1;
    // Two ends each of R1, R2, reference and pin current make 16 corners. Each extreme is kept by
    // itself, since the corner with the highest output need not be the one with the highest
    // dissipation.
    for (const Long a : {r1 * (1 - t1), r1 * (1 + t1)}) {
        for (const Long b : {r2 * (1 - t1), r2 * (1 + t1)}) {
            for (const Long v : {vLo, vHi}) {
                for (const Long i : {iLo, iHi}) {
                    const At c = at(a, b, v, i);
                    pdWorst = std::max(pdWorst, pd(c));
                    voutHigh = std::max(voutHigh, c.vout);
                    dividerLow = dividerLow < 0 ? c.divider : std::min(dividerLow, c.divider);
                    dividerHigh = std::max(dividerHigh, std::fabs(c.divider));
                    p1Worst = std::max(p1Worst, c.p1);
                    p2Worst = std::max(p2Worst, c.p2);
                }
            }
        }
    }
    const At typical = at(r1, r2, std::fabs(L(q.regulator.vref)), L(q.regulator.iadj));
    // The terms of a dissipation: every voltage times every current.
    const Long pdTerms = (std::fabs(vinHi) + voutHigh + std::fabs(vHi) + std::fabs(vLo)) *
                         (loadHi + std::fabs(typical.divider) + std::fabs(dividerHigh) + iHi);
    Near(t.pdTypical, pd(typical), "typical Pd", pdTerms);
    Near(t.pdWorst, pdWorst, "worst Pd", pdTerms);
    // The sum of the two voltages is passed as the terms, because their difference can be close to
    // zero while its rounding error is not.
    Near(p.headroom.typical, vinLo - typical.vout, "typical headroom", vinLo + typical.vout);
    Near(p.headroom.worst, vinLo - voutHigh, "worst headroom", vinLo + voutHigh);
    // The result may carry the sign of a negative regulator, while voutHigh is a magnitude.
    Near(std::fabs(p.headroom.voutWorst), voutHigh, "highest output");
    Near(p.resistorPower.r1Worst, p1Worst, "R1's power");
    Near(p.resistorPower.r2Worst, p2Worst, "R2's power");
    Side(p.resistorPower.verdict, std::max(p1Worst, p2Worst), L(q.resistorRating), true,
         "resistor power");
    if (model.dropoutMax) {
        Side(p.headroom.verdict, vinLo - voutHigh, L(*model.dropoutMax), false, "headroom");
    }
    // The lowest divider current plus the lowest load must reach the model's minimum load. Under
    // the other rule the divider alone must carry DefaultDividerRatio times the highest pin
    // current.
    if (p.minimumLoad.rule == design::MinimumLoadRule::MinimumLoad) {
        Near(p.minimumLoad.worst, dividerLow + loadLo, "minimum load");
        Side(p.minimumLoad.verdict, dividerLow + loadLo, L(*model.minLoadMax), false,
             "minimum load");
    } else if (p.minimumLoad.rule == design::MinimumLoadRule::DividerRatio) {
        Near(p.minimumLoad.worst, dividerLow, "divider current");
        Side(p.minimumLoad.verdict, dividerLow, design::DefaultDividerRatio * iHi, false,
             "divider rule");
    }
    if (t.theta && t.tjWorst) {
        // Theta is taken from the result itself, so this checks the sum and not the choice of
        // theta: 25 degrees with 2 W at 50 degrees per watt gives 125.
        const Long tj = L(q.ambient) + pdWorst * static_cast<Long>(*t.theta);
        Near(*t.tjWorst, tj, "worst Tj");
        if (model.junctionMax) {
            Side(t.verdict, tj, L(*model.junctionMax), true, "junction temperature");
        }
    }
    if (acrossR1) {
        // The capacitor whose reactance at the ripple frequency equals the nominal R1: 120 Hz and
        // 240 Ohm give about 5.5 uF.
        const Long c = 1 / (2 * std::numbers::pi_v<Long> * L(q.rippleHz) * r1);
        Near(p.capacitor.typical, c, "adjust-pin capacitor");
    }
}

} // namespace ostrevo::fuzz

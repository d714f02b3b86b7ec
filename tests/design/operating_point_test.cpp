#include "design/exact_rational.h"
#include "design/operating_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace ostrevo::design {
namespace {

constexpr DecimalValue D(std::int64_t significand, int exponent = 0) {
    return {significand, exponent};
}

// The query a designer makes of a preset: its figures, the pair, the input
// and the load.
OperatingPointQuery Query(std::string_view preset, DecimalValue r1, DecimalValue r2,
                          DecimalRange vin, DecimalRange load) {
    OperatingPointQuery q;
    q.model = FindRegulator(preset, {});
    EXPECT_TRUE(q.model);
    ApplyRegulator(*q.model, {}, DefaultDividerRatio, q.regulator);
    q.r1 = r1;
    q.r2 = r2;
    q.vin = vin;
    q.load = load;
    return q;
}

OperatingPoint Evaluate(const OperatingPointQuery& q) {
    auto outcome = EvaluateOperatingPoint(q);
    EXPECT_TRUE(std::holds_alternative<OperatingPoint>(outcome));
    return std::get<OperatingPoint>(outcome);
}

TEST(ExactRational, DecidesWhatDoublesCannot) {
    // 0.1 + 0.2 is 0.3 here, and a product of many decimals stays exact.
    EXPECT_EQ(Rational::Of(D(1, -1)) + Rational::Of(D(2, -1)), Rational::Of(D(3, -1)));
    Rational big = Rational::Of(D(999'999'999'999'999'999LL));
    Rational product = big * big * big;
    EXPECT_EQ(product / big / big, big);
    EXPECT_LT(product - Rational(1), product);
    EXPECT_EQ((Rational(-7) / Rational(2)).toDouble(), -3.5);
    EXPECT_EQ((Rational(1) / Rational(3)).toDouble(), 1.0 / 3.0);
    EXPECT_EQ(Rational::Of(D(std::numeric_limits<std::int64_t>::min())).toDouble(),
              -9223372036854775808.0);
}

// adj-1v25, 240 Ω over 720 Ω, 12 V in, 1 A out, TO-220 in still air.
TEST(OperatingPoint, ThermalExampleFailsAndNamesTheTheta) {
    OperatingPointQuery q = Query("adj-1v25", D(240), D(720), {D(12), D(12)}, {D(1), D(1)});
    q.package = "TO-220";
    const ThermalCheck t = Evaluate(q).thermal;
    EXPECT_NEAR(t.pdTypical, 7.00, 0.005);
    EXPECT_NEAR(*t.tjTypical, 375, 0.5);
    EXPECT_NEAR(t.voutWorst, 4.729, 0.0005);
    EXPECT_NEAR(t.dividerWorst, 4.95e-3, 0.005e-3);
    EXPECT_NEAR(t.pdWorst, 7.31, 0.005);
    EXPECT_NEAR(*t.tjWorst, 390, 0.5);
    EXPECT_EQ(t.verdict, Verdict::Fails);
    EXPECT_NEAR(*t.largestTheta, 13.7, 0.05);
    EXPECT_EQ(*t.theta, 50);
    // The lowest output: R1 high, R2 low, the reference and pin current low.
    EXPECT_EQ(t.corner.pair.r1, Side::High);
    EXPECT_EQ(t.corner.pair.r2, Side::Low);
    EXPECT_EQ(t.corner.pair.vref, Side::Low);
    EXPECT_EQ(t.corner.pair.iadj, Side::Low);
    EXPECT_EQ(Evaluate(q).overall(), Verdict::Fails);
}

TEST(OperatingPoint, HeadroomAgainstTheDropout) {
    struct Case {
        int vinTenths;
        Verdict verdict;
        double worst;
        double typical;
    };
    // The highest output: 1.3 V, R1 at -1 %, R2 at +1 %, 100 uA.
    const double highest = 1.3 * (1 + 727.2 / 237.6) + 100e-6 * 727.2; // 5.3515 V
    const double typical = 1.25 * 4 + 50e-6 * 720;                     // 5.036 V
    for (const Case c : {Case{75, Verdict::Fails, 7.5 - highest, 7.5 - typical},
                         Case{90, Verdict::Ok, 9 - highest, 9 - typical},
                         // Above the dropout by less than a tenth of it.
                         Case{80, Verdict::Warning, 8 - highest, 8 - typical}}) {
        SCOPED_TRACE(c.vinTenths);
        const DecimalValue vin = D(c.vinTenths, -1);
        const HeadroomCheck h =
            Evaluate(Query("adj-1v25", D(240), D(720), {vin, vin}, {D(1), D(1)})).headroom;
        EXPECT_EQ(h.verdict, c.verdict);
        EXPECT_NEAR(h.worst, c.worst, 1e-12);
        EXPECT_NEAR(h.typical, c.typical, 1e-12);
        EXPECT_NEAR(h.voutWorst, highest, 1e-12);
        EXPECT_EQ(*h.dropout, 2.5);
        EXPECT_FALSE(h.atLimit);
    }
}

TEST(OperatingPoint, AdjustCapacitorOnlyAcrossR1) {
    const OperatingPoint p =
        Evaluate(Query("adj-1v25", D(240), D(720), {D(12), D(12)}, {D(1), D(1)}));
    EXPECT_EQ(p.capacitor.verdict, Verdict::Ok);
    EXPECT_NEAR(p.capacitor.typical, 6.63e-6, 0.005e-6);
    EXPECT_NEAR(p.capacitor.worst, 6.70e-6, 0.005e-6); // R1 at -1 %
    const OperatingPoint fb =
        Evaluate(Query("fb-0v8", D(75, 3), D(24, 3), {D(5), D(5)}, {D(1), D(1)}));
    EXPECT_EQ(fb.capacitor.verdict, Verdict::NotChecked);
}

TEST(OperatingPoint, MinimumLoadWithoutLoad) {
    struct Case {
        DecimalValue r1;
        Verdict verdict;
        double worst;
    };
    for (const Case c :
         {Case{D(12, 2), Verdict::Fails, 0.990e-3}, Case{D(120), Verdict::Fails, 9.90e-3},
          Case{D(118), Verdict::Ok, 10.07e-3}}) {
        SCOPED_TRACE(ToDouble(c.r1));
        const MinimumLoadCheck m =
            Evaluate(Query("adj-1v25", c.r1, D(36, 2), {D(12), D(12)}, {D(0), D(0)})).minimumLoad;
        EXPECT_EQ(m.rule, MinimumLoadRule::MinimumLoad);
        EXPECT_EQ(m.verdict, c.verdict);
        EXPECT_NEAR(m.worst, c.worst, 0.005e-3);
        EXPECT_EQ(m.required, 10e-3);
        // At the lowest reference, 1.20 V, and R1 + 1 %.
        EXPECT_EQ(m.corner.pair.vref, Side::Low);
        EXPECT_EQ(m.corner.pair.r1, Side::High);
        if (c.verdict == Verdict::Fails) {
            ASSERT_TRUE(m.largestResistor);
            EXPECT_NEAR(ToDouble(*m.largestResistor), 118.8, 0.05);
        } else {
            EXPECT_FALSE(m.largestResistor);
        }
    }
}

TEST(OperatingPoint, MinimumLoadCountsTheSmallestLoad) {
    // 1.2 kΩ carries 0.990 mA at worst; a load of at least 9.01 mA makes up
    // the rest, 9 mA does not.
    const MinimumLoadCheck m =
        Evaluate(Query("adj-1v25", D(12, 2), D(36, 2), {D(12), D(12)}, {D(901, -5), D(1)}))
            .minimumLoad;
    EXPECT_EQ(m.verdict, Verdict::Ok);
    EXPECT_NEAR(m.worst, 1.2 / 1212 + 9.01e-3, 1e-15);
    EXPECT_EQ(m.corner.load, Side::Low);
    EXPECT_EQ(Evaluate(Query("adj-1v25", D(12, 2), D(36, 2), {D(12), D(12)}, {D(9, -3), D(1)}))
                  .minimumLoad.verdict,
              Verdict::Fails);
}

TEST(OperatingPoint, FeedbackPinTakesTheDividerRule) {
    // 100 x 0.1 uA: the divider must carry 10 uA; 0.792 V over 240 kΩ + 1 % does not.
    const MinimumLoadCheck m =
        Evaluate(Query("fb-0v8", D(75, 4), D(24, 4), {D(5), D(5)}, {D(0), D(1)})).minimumLoad;
    EXPECT_EQ(m.rule, MinimumLoadRule::DividerRatio);
    EXPECT_EQ(m.verdict, Verdict::Fails);
    EXPECT_NEAR(m.required, 10e-6, 1e-12);
    ASSERT_TRUE(m.largestResistor);
    EXPECT_LT(ToDouble(*m.largestResistor), 79'000);
    const MinimumLoadCheck ok =
        Evaluate(Query("fb-0v8", D(75, 3), D(24, 3), {D(5), D(5)}, {D(0), D(1)})).minimumLoad;
    EXPECT_EQ(ok.verdict, Verdict::Ok);
}

TEST(OperatingPoint, ResistorPowerAgainstTheRating) {
    struct Case {
        DecimalValue rating;
        Verdict verdict;
    };
    // R2 720 Ω carries up to about 5.57 mA (1.3 V over 237.6 Ω, + 100 uA) at 727.2 Ω: 22.6 mW.
    for (const Case c : {Case{D(125, -3), Verdict::Ok}, Case{D(4, -2), Verdict::Warning},
                         Case{D(2, -2), Verdict::Fails}}) {
        OperatingPointQuery q = Query("adj-1v25", D(240), D(720), {D(12), D(12)}, {D(1), D(1)});
        q.resistorRating = c.rating;
        const ResistorPowerCheck r = Evaluate(q).resistorPower;
        EXPECT_EQ(r.verdict, c.verdict);
        EXPECT_NEAR(r.r2Worst, 22.6e-3, 0.05e-3);
        EXPECT_NEAR(r.r1Worst, 1.3 * 1.3 / 237.6, 1e-9);
        EXPECT_NEAR(r.r1Typical, 1.25 * 1.25 / 240, 1e-12);
    }
}

// Each limit met exactly, which doubles would decide by chance: the
// boundary passes and says so.
TEST(OperatingPoint, ExactBoundariesPass) {
    // Tj: no spread, no pin current; 1.25 V x (1 + 3) = 5 V, 12.5 V in, 1 A
    // plus 1.25 V / 125 Ω = 10 mA: Pd = 7.5 V x 1.01 A = 7.575 W, and
    // 25 + 7.575 x θ = 125 for θ = 100 / 7.575 = 13.2013...: not a decimal,
    // so the ambient moves instead: θ = 10, ambient = 125 - 75.75 = 49.25.
    OperatingPointQuery tj =
        Query("adj-1v25", D(125), D(375), {D(125, -1), D(125, -1)}, {D(1), D(1)});
    tj.regulator.tolerancePercent = D(0);
    tj.regulator.vrefRange.reset();
    tj.regulator.iadjRange.reset();
    tj.regulator.iadj = D(0);
    tj.thetaJA = D(10);
    tj.ambient = D(4925, -2);
    const ThermalCheck t = Evaluate(tj).thermal;
    EXPECT_EQ(t.verdict, Verdict::Ok);
    EXPECT_TRUE(t.atLimit);
    EXPECT_EQ(*t.tjWorst, 125);
    tj.ambient = D(4925000001, -8); // a hundred-millionth of a degree more fails
    EXPECT_EQ(Evaluate(tj).thermal.verdict, Verdict::Fails);

    // Headroom: 5 V out at most, 7.5 V in: exactly the 2.5 V dropout.
    OperatingPointQuery h = tj;
    h.vin = {D(75, -1), D(12)};
    const HeadroomCheck hc = Evaluate(h).headroom;
    EXPECT_EQ(hc.verdict, Verdict::Ok);
    EXPECT_TRUE(hc.atLimit);
    h.vin.low = D(7499999999, -9);
    EXPECT_EQ(Evaluate(h).headroom.verdict, Verdict::Fails);

    // Minimum load: 1.25 V over 125 Ω is exactly the 10 mA.
    OperatingPointQuery m = tj;
    m.load = {D(0), D(1)};
    const MinimumLoadCheck mc = Evaluate(m).minimumLoad;
    EXPECT_EQ(mc.verdict, Verdict::Ok);
    EXPECT_TRUE(mc.atLimit);
    m.r1 = D(125001, -3);
    EXPECT_EQ(Evaluate(m).minimumLoad.verdict, Verdict::Fails);

    // A resistor at exactly its rating: 10 mA through 375 Ω is 37.5 mW.
    OperatingPointQuery r = tj;
    r.resistorRating = D(375, -4);
    const ResistorPowerCheck rc = Evaluate(r).resistorPower;
    EXPECT_EQ(rc.verdict, Verdict::Ok);
    EXPECT_TRUE(rc.atLimit);
    r.resistorRating = D(374999, -7);
    EXPECT_EQ(Evaluate(r).resistorPower.verdict, Verdict::Fails);
}

TEST(OperatingPoint, NegativeRegulatorInMagnitudes) {
    OperatingPointQuery q = Query("neg-1v25", D(120), D(102, 1), {D(15), D(15)}, {D(0), D(5, -1)});
    q.package = "TO-220";
    const OperatingPoint p = Evaluate(q);
    EXPECT_LT(p.headroom.voutWorst, -12);
    EXPECT_GT(p.thermal.pdWorst, 0);
    EXPECT_EQ(p.minimumLoad.verdict, Verdict::Ok);
}

TEST(OperatingPoint, RefusesWhatCannotBeEvaluated) {
    struct Case {
        const char* name;
        void (*change)(OperatingPointQuery&);
        OperatingPointFault fault;
    };
    const Case cases[] = {
        {"vin reversed",
         [](OperatingPointQuery& q) {
             q.vin = {D(14), D(10)};
         },
         OperatingPointFault::VinReversed},
        {"load reversed",
         [](OperatingPointQuery& q) {
             q.load = {D(1), D(0)};
         },
         OperatingPointFault::LoadReversed},
        {"no such package", [](OperatingPointQuery& q) { q.package = "TO-3"; },
         OperatingPointFault::NoSuchPackage},
        {"two paths",
         [](OperatingPointQuery& q) {
             q.package = "TO-220";
             q.thetaJA = D(50);
         },
         OperatingPointFault::ThermalPathTwice},
        {"case alone", [](OperatingPointQuery& q) { q.thetaJC = D(3); },
         OperatingPointFault::HeatsinkWithoutCase},
        {"no ripple", [](OperatingPointQuery& q) { q.rippleHz = D(0); },
         OperatingPointFault::NotPositive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperatingPointQuery q = Query("adj-1v25", D(240), D(720), {D(12), D(12)}, {D(1), D(1)});
        c.change(q);
        const auto outcome = EvaluateOperatingPoint(q);
        ASSERT_TRUE(std::holds_alternative<OperatingPointFault>(outcome));
        EXPECT_EQ(std::get<OperatingPointFault>(outcome), c.fault);
    }
}

TEST(OperatingPoint, CaseAndHeatsinkAddUp) {
    OperatingPointQuery q = Query("adj-1v25", D(240), D(720), {D(12), D(12)}, {D(1), D(1)});
    q.thetaJC = D(3);
    q.heatsink = D(5);
    const ThermalCheck t = Evaluate(q).thermal;
    EXPECT_EQ(*t.theta, 8);
    EXPECT_EQ(t.verdict, Verdict::Ok);
    EXPECT_NEAR(*t.largestHeatsink, *t.largestTheta - 3, 1e-12);
}

// numerator / denominator correctly rounded, independently of the library:
// the quotient's decimal digits by long division, far past any double's
// midpoint (at most 767 significant digits), with a last nonzero digit for a
// remainder, read by strtod, which rounds once.
double Quotient(std::uint64_t numerator, std::uint64_t denominator) {
    std::string digits = std::to_string(numerator / denominator) + ".";
    std::uint64_t remainder = numerator % denominator;
    for (int i = 0; i < 1100 && remainder != 0; ++i) {
        remainder *= 10;
        digits += static_cast<char>('0' + remainder / denominator);
        remainder %= denominator;
    }
    if (remainder != 0) {
        digits += '1';
    }
    return std::strtod(digits.c_str(), nullptr);
}

// Each figure is its exact value rounded once: the minimum load's worst
// current, the lowest Vref over R1 at +tolerance, is the one double nearest
// the fraction, not one a unit off it.
TEST(OperatingPoint, FiguresAreTheExactValueRoundedOnce) {
    struct Case {
        std::int64_t r1;
        std::int64_t vrefLowMillivolts;
        std::int64_t vrefHighMillivolts;
    };
    const Case cases[] = {{910, 1170, 1344},  {240, 1200, 1300}, {333, 1171, 1299},
                          {1000, 1238, 1262}, {127, 1199, 1301}, {4700, 1177, 1333}};
    for (const Case& c : cases) {
        OperatingPointQuery q =
            Query("adj-1v25-ldo", D(c.r1), D(15388), {D(37284, -3), D(37284, -3)}, {D(0), D(0)});
        q.regulator.vrefRange =
            DecimalRange{D(c.vrefLowMillivolts, -3), D(c.vrefHighMillivolts, -3)};
        const OperatingPoint p = Evaluate(q);
        // vref / (R1 * 1.01) = mV * 100 / (R1 * 101 * 1000).
        const double worst = Quotient(static_cast<std::uint64_t>(c.vrefLowMillivolts) * 100,
                                      static_cast<std::uint64_t>(c.r1) * 101'000);
        EXPECT_EQ(p.minimumLoad.worst, worst) << c.r1 << " Ohm";
        // The typical current, 1.25 V over R1.
        EXPECT_EQ(p.minimumLoad.typical, Quotient(125, static_cast<std::uint64_t>(c.r1) * 100))
            << c.r1 << " Ohm";
    }
}

// The dissipation as the manual gives it: each term held at 0 where its
// voltage is not above zero, and across R2 no pin term, the pin current
// being in the divider current already. The figures are the exact fractions
// of the formula rounded once (worked out apart from the library).
TEST(OperatingPoint, DissipationTermsAsTheManualGivesThem) {
    // fb-0v8, 100 k over 24 k, 12 V in, 0.5 A out: (12 - Vout) * (0.5 + 0.8 / 24 k + 10 nA),
    // Vout = 0.8 + (0.8 / 24 k + 10 nA) * 100 k = 4.1343 V.
    const ThermalCheck feedback =
        Evaluate(Query("fb-0v8", D(100, 3), D(24, 3), {D(12), D(12)}, {D(5, -1), D(5, -1)}))
            .thermal;
    EXPECT_EQ(feedback.pdTypical, 3.933095600878889);
    // adj-1v25, 240 over 720 (5.036 V with 50 uA) from 4 V: the input below the
    // output dissipates nothing, but the pin current still drops
    // 4 - 5.036 + 1.25 = 0.214 V: 50 uA * 0.214 V = 10.7 uW.
    const ThermalCheck below =
        Evaluate(Query("adj-1v25", D(240), D(720), {D(4), D(4)}, {D(1), D(1)})).thermal;
    EXPECT_EQ(below.pdTypical, 1.07e-05);
    // From 3 V both terms are held at 0 at every corner.
    const ThermalCheck none =
        Evaluate(Query("adj-1v25", D(240), D(720), {D(3), D(3)}, {D(1), D(1)})).thermal;
    EXPECT_EQ(none.pdTypical, 0.0);
    EXPECT_EQ(none.pdWorst, 0.0);
}

} // namespace
} // namespace ostrevo::design

namespace ostrevo::design {
namespace {

// Doubled legs, each resistor's power worked out by hand: in a series leg
// the two carry one current, in a parallel one they see one voltage; the
// divider current comes from the legs' values. 9 V in, no load, no pin
// current, so Pd = (9 V - Vout) x the divider current.
TEST(OperatingPoint, EachResistorOfALegDissipatesItsOwnShare) {
    struct Case {
        const char* name;
        Topology topology;
        DecimalValue vref;
        DecimalValue tolerance;
        DecimalValue r1;
        Leg r1Leg;
        DecimalValue r2;
        Leg r2Leg;
        double r1Worst; // the R1 leg's hotter resistor, in W
        double r2Worst;
        double divider; // in A
        double pd;      // in W
    };
    const Leg single;
    const Case cases[] = {
        // 100 + 100 over 600: 6.25 mA; 6.25 mA^2 x 100 and x 600.
        {"series R1",
         Topology::AcrossR1,
         D(125, -2),
         D(0),
         D(100),
         {LegKind::Series, D(100), D(100)},
         D(600),
         single,
         0.00390625,
         0.0234375,
         0.00625,
         0.025},
        // 400 | 400 over 300 + 300: 1.25 V^2 / 400, 6.25 mA^2 x 300.
        {"parallel R1, series R2",
         Topology::AcrossR1,
         D(125, -2),
         D(0),
         D(400),
         {LegKind::Parallel, D(400), D(400)},
         D(300),
         {LegKind::Series, D(300), D(300)},
         0.00390625,
         0.01171875,
         0.00625,
         0.025},
        // 200 over 1200 | 1200: 3.75 V across each of R2's.
        {"parallel R2",
         Topology::AcrossR1,
         D(125, -2),
         D(0),
         D(200),
         single,
         D(1200),
         {LegKind::Parallel, D(1200), D(1200)},
         0.0078125,
         0.01171875,
         0.00625,
         0.025},
        // Feedback pin, 10k + 4k7 over 4k7: 0.8 V / 4.7 kΩ through both of R1's.
        {"feedback, series R1",
         Topology::AcrossR2,
         D(8, -1),
         D(0),
         D(10000),
         {LegKind::Series, D(10000), D(4700)},
         D(4700),
         single,
         64.0 / 220900.0,
         64.0 / 470000.0,
         8.0 / 47000.0,
         214240.0 / 220900000.0},
        // 100 + 102 at 1 %, each at its own corner: the 102 runs hottest
        // at 100.98 Ω beside 99 Ω, 1.25^2 x 100.98 / 199.98^2 (the 100 peaks
        // lower, 1.25^2 / (4 x 100.98), where it meets 100.98 Ω). R2's worst
        // has R1 at its lowest, 199.98 Ω, and itself at 610.04 Ω.
        {"a part's peak inside its spread",
         Topology::AcrossR1,
         D(125, -2),
         D(1),
         D(100),
         {LegKind::Series, D(100), D(102)},
         D(604),
         single,
         25245000.0 / 6398720064.0,
         152510000.0 / 6398720064.0,
         0,
         0},
    };
    for (const Case& c : cases) {
        OperatingPointQuery q;
        q.regulator.topology = c.topology;
        q.regulator.vref = c.vref;
        q.regulator.tolerancePercent = c.tolerance;
        q.r1 = c.r1;
        q.r1Leg = c.r1Leg;
        q.r2 = c.r2;
        q.r2Leg = c.r2Leg;
        q.vin = {D(9), D(9)};
        const OperatingPoint p = Evaluate(q);
        EXPECT_EQ(p.resistorPower.r1Worst, c.r1Worst) << c.name;
        EXPECT_EQ(p.resistorPower.r2Worst, c.r2Worst) << c.name;
        if (c.tolerance.significand == 0) {
            EXPECT_EQ(p.resistorPower.r1Typical, c.r1Worst) << c.name;
            EXPECT_EQ(p.thermal.dividerWorst, c.divider) << c.name;
            EXPECT_EQ(p.thermal.pdWorst, c.pd) << c.name;
        }
    }
}

} // namespace
} // namespace ostrevo::design

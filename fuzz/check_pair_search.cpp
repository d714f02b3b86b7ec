#include "fuzz/checks.h"
#include "fuzz/fuzz_bytes.h"
#include "fuzz/reference.h"

#include "design/pair_design.h"
#include "design/regulator_model.h"
#include "series/pair_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ostrevo::fuzz {

namespace {

std::string Describe(DecimalValue value) {
    return std::to_string(value.significand) + "e" + std::to_string(value.exponent);
}

std::string Describe(const PairQuery& q) {
    std::string text = std::string(q.topology == Topology::AcrossR1 ? "across R1" : "across R2") +
                       " vout " + Describe(q.vout) + " vref " + Describe(q.vref) + " iadj " +
                       Describe(q.iadj) + " tol " + Describe(q.tolerancePercent) + " series " +
                       std::to_string(static_cast<int>(q.series)) + " count " +
                       std::to_string(q.count);
    if (q.r1) {
        text += " r1 " + Describe(*q.r1);
    } else {
        text += " r1 " + Describe(q.r1Low) + ".." + Describe(q.r1High);
    }
    if (q.minCurrent) {
        text += " min-current " + Describe(*q.minCurrent);
    }
    text += " parts " + std::to_string(q.parts);
    if (q.stock) {
        text += " stock";
        for (const DecimalValue v : *q.stock) {
            text += " " + Describe(v);
        }
    }
    if (q.prefer) {
        text += " prefer";
        for (const DecimalValue v : *q.prefer) {
            text += " " + Describe(v);
        }
        if (q.maxError) {
            text += " max-error " + Describe(*q.maxError);
        }
    }
    return text;
}

std::string Describe(const Leg& leg) {
    const char* sign = leg.kind == LegKind::Series ? "+" : "|";
    return leg.kind == LegKind::Single ? Describe(leg.first)
                                       : Describe(leg.first) + sign + Describe(leg.second);
}

long double LongOf(DecimalValue v) {
    return static_cast<long double>(v.significand) * std::pow(10.0L, v.exponent);
}

bool AcrossR1(const PairQuery& q) {
    return q.topology == Topology::AcrossR1;
}

// -1 for a negative regulator, whose figures mirror a positive one's.
int Sign(const PairQuery& q) {
    return q.vref.significand < 0 ? -1 : 1;
}

DecimalValue Magnitude(DecimalValue v) {
    return {v.significand < 0 ? -v.significand : v.significand, v.exponent};
}

// A leg's resistors in long double, to take to their corners.
struct LongLegParts {
    LegKind kind = LegKind::Single;
    long double a = 0;
    long double b = 0;

    LongLegParts(DecimalValue single, const Leg& leg)
        : kind(leg.kind)
        , a(LongOf(leg.kind == LegKind::Single ? single : leg.first))
        , b(leg.kind == LegKind::Single ? 0 : LongOf(leg.second)) {}

    // The value with each resistor times its factor.
    long double at(long double first = 1, long double second = 1) const {
        if (kind == LegKind::Single) {
            return a * first;
        }
        const long double x = a * first;
        const long double y = b * second;
        return kind == LegKind::Series ? x + y : x * y / (x + y);
    }
};

long double LongLeg(DecimalValue single, const Leg& leg) {
    return LongLegParts(single, leg).at();
}

// |Vout| of legs across and beside the reference, in long double.
long double LongVout(long double vref, long double iadj, long double across, long double other) {
    return vref * (1 + other / across) + iadj * other;
}

// |Vout - wanted| of a row, recomputed from the decimals in long double:
// the leg across the reference and the other one.
long double LongError(const PairQuery& q, const design::PairRow& row) {
    const long double r1 = LongLeg(row.r1, row.r1Leg);
    const long double r2 = LongLeg(row.r2, row.r2Leg);
    return std::fabs(LongVout(LongOf(Magnitude(q.vref)), LongOf(q.iadj), AcrossR1(q) ? r1 : r2,
                              AcrossR1(q) ? r2 : r1) -
                     LongOf(Magnitude(q.vout)));
}

// A row with a doubled leg, against long doubles from the decimals: its
// output within a few units in the last place, and its worst case the
// extremes over every corner of every resistor (each at +- tolerance) and
// of Vref and Iadj, which the search takes with a leg's resistors at one
// end.
void ExpectLegsHold(const PairQuery& q, const design::PairRow& row, const std::string& where) {
    const long double vref = LongOf(Magnitude(q.vref));
    const long double iadj = LongOf(q.iadj);
    const long double r1 = LongLeg(row.r1, row.r1Leg);
    const long double r2 = LongLeg(row.r2, row.r2Leg);
    const bool acrossR1 = AcrossR1(q);
    const long double vout = LongVout(vref, iadj, acrossR1 ? r1 : r2, acrossR1 ? r2 : r1);
    Expect(std::fabs(std::fabs(row.vout) - vout) <= 1e-15L * vout,
           where + "Vout " + ostrevo::fuzz::Describe(row.vout) + " is not the legs' output");
    const DecimalRange vrefs = WorstCaseVref(q);
    const DecimalRange iadjs = WorstCaseIadj(q);
    const long double vrefEnds[] = {LongOf(Magnitude(vrefs.low)), LongOf(Magnitude(vrefs.high))};
    const long double iadjEnds[] = {LongOf(iadjs.low), LongOf(iadjs.high)};
    const LongLegParts leg1(row.r1, row.r1Leg);
    const LongLegParts leg2(row.r2, row.r2Leg);
    const long double t = LongOf(q.tolerancePercent) / 100;
    long double lowest = INFINITY;
    long double highest = 0;
    for (unsigned corner = 0; corner < 64; ++corner) {
        const auto end = [&](unsigned bit) {
            return (corner >> bit & 1U) != 0 ? 1 + t : 1 - t;
        };
        const long double x = leg1.at(end(0), end(1));
        const long double y = leg2.at(end(2), end(3));
        const long double at = LongVout(vrefEnds[corner >> 4 & 1U], iadjEnds[corner >> 5 & 1U],
                                        acrossR1 ? x : y, acrossR1 ? y : x);
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
    }
    const long double low = std::min(std::fabs(row.lowest.vout), std::fabs(row.highest.vout));
    const long double high = std::max(std::fabs(row.lowest.vout), std::fabs(row.highest.vout));
    Expect(std::fabs(low - lowest) <= 1e-14L * lowest &&
               std::fabs(high - highest) <= 1e-14L * highest,
           where + "the worst case " + ostrevo::fuzz::Describe(row.lowest.vout) + " .. " +
               ostrevo::fuzz::Describe(row.highest.vout) + " is not every corner's extremes");
}

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UnsignedWide;

// A value within the search's limits as a whole number of 10^-scale units.
Wide Units(DecimalValue v, int scale) {
    Wide units = v.significand;
    for (int e = v.exponent + scale; e > 0; --e) {
        units *= 10;
    }
    for (int e = v.exponent + scale; e < 0; ++e) {
        units /= 10; // a limit of the search keeps this exact
    }
    return units;
}

// The double nearest to numerator / denominator, independently of the
// search's arithmetic: 70 significant decimal digits by long division, a
// last 1 when the division does not end, and glibc's strtod, which rounds
// the written decimal correctly. The digits stand far closer to the
// fraction than any halfway point between two doubles can (the
// denominators stay below 10^28), so the rounding is the fraction's.
double RoundedByStrtod(Wide numerator, UnsignedWide denominator) {
    std::string text = numerator < 0 ? "-" : "";
    UnsignedWide rest = numerator < 0 ? UnsignedWide(-numerator) : UnsignedWide(numerator);
    std::string digits;
    UnsignedWide whole = rest / denominator;
    rest %= denominator;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    text += digits + ".";
    int significant = digits == "0" ? 0 : static_cast<int>(digits.size());
    while (significant < 70 && rest != 0) {
        rest *= 10;
        const auto digit = static_cast<int>(rest / denominator);
        rest %= denominator;
        text += static_cast<char>('0' + digit);
        significant += significant > 0 || digit != 0 ? 1 : 0;
    }
    if (rest != 0) {
        text += '1';
    }
    return std::strtod(text.c_str(), nullptr);
}

// The achieved voltage and the error of a row as exact fractions of the
// decimals, in 10^-18 V*Ohm over the resistor across the reference in
// 10^-3 Ohm times 10^15, for the magnitudes, then with the regulator's sign:
//   |Vout| * R1 = |vref| * (R1 + R2) + iadj * R1 * R2    (across R1)
//   |Vout| * R2 = |vref| * (R1 + R2) + iadj * R1 * R2    (across R2).
void ExpectExactlyRounded(const PairQuery& q, const design::PairRow& row,
                          const std::string& where) {
    const Wide r1 = Units(row.r1, 3);
    const Wide r2 = Units(row.r2, 3);
    const Wide across = AcrossR1(q) ? r1 : r2;
    const Wide vref = Units(Magnitude(q.vref), 9);
    const Wide iadj = Units(q.iadj, 12);
    const Wide wanted = Units(Magnitude(q.vout), 9);
    const Wide sign = Sign(q);
    const Wide numerator = vref * (r1 + r2) * 1'000'000 + iadj * r1 * r2;
    const auto denominator = static_cast<UnsignedWide>(across) * 1'000'000'000'000'000ULL;
    const double vout = RoundedByStrtod(sign * numerator, denominator);
    Expect(row.vout == vout, where + "Vout " + ostrevo::fuzz::Describe(row.vout) +
                                 " is not the exact value rounded once, " +
                                 ostrevo::fuzz::Describe(vout));
    const double error =
        RoundedByStrtod(sign * (numerator - wanted * across * 1'000'000), denominator);
    Expect(row.errorV == error, where + "the error " + ostrevo::fuzz::Describe(row.errorV) +
                                    " is not the exact value rounded once, " +
                                    ostrevo::fuzz::Describe(error));
}

// Mostly values a designer would ask for, small enough in digits that equal
// errors are frequent, now and then something at or past the limits.
PairQuery QueryFrom(FuzzBytes& b) {
    PairQuery q;
    q.series = static_cast<ESeries>(b.next() % SeriesCount);
    q.vout = b.decimal(4, -3, 1);
    if (b.next() % 4 != 0) {
        q.vref = b.decimal(3, -2, 0);
    }
    if (b.next() % 3 != 0) {
        q.iadj = b.decimal(2, -6, -4);
    }
    q.tolerancePercent = b.decimal(2, -1, 0);
    if (b.next() % 4 == 0) {
        const DecimalValue low = b.decimal(3, -2, 0);
        q.vrefRange = DecimalRange{low, {low.significand + b.next(), low.exponent}};
    }
    if (b.next() % 4 == 0) {
        const DecimalValue low = b.decimal(2, -6, -4);
        q.iadjRange = DecimalRange{low, {low.significand + b.next(), low.exponent}};
    }
    if (b.next() % 4 == 0) {
        q.minCurrent = b.decimal(2, -5, -2);
    }
    if (b.next() % 5 == 0) {
        q.r1 = b.decimal(4, -2, 5);
    } else {
        // One or two decades of R1, from 0.1 Ohm to 10 MOhm.
        const int low = -1 + static_cast<int>(b.next() % 8);
        q.r1Low = {1 + static_cast<std::int64_t>(b.next() % 9), low};
        q.r1High = {q.r1Low.significand, low + 1 + static_cast<int>(b.next() % 2)};
    }
    q.count = 1 + b.next() % 40;
    if (b.next() == 0xFF) {
        // Every input at its limit.
        q.vout = VoltageLimits.max;
        q.iadj = CurrentLimits.max;
        q.r1 = ResistanceLimits.max;
    }
    // Past the input's end (zero bytes) the query stays as the seeds were
    // written for: across R1, positive, no model.
    if (b.next() % 2 == 1) {
        q.topology = Topology::AcrossR2;
    }
    if (b.next() % 4 == 3) {
        // A negative regulator: the voltages negated, now and then one left
        // positive, which the check refuses.
        const unsigned keep = b.next() % 16;
        q.vref.significand = -q.vref.significand;
        if (keep != 1) {
            q.vout.significand = -q.vout.significand;
        }
        if (q.vrefRange && keep != 2) {
            q.vrefRange = DecimalRange{{-q.vrefRange->high.significand, q.vrefRange->high.exponent},
                                       {-q.vrefRange->low.significand, q.vrefRange->low.exponent}};
        }
    }
    return q;
}

// A query through a regulator model now and then: a preset's figures fill
// what the bytes leave to it, as a face's reader does.
design::PairDesignQuery DesignQueryFrom(FuzzBytes& b, PairQuery q) {
    design::PairDesignQuery query{q, std::nullopt};
    const auto presets = design::PresetRegulators();
    const unsigned pick = b.next() % (2 * static_cast<unsigned>(presets.size()));
    if (pick == 0 || pick > presets.size()) {
        return query;
    }
    const design::RegulatorModel& model = presets[pick - 1];
    const unsigned given = b.next();
    const design::GivenFields fields{(given & 1U) != 0, (given & 2U) != 0,  (given & 4U) != 0,
                                     (given & 8U) != 0, (given & 16U) != 0, (given & 32U) != 0};
    if (model.negative() != (query.search.vref.significand < 0)) {
        // The reader takes a negative regulator's VOUT negative.
        query.search.vout.significand = -query.search.vout.significand;
        query.search.vref.significand = -query.search.vref.significand;
        query.search.vrefRange.reset();
    }
    design::ApplyRegulator(model, fields, 1 + static_cast<std::int64_t>(b.next() % 200),
                           query.search);
    query.regulator = model;
    return query;
}

// With the reference across R2 and a fixed R1, whether the exact R2 of the
// wanted output carries the minimum current at the worst corner, in long
// doubles from the decimals: the search's refusal of a rule that leaves no
// pair near VOUT must agree, but for a hair's breadth either way.
void ExpectReachAgrees(const PairQuery& q, PairQueryFault fault, const std::string& what) {
    if (AcrossR1(q) || !q.minCurrent || !q.r1 ||
        (fault != PairQueryFault::None && fault != PairQueryFault::MinCurrentMissesVout)) {
        return;
    }
    const DecimalRange vrefs = WorstCaseVref(q);
    const long double lowest =
        std::min(LongOf(Magnitude(vrefs.low)), LongOf(Magnitude(vrefs.high)));
    const long double largestR2 =
        lowest / (LongOf(*q.minCurrent) * (1 + LongOf(q.tolerancePercent) / 100));
    const long double r1 = LongOf(*q.r1);
    // vref * R1 / (vout - vref - iadj * R1) <= largestR2, multiplied out.
    const long double room =
        LongOf(Magnitude(q.vout)) - LongOf(Magnitude(q.vref)) - LongOf(q.iadj) * r1;
    const long double need = LongOf(Magnitude(q.vref)) * r1;
    const long double have = room * largestR2;
    if (std::fabs(need - have) <= 1e-9L * (std::fabs(need) + std::fabs(have))) {
        return;
    }
    Expect((need <= have) == (fault == PairQueryFault::None),
           what + (need <= have ? ": R1 reaches VOUT with an R2 that carries the minimum current, "
                                  "refused"
                                : ": no R2 that carries the minimum current reaches VOUT, "
                                  "answered"));
}

// From the bytes past those the seeds were written with (zero past the
// input's end: two resistors, the series): legs of two resistors now and
// then, and a stock list in place of the series. A query with a doubled
// leg takes E1 or E3 and at most a decade of R1, where trying every
// leg with every leg stays quick, so that the fuzzer explores instead of
// waiting.
void AddLegsAndStock(FuzzBytes& b, PairQuery& q) {
    q.parts = 2 + static_cast<int>(b.next() % 3);
    if (b.next() % 4 == 3) {
        std::vector<DecimalValue> stock;
        const unsigned size = 1 + b.next() % 12;
        for (unsigned i = 0; i < size; ++i) {
            stock.push_back(Normalized(b.positive(2, -1, 6)));
        }
        const auto less = [](DecimalValue x, DecimalValue y) {
            return Compare(x, y) < 0;
        };
        std::sort(stock.begin(), stock.end(), less);
        stock.erase(std::unique(stock.begin(), stock.end(),
                                [](DecimalValue x, DecimalValue y) { return Compare(x, y) == 0; }),
                    stock.end());
        q.stock = std::move(stock);
    }
    if (q.parts > 2) {
        q.series = static_cast<std::size_t>(q.series) % 2 == 0 ? ESeries::E1 : ESeries::E3;
        if (q.stock && q.stock->size() > 6) {
            q.stock->resize(6);
        }
        if (!q.r1) {
            q.r1High = {q.r1Low.significand, q.r1Low.exponent + 1};
        }
    }
}

// Now and then a few values to prefer: some the search may use, the series'
// or the stock's, and now and then one it may not; a bound of the bytes'
// own (zero or above 100 % refused) or the tolerance's.
void AddPreference(FuzzBytes& b, PairQuery& q) {
    if (b.next() % 3 != 2) {
        return;
    }
    const std::vector<DecimalValue> usable =
        q.stock ? *q.stock : SeriesValuesBetween(q.series, MinR1RangeLow, ResistanceLimits.max);
    std::vector<DecimalValue> prefer;
    const unsigned size = b.next() % 7;
    for (unsigned i = 0; i < size; ++i) {
        prefer.push_back(b.next() % 8 == 7 ? Normalized(b.positive(3, -1, 6))
                                           : usable[(b.next() * 256 + b.next()) % usable.size()]);
    }
    if (q.r1 && b.next() % 2 == 1) {
        prefer.push_back(Normalized(*q.r1));
    }
    const auto less = [](DecimalValue x, DecimalValue y) {
        return Compare(x, y) < 0;
    };
    std::sort(prefer.begin(), prefer.end(), less);
    prefer.erase(std::unique(prefer.begin(), prefer.end(),
                             [](DecimalValue x, DecimalValue y) { return Compare(x, y) == 0; }),
                 prefer.end());
    q.prefer = std::move(prefer);
    if (b.next() % 2 == 1) {
        q.maxError = b.decimal(3, -3, 1);
    }
}

// The values of a row's resistors that the query does not prefer, each
// once, ascending: from its legs, apart from the search.
std::vector<DecimalValue> FreshOf(const PairQuery& q, const design::PairRow& row) {
    std::vector<DecimalValue> fresh;
    for (const auto& [single, leg] : {std::pair{row.r1, row.r1Leg}, std::pair{row.r2, row.r2Leg}}) {
        for (const DecimalValue v :
             {leg.kind == LegKind::Single ? single : leg.first, leg.second}) {
            if (v.significand == 0) {
                continue;
            }
            if (std::none_of(q.prefer->begin(), q.prefer->end(),
                             [&](DecimalValue p) { return Compare(p, v) == 0; }) &&
                std::none_of(fresh.begin(), fresh.end(),
                             [&](DecimalValue p) { return Compare(p, v) == 0; })) {
                fresh.push_back(v);
            }
        }
    }
    std::sort(fresh.begin(), fresh.end(),
              [](DecimalValue x, DecimalValue y) { return Compare(x, y) < 0; });
    return fresh;
}

// With preferred values, whether `before` may come before `here`, in long
// doubles from the decimals: beyond the bound never before within it, and
// within it never with more new values; 1 (may), 0 (must not), or -1 when
// that leaves the error to decide. A row within a hair of the bound may go
// either way.
int PreferenceAllows(const PairQuery& q, const design::PairRow& before,
                     const design::PairRow& here) {
    const long double bound =
        LongOf(q.maxError.value_or(q.tolerancePercent)) / 100 * LongOf(Magnitude(q.vout));
    const long double eb = LongError(q, before);
    const long double eh = LongError(q, here);
    const long double hair = 1e-9L * bound + 1e-12L * LongOf(Magnitude(q.vout));
    if (std::fabs(eb - bound) <= hair || std::fabs(eh - bound) <= hair) {
        return 1;
    }
    const bool wb = eb < bound;
    const bool wh = eh < bound;
    if (wb != wh) {
        return wb ? 1 : 0;
    }
    if (wb && before.newValues.size() != here.newValues.size()) {
        return before.newValues.size() < here.newValues.size() ? 1 : 0;
    }
    return -1;
}

// The query tried every way: with two resistors, the R1 range cut to its
// first four values, so that trying each R1 with every R2 stays quick.
PairQuery Compared(PairQuery q) {
    if (q.parts > 2 || q.r1) {
        return q;
    }
    const std::vector<DecimalValue> r1s =
        q.stock ? *q.stock : SeriesValuesBetween(q.series, q.r1Low, q.r1High);
    std::size_t inRange = 0;
    for (const DecimalValue v : r1s) {
        if (Compare(v, q.r1Low) >= 0 && Compare(v, q.r1High) <= 0 && ++inRange == 4) {
            q.r1High = v;
            break;
        }
    }
    return q;
}

bool SameLeg(const Leg& x, const Leg& y) {
    return x.kind == y.kind && Compare(x.first, y.first) == 0 &&
           (x.kind == LegKind::Single || Compare(x.second, y.second) == 0);
}

} // namespace

void CheckPairSearch(const std::uint8_t* data, std::size_t size) {
    FuzzBytes bytes(data, size);
    design::PairDesignQuery query = DesignQueryFrom(bytes, QueryFrom(bytes));
    AddLegsAndStock(bytes, query.search);
    AddPreference(bytes, query.search);
    const PairQuery& q = query.search;
    const std::string what =
        Describe(q) + (query.regulator ? " model " + query.regulator->name : "");
    const auto design = design::DesignPairs(query);
    ExpectReachAgrees(q, CheckPairQuery(q), what);
    if (CheckPairQuery(q) != PairQueryFault::None) {
        Expect(std::holds_alternative<design::Refusal>(design),
               what + ": refused by CheckPairQuery, answered by the design library");
        try {
            (void)FindPairs(q);
        } catch (const std::invalid_argument&) {
            return;
        }
        Broken(what + ": refused by CheckPairQuery, answered by FindPairs");
    }
    Expect(std::holds_alternative<design::PairDesign>(design),
           what + ": a query CheckPairQuery takes, refused by the design library");
    const std::vector<design::PairRow>& rows = std::get<design::PairDesign>(design).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const design::PairRow& f = rows[i];
        const std::string row = what + ", row " + std::to_string(i) + ": ";
        Expect(std::isfinite(f.vout) && std::isfinite(f.errorV) && std::isfinite(f.lowest.vout) &&
                   std::isfinite(f.highest.vout) && std::isfinite(f.currentR1),
               row + "a figure that is not finite");
        Expect(f.lowest.vout <= f.vout && f.vout <= f.highest.vout,
               row + "the worst case does not hold the typical output");
        if (f.r1Leg.kind == LegKind::Single && f.r2Leg.kind == LegKind::Single) {
            ExpectExactlyRounded(q, f, row);
        } else {
            ExpectLegsHold(q, f, row);
        }
        if (q.prefer) {
            const std::vector<DecimalValue> fresh = FreshOf(q, f);
            Expect(
                fresh.size() == f.newValues.size() &&
                    std::equal(fresh.begin(), fresh.end(), f.newValues.begin(),
                               [](DecimalValue x, DecimalValue y) { return Compare(x, y) == 0; }),
                row + "new values other than those of its legs the query does not prefer");
        } else {
            Expect(f.newValues.empty(), row + "new values without preferred ones");
        }
        const int allows = i > 0 && q.prefer ? PreferenceAllows(q, rows[i - 1], f) : -1;
        // The message names the row before, so it is only written when there is one.
        if (allows == 0) {
            Expect(false, row + "listed after " + Describe(rows[i - 1].r1Leg) + "/" +
                              Describe(rows[i - 1].r2Leg) +
                              ", which is beyond the bound or has more new values");
        }
        // Independently of the search's arithmetic: an error clearly
        // larger, in long doubles from the decimals, never comes first
        // where the preference leaves the order to the error.
        if (i > 0 && allows < 0) {
            const long double before = LongError(q, rows[i - 1]);
            const long double here = LongError(q, f);
            // The slack covers the rounding of long doubles: an exact pair
            // comes out some 1e-19 V from zero.
            const long double slack = 1e-12L * LongOf(Magnitude(q.vout));
            Expect(!(before > here * (1 + 1e-9L) + slack),
                   row + "a clearly larger error is listed before it: " +
                       Describe(rows[i - 1].r1Leg) + "/" + Describe(rows[i - 1].r2Leg) +
                       " before " + Describe(f.r1Leg) + "/" + Describe(f.r2Leg));
        }
    }
    // Row for row against trying every pair, ties included: the same legs
    // in the same place, with the same figures.
    const PairQuery compared = Compared(q);
    if (CheckPairQuery(compared) != PairQueryFault::None) {
        return;
    }
    // The design's own rows when the query is tried whole.
    std::vector<PairResult> fast;
    if (compared.parts > 2 || compared.r1) {
        for (const design::PairRow& r : rows) {
            fast.push_back({r.r1, r.r2, r.vout, r.errorV, r.errorPercent, r.currentR1,
                            r.lowest.vout, r.highest.vout, r.r1Leg, r.r2Leg, r.r1Ohms, r.r2Ohms,
                            r.newValues});
        }
    } else {
        fast = FindPairs(compared);
    }
    const std::vector<PairResult> all = FindPairsByTryingAll(compared);
    const std::string tried = Describe(compared);
    Expect(fast.size() == all.size(), tried + ": " + std::to_string(fast.size()) + " rows, " +
                                          std::to_string(all.size()) + " by trying every pair");
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const PairResult& f = fast[i];
        const PairResult& a = all[i];
        const std::string row = tried + ", row " + std::to_string(i) + ": ";
        Expect(SameLeg(f.r1Leg, a.r1Leg) && SameLeg(f.r2Leg, a.r2Leg),
               row + Describe(f.r1Leg) + "/" + Describe(f.r2Leg) + ", trying every pair gives " +
                   Describe(a.r1Leg) + "/" + Describe(a.r2Leg));
        Expect(f.vout == a.vout && f.errorV == a.errorV && f.errorPct == a.errorPct &&
                   f.iR1 == a.iR1 && f.voutMin == a.voutMin && f.voutMax == a.voutMax,
               row + "other figures for the same pair");
    }
}

} // namespace ostrevo::fuzz

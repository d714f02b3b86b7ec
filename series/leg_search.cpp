#include "series/leg_search.h"

#include "series/pair_steps.h"
#include "series/rounded_quotient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace ostrevo {

using namespace pair_steps;

namespace {

// Two errors compared exactly: a numerator of some 2^200 times a
// denominator of some 2^115 on each side.
using Int384 = BigInteger<6>;

// A resistor in mOhm, and as given; fresh when the query prefers values
// and this one is not among them.
struct Part {
    DecimalValue exact;
    std::uint64_t steps = 0;
    double milliohms = 0;
    bool fresh = false;
};

bool Fresh(const PairQuery& q, DecimalValue v) {
    if (!q.prefer) {
        return false;
    }
    return !std::binary_search(q.prefer->begin(), q.prefer->end(), v,
                               [](DecimalValue a, DecimalValue b) { return Compare(a, b) < 0; });
}

std::vector<Part> PartsOf(const PairQuery& q, const std::vector<DecimalValue>& values) {
    std::vector<Part> parts;
    parts.reserve(values.size());
    for (DecimalValue v : values) {
        v = Normalized(v);
        const auto steps = static_cast<std::uint64_t>(InSteps(v, ResistanceLimits));
        parts.push_back({v, steps, static_cast<double>(steps), Fresh(q, v)});
    }
    return parts;
}

// A leg's value in mOhm as a fraction: a part of at most 10^12 mOhm makes a
// numerator of at most 10^24 and a denominator of at most 2 * 10^12.
struct Fraction {
    UnsignedWide n = 0;
    std::uint64_t d = 1;
};

// One leg: its parts in a schematic note's order and its value, rounded.
struct LegRef {
    double milliohms = 0;
    const Part* a = nullptr;
    const Part* b = nullptr; // none for a single resistor
    LegKind kind = LegKind::Single;

    int parts() const { return kind == LegKind::Single ? 1 : 2; }

    Fraction exact() const {
        switch (kind) {
        case LegKind::Single:
            break;
        case LegKind::Series:
            return {UnsignedWide{a->steps} + b->steps, 1};
        case LegKind::Parallel:
            return {UnsignedWide{a->steps} * b->steps, a->steps + b->steps};
        }
        return {a->steps, 1};
    }
};

// How many values the two legs use that the query does not prefer, each
// counted once however many resistors share it.
int FreshCount(const LegRef& x, const LegRef& y = {}) {
    std::array<std::uint64_t, MaxParts> seen{};
    std::size_t n = 0;
    for (const Part* p : {x.a, x.b, y.a, y.b}) {
        if (p && p->fresh &&
            std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(n), p->steps) ==
                seen.begin() + static_cast<std::ptrdiff_t>(n)) {
            seen[n++] = p->steps;
        }
    }
    return static_cast<int>(n);
}

// The larger part of a doubled leg is at most a thousand times the
// smaller: beyond, it moves the leg's value by less than 0.1 %, a tenth of
// a common tolerance, which no one fits a second resistor for. The nearest
// combination takes its parts within the same factor.
constexpr std::uint64_t MaxPartRatio = 1000;

bool WithinRatio(const Part& larger, const Part& smaller) {
    return larger.steps <= smaller.steps * MaxPartRatio;
}

LegRef Single(const Part& a) {
    return {a.milliohms, &a, nullptr, LegKind::Single};
}

// a >= b
LegRef SeriesOf(const Part& a, const Part& b) {
    return {a.milliohms + b.milliohms, &a, &b, LegKind::Series};
}

// a <= b
LegRef ParallelOf(const Part& a, const Part& b) {
    return {a.milliohms * b.milliohms / (a.milliohms + b.milliohms), &a, &b, LegKind::Parallel};
}

// n1 / d1 against n2 / d2, each product within 128 bits.
std::strong_ordering CompareValues(const Fraction& x, const Fraction& y) {
    return x.n * y.d <=> y.n * x.d;
}

// A decimal resistance as a fraction of mOhm: within the limits and at
// least 0.1 Ohm, the denominator is a power of ten of at most 10^16.
struct DecimalFraction {
    Int256 n;
    Int256 d;
};

DecimalFraction FractionOf(DecimalValue v) {
    v = Normalized(v);
    const int shift = v.exponent - ResistanceLimits.step.exponent;
    const auto power = PowersOfTen[static_cast<std::size_t>(std::abs(shift))];
    if (shift >= 0) {
        return {Int256(v.significand) * Int256(power), Int256(1)};
    }
    return {Int256(v.significand), Int256(power)};
}

// The query's figures the search needs, in steps.
struct Figures {
    Steps steps;
    bool acrossR1 = true;
    std::int64_t vrefLow = 0, vrefHigh = 0, iadjLow = 0, iadjHigh = 0;
    double wanted = 0; // nV
    double vref = 0;
    double iadj = 0; // pA
    // With preferred values: the bound of the rows ranked by their fresh
    // values, in 0.001 % steps and, rounded, in nV (below any distance
    // without them).
    bool preferring = false;
    std::int64_t bound = 0;
    double boundNv = -1;

    explicit Figures(const PairQuery& q)
        : steps(StepsOf(q))
        , acrossR1(q.topology == Topology::AcrossR1)
        , vrefLow(InSteps(WorstCaseVref(q).low, VoltageLimits))
        , vrefHigh(InSteps(WorstCaseVref(q).high, VoltageLimits))
        , iadjLow(InSteps(WorstCaseIadj(q).low, CurrentLimits))
        , iadjHigh(InSteps(WorstCaseIadj(q).high, CurrentLimits))
        , wanted(static_cast<double>(steps.vout))
        , vref(static_cast<double>(steps.vref))
        , iadj(static_cast<double>(steps.iadj))
        , preferring(q.prefer.has_value()) {
        if (preferring) {
            bound = InSteps(q.maxError.value_or(q.tolerancePercent), MaxErrorLimits);
            boundNv = wanted * static_cast<double>(bound) / WholeInToleranceSteps;
        }
    }

    // The output in nV of an R1 leg x and an R2 leg y in mOhm, rounded a few
    // times: for telling the clear cases apart.
    double vout(double x, double y) const {
        const double across = acrossR1 ? x : y;
        const double other = acrossR1 ? y : x;
        // pA * mOhm is 10^-6 nV.
        return vref * (1 + other / across) + iadj * other * 1e-6;
    }
};

// The error of a divider exactly: numerator / denominator in 10^-15 V, the
// error times the leg across the reference in 10^-18 V*Ohm over that leg,
// with both legs' fractions multiplied out. With the reference across R1
// (R1 = n1/d1, R2 = n2/d2):
//   numerator = vref * 10^6 * (n1 d2 + n2 d1) + iadj n1 n2 - vout * 10^6 * n1 d2,
//   denominator = n1 d2;
// across R2 the same with n2 d1 for n1 d2 in the last term and below.
// At most some 2^200 over 2^115: Int256 for the figures, Int384 where two
// are cross-multiplied.
template <class Int> struct ExactError {
    Int numerator;
    Int denominator;
};

template <class Int>
ExactError<Int> ErrorOf(const Figures& f, const Fraction& r1, const Fraction& r2) {
    const Int n1d2 = Int(r1.n) * Int(r2.d);
    const Int n2d1 = Int(r2.n) * Int(r1.d);
    const Int across = f.acrossR1 ? n1d2 : n2d1;
    const Int scale(VoltageTermScale64);
    const Int numerator = Int(f.steps.vref) * scale * (n1d2 + n2d1) +
                          Int(f.steps.iadj) * Int(r1.n) * Int(r2.n) -
                          Int(f.steps.vout) * scale * across;
    return {numerator, across};
}

template <class Int> Int Abs(const Int& value) {
    return value.sign() < 0 ? -value : value;
}

struct Candidate {
    double distance = 0; // |error| in nV, rounded a few times
    double vout = 0;     // nV, likewise
    LegRef r1;
    LegRef r2;
    int fresh = 0;                                   // values not preferred
    mutable std::optional<ExactError<Int384>> exact; // worked out when first asked
    mutable std::optional<bool> within;              // |error| within the bound

    const ExactError<Int384>& error(const Figures& f) const {
        if (!exact) {
            exact = ErrorOf<Int384>(f, r1.exact(), r2.exact());
        }
        return *exact;
    }
};

// The parts one by one, the larger first.
std::strong_ordering ComparePartsLargerFirst(const LegRef& x, const LegRef& y) {
    if (const int order = Compare(x.a->exact, y.a->exact); order != 0) {
        return 0 <=> order;
    }
    if (x.b == nullptr || y.b == nullptr) {
        return std::strong_ordering::equal;
    }
    return 0 <=> Compare(x.b->exact, y.b->exact);
}

// A leg's composition: by kind, then its parts, the larger first.
std::strong_ordering CompareComposition(const LegRef& x, const LegRef& y) {
    if (x.kind != y.kind) {
        return static_cast<int>(x.kind) <=> static_cast<int>(y.kind);
    }
    return ComparePartsLargerFirst(x, y);
}

// The order of two dividers of equal error: fewer parts, the smaller R1
// leg, the smaller R2 leg, then R1's composition and R2's.
std::strong_ordering CompareTies(const Candidate& x, const Candidate& y) {
    if (const int parts = x.r1.parts() + x.r2.parts(), other = y.r1.parts() + y.r2.parts();
        parts != other) {
        return parts <=> other;
    }
    for (const auto order :
         {CompareValues(x.r1.exact(), y.r1.exact()), CompareValues(x.r2.exact(), y.r2.exact()),
          CompareComposition(x.r1, y.r1), CompareComposition(x.r2, y.r2)}) {
        if (order != 0) {
            return order;
        }
    }
    return std::strong_ordering::equal;
}

bool KnownExact(const Candidate& c) {
    return c.exact && c.exact->numerator.sign() == 0;
}

// Within this share of the output, two distances in doubles (each within a
// few units in the last place of the exact ones) are decided exactly.
constexpr double Margin = 1e-12;

double MarginOf(const Figures& f, const Candidate& x, const Candidate& y) {
    return Margin * (f.wanted + std::fabs(x.vout) + std::fabs(y.vout));
}

// Whether |error| <= bound * wanted: in 10^-15 V over 0.001 % steps of nV,
// |numerator| / denominator <= bound * 10^-5 * wanted * 10^6.
bool Within(const Figures& f, const Candidate& c) {
    if (!c.within) {
        const double margin = MarginOf(f, c, c);
        if (c.distance < f.boundNv - margin) {
            c.within = true;
        } else if (c.distance > f.boundNv + margin) {
            c.within = false;
        } else {
            const ExactError<Int384>& e = c.error(f);
            c.within =
                Abs(e.numerator) <= Int384(f.bound * 10) * Int384(f.steps.vout) * e.denominator;
        }
    }
    return *c.within;
}

// With preferred values, what ranks before the error: a divider within the
// bound before one beyond it, and within it, fewer fresh values first. 0
// when that leaves them level.
int PreferenceOrder(const Figures& f, const Candidate& x, const Candidate& y) {
    if (!f.preferring) {
        return 0;
    }
    const bool wx = Within(f, x);
    if (const bool wy = Within(f, y); wx != wy) {
        return wx ? -1 : 1;
    }
    if (wx && x.fresh != y.fresh) {
        return x.fresh < y.fresh ? -1 : 1;
    }
    return 0;
}

// The ranking of two dividers that PreferenceOrder leaves level, decided
// exactly: the smaller |error|, then CompareTies. Nothing ranks before an
// exact divider but an exact one that ties before it, which the order of
// ties tells without working out the other's error: the many exact
// dividers of four parts cost no arithmetic behind an exact pair.
bool ExactlyBefore(const Figures& f, const Candidate& x, const Candidate& y) {
    if (KnownExact(y)) {
        return CompareTies(x, y) < 0 && x.error(f).numerator.sign() == 0;
    }
    if (KnownExact(x)) {
        return y.error(f).numerator.sign() != 0 || CompareTies(x, y) < 0;
    }
    const ExactError<Int384>& ex = x.error(f);
    const ExactError<Int384>& ey = y.error(f);
    if (const auto order =
            Abs(ex.numerator) * ey.denominator <=> Abs(ey.numerator) * ex.denominator;
        order != 0) {
        return order < 0;
    }
    return CompareTies(x, y) < 0;
}

bool Better(const Figures& f, const Candidate& x, const Candidate& y) {
    if (const int order = PreferenceOrder(f, x, y); order != 0) {
        return order < 0;
    }
    const double margin = MarginOf(f, x, y);
    if (x.distance < y.distance - margin) {
        return true;
    }
    if (x.distance > y.distance + margin) {
        return false;
    }
    return ExactlyBefore(f, x, y);
}

// Keeps the best `capacity` candidates offered; the worst kept on top.
template <class Before> class Best {
public:
    Best(std::size_t capacity, Before before)
        : capacity_(capacity)
        , before_(before) {}

    bool full() const { return heap_.size() == capacity_; }
    const Candidate& worst() const { return heap_.front(); }

    void offer(Candidate c) {
        if (heap_.size() < capacity_) {
            heap_.push_back(std::move(c));
            std::push_heap(heap_.begin(), heap_.end(), before_);
        } else if (before_(c, heap_.front())) {
            std::pop_heap(heap_.begin(), heap_.end(), before_);
            heap_.back() = std::move(c);
            std::push_heap(heap_.begin(), heap_.end(), before_);
        }
    }

    std::vector<Candidate> sorted() && {
        std::sort_heap(heap_.begin(), heap_.end(), before_);
        return std::move(heap_);
    }

private:
    std::size_t capacity_;
    Before before_;
    std::vector<Candidate> heap_;
};

// Whether a leg across the reference carries minCurrent at the worst
// corner, its resistors at +tolerance: lowest vref * 10^11 * d >=
// minCurrent * n * (100 % + tolerance), as CarriesMinCurrent weighs one
// resistor.
bool Carries(const PairQuery& q, const Fraction& leg) {
    if (!q.minCurrent) {
        return true;
    }
    const Int256 lowestVref(InSteps(WorstCaseVref(q).low, VoltageLimits));
    const Int256 needed =
        Int256(InSteps(*q.minCurrent, CurrentLimits)) * Int256(leg.n) *
        Int256(WholeInToleranceSteps + InSteps(q.tolerancePercent, ToleranceLimits));
    return lowestVref * Int256(std::int64_t{100'000'000'000}) * Int256(leg.d) >= needed;
}

// The doubled legs in rows that each ascend in value: for each part, the
// series legs it is the smaller part of, then likewise the parallel legs.
template <class Keeps, class Visit>
void ForEachDoubledRow(const std::vector<Part>& seriesParts, const std::vector<Part>& parallelParts,
                       Keeps keeps, Visit visit) {
    std::vector<LegRef> row;
    const auto rows = [&](const std::vector<Part>& parts, auto make) {
        for (std::size_t j = 0; j < parts.size(); ++j) {
            row.clear();
            for (std::size_t i = j; i < parts.size() && WithinRatio(parts[i], parts[j]); ++i) {
                if (const LegRef leg = make(parts[i], parts[j]); keeps(leg)) {
                    row.push_back(leg);
                }
            }
            visit(row);
        }
    };
    rows(seriesParts,
         [](const Part& larger, const Part& smaller) { return SeriesOf(larger, smaller); });
    rows(parallelParts,
         [](const Part& larger, const Part& smaller) { return ParallelOf(smaller, larger); });
}

// The legs a divider's R1 may be: rows of legs, each ascending in value, so
// that the R2 that meets the wanted output moves one way along a row.
class R1Legs {
public:
    R1Legs(const PairQuery& q, bool doubled)
        : query_(q)
        , low_(FractionOf(q.r1Low))
        , high_(FractionOf(q.r1High))
        , lowMilliohms_(ToDouble(q.r1Low) * 1000)
        , highMilliohms_(ToDouble(q.r1High) * 1000) {
        singles_ = PartsOf(q, q.r1 ? std::vector<DecimalValue>{*q.r1}
                                   : ValuesBetween(q, q.r1Low, q.r1High));
        if (doubled && !q.r1) {
            // A series pair stays below the range's top, a parallel one above
            // its bottom.
            seriesParts_ = PartsOf(q, ValuesBetween(q, MinR1RangeLow, q.r1High));
            parallelParts_ = PartsOf(q, ValuesBetween(q, q.r1Low, ResistanceLimits.max));
        }
    }

    // visit(row, doubledRow) for each row.
    template <class Visit> void forEachRow(Visit visit) const {
        std::vector<LegRef> row;
        for (const Part& p : singles_) {
            if (keeps(Single(p))) {
                row.push_back(Single(p));
            }
        }
        visit(row, false);
        ForEachDoubledRow(
            seriesParts_, parallelParts_, [&](const LegRef& leg) { return keeps(leg); },
            [&](const std::vector<LegRef>& doubled) { visit(doubled, true); });
    }

private:
    // A doubled leg within the range, and across R1 carrying the current.
    bool keeps(const LegRef& leg) const {
        const bool acrossR1 = query_.topology == Topology::AcrossR1;
        if (leg.kind != LegKind::Single && !withinRange(leg)) {
            return false;
        }
        return !acrossR1 || Carries(query_, leg.exact());
    }

    bool withinRange(const LegRef& leg) const {
        // Doubles far from either end decide at once.
        const double low = lowMilliohms_;
        const double high = highMilliohms_;
        constexpr double Near = 1e-9;
        if (leg.milliohms < low * (1 - Near) || leg.milliohms > high * (1 + Near)) {
            return false;
        }
        if (leg.milliohms > low * (1 + Near) && leg.milliohms < high * (1 - Near)) {
            return true;
        }
        const Fraction v = leg.exact();
        const Int256 n(v.n);
        const Int256 d(v.d);
        return n * low_.d >= low_.n * d && n * high_.d <= high_.n * d;
    }

    const PairQuery& query_;
    DecimalFraction low_;
    DecimalFraction high_;
    double lowMilliohms_;
    double highMilliohms_;
    std::vector<Part> singles_;
    std::vector<Part> seriesParts_;
    std::vector<Part> parallelParts_;
};

// The legs a divider's R2 may be, in rows that each ascend: the single
// resistors, then the doubled legs' rows. Across R2 each leg carries the
// minimum current.
template <class Visit>
void ForEachR2Row(const PairQuery& q, const std::vector<Part>& parts, bool doubled, Visit visit) {
    const bool acrossR2 = q.topology == Topology::AcrossR2;
    const auto keeps = [&](const LegRef& leg) {
        return !acrossR2 || Carries(q, leg.exact());
    };
    std::vector<LegRef> singles;
    for (const Part& p : parts) {
        if (keeps(Single(p))) {
            singles.push_back(Single(p));
        }
    }
    visit(singles);
    if (doubled) {
        ForEachDoubledRow(parts, parts, keeps, visit);
    }
}

// Every R2 leg in one ascending table, for the doubled R1 legs of four
// parts, which are too many to sweep row by row.
std::vector<LegRef> R2Table(const PairQuery& q, const std::vector<Part>& parts) {
    std::size_t size = parts.size();
    for (std::size_t j = 0; j < parts.size(); ++j) {
        for (std::size_t i = j; i < parts.size() && WithinRatio(parts[i], parts[j]); ++i) {
            size += 2;
        }
    }
    std::vector<LegRef> legs;
    legs.reserve(size);
    ForEachR2Row(q, parts, true, [&](const std::vector<LegRef>& row) {
        legs.insert(legs.end(), row.begin(), row.end());
    });
    std::sort(legs.begin(), legs.end(),
              [](const LegRef& x, const LegRef& y) { return x.milliohms < y.milliohms; });
    return legs;
}

Candidate MakeCandidate(const Figures& f, const LegRef& r1, const LegRef& r2) {
    const double vout = f.vout(r1.milliohms, r2.milliohms);
    return {std::fabs(vout - f.wanted),
            vout,
            r1,
            r2,
            f.preferring ? FreshCount(r1, r2) : 0,
            std::nullopt,
            std::nullopt};
}

// Offers the R2 legs around the wanted output for each R1 leg of a row: on
// each side of where the error changes sign, while they may still rank
// among the best (ties included, which doubles cannot tell). Within the
// preference's bound a farther divider may still rank before a nearer one
// by its fresh values, down to the R1 leg's own: every one of those is
// offered.
template <class Before>
void SweepRow(const Figures& f, const std::vector<LegRef>& row, const std::vector<LegRef>& r2s,
              std::size_t count, Best<Before>& best) {
    if (row.empty() || r2s.empty()) {
        return;
    }
    const std::size_t n = r2s.size();
    const auto rising = [&](const LegRef& r1, std::size_t j) {
        const double vout = f.vout(r1.milliohms, r2s[j].milliohms);
        return f.acrossR1 ? vout - f.wanted : f.wanted - vout;
    };
    // The first R2 whose error has the larger ones' sign, searched from the
    // last R1's: galloping, as a row's legs may lie far apart.
    std::size_t crossing = 0;
    const auto moveCrossing = [&](const LegRef& r1) {
        std::size_t low = crossing;
        std::size_t high = crossing;
        if (crossing < n && rising(r1, crossing) < 0) {
            std::size_t step = 1;
            low = crossing + 1;
            high = std::min(n, crossing + step);
            while (high < n && rising(r1, high) < 0) {
                low = high + 1;
                step *= 2;
                high = std::min(n, high + step);
            }
        } else {
            std::size_t step = 1;
            while (low > 0 && rising(r1, low - 1) >= 0) {
                high = low - 1;
                low = low > step ? low - step : 0;
                step *= 2;
            }
        }
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            (rising(r1, middle) < 0 ? low = middle + 1 : high = middle);
        }
        crossing = low;
    };
    const auto side = [&](const LegRef& r1, std::size_t j, bool up) {
        const int r1Fresh = f.preferring ? FreshCount(r1) : 0;
        std::size_t taken = 0;
        double last = 0;
        for (; up ? j < n : j != static_cast<std::size_t>(-1); up ? ++j : --j) {
            Candidate c = MakeCandidate(f, r1, r2s[j]);
            // Always so without a preference.
            const bool beyond = c.distance > f.boundNv + MarginOf(f, c, c);
            if (taken >= count && beyond && c.distance > last + MarginOf(f, c, c)) {
                return;
            }
            if (best.full() && c.distance > best.worst().distance + MarginOf(f, c, best.worst())) {
                const Candidate& worst = best.worst();
                const bool worstMayBeWithin =
                    worst.distance <= f.boundNv + MarginOf(f, worst, worst);
                if (beyond || (worstMayBeWithin && r1Fresh >= worst.fresh)) {
                    return;
                }
            }
            last = c.distance;
            ++taken;
            best.offer(std::move(c));
        }
    };
    for (const LegRef& r1 : row) {
        moveCrossing(r1);
        side(r1, crossing, true);
        if (crossing > 0) {
            side(r1, crossing - 1, false);
        }
    }
}

// The worst case's corner: every resistor of the leg across the reference
// at factor fx (100 % +- tolerance in 0.001 % steps, D = 100 %), every one
// of the other leg at fy. With x = nx/dx and y = ny/dy,
//   Vout = (vref 10^6 D (nx fx dy + ny fy dx) + iadj nx fx ny fy) / (nx fx dy D 10^15)
// in V: the single pair's corner with the fractions multiplied out. A leg's
// value rises with each of its resistors, and the output is monotonic in
// each leg, so its extremes have every resistor of a leg at the same end.
double Corner(std::int64_t vref, std::int64_t iadj, const Fraction& x, std::int64_t fx,
              const Fraction& y, std::int64_t fy) {
    const Int256 whole(WholeInToleranceSteps);
    const Int256 xs = Int256(x.n) * Int256(fx);
    const Int256 ys = Int256(y.n) * Int256(fy);
    const Int256 numerator =
        Int256(vref) * Int256(VoltageTermScale64) * whole * (xs * Int256(y.d) + ys * Int256(x.d)) +
        Int256(iadj) * xs * ys;
    const Int256 denominator = xs * Int256(y.d) * whole * Int256(FemtoPerUnit);
    return RoundedQuotient(numerator, denominator);
}

Leg LegOf(const LegRef& leg) {
    Leg result;
    result.kind = leg.kind;
    result.first = leg.a->exact;
    if (leg.b) {
        result.second = leg.b->exact;
    }
    return result;
}

double Ohms(const Fraction& leg) {
    return RoundedQuotient(Int256(leg.n), Int256(leg.d) * Int256(1000));
}

PairResult Describe(const PairQuery& q, const Figures& f, const Candidate& c) {
    PairResult row;
    if (f.preferring) {
        for (const Part* p : {c.r1.a, c.r1.b, c.r2.a, c.r2.b}) {
            if (p && p->fresh) {
                row.newValues.push_back(p->exact);
            }
        }
        const auto less = [](DecimalValue a, DecimalValue b) {
            return Compare(a, b) < 0;
        };
        const auto same = [](DecimalValue a, DecimalValue b) {
            return Compare(a, b) == 0;
        };
        std::sort(row.newValues.begin(), row.newValues.end(), less);
        row.newValues.erase(std::unique(row.newValues.begin(), row.newValues.end(), same),
                            row.newValues.end());
    }
    row.r1Leg = LegOf(c.r1);
    row.r2Leg = LegOf(c.r2);
    row.r1 = row.r1Leg.first;
    row.r2 = row.r2Leg.first;
    const Fraction r1 = c.r1.exact();
    const Fraction r2 = c.r2.exact();
    row.r1Ohms = Ohms(r1);
    row.r2Ohms = Ohms(r2);
    const ExactError<Int256> e = ErrorOf<Int256>(f, r1, r2);
    const Int256 femto(FemtoPerUnit);
    const Int256 wanted(f.steps.vout);
    row.errorV = SignedQuotient(e.numerator, e.denominator * femto);
    // In per cent of the wanted voltage in nV: 10^-15 V * 100 / 10^-9 V.
    row.errorPct =
        SignedQuotient(e.numerator, e.denominator * wanted * Int256(std::int64_t{10'000}));
    row.vout = SignedQuotient(e.numerator + wanted * Int256(VoltageTermScale64) * e.denominator,
                              e.denominator * femto);
    const Int256 vref(f.steps.vref);
    const Int256 micro(std::int64_t{1'000'000});
    if (f.acrossR1) {
        // vref / R1: nV / mOhm is 10^-6 A.
        row.iR1 = RoundedQuotient(vref * Int256(r1.d), Int256(r1.n) * micro);
    } else {
        // vref / R2 + iadj in pA.
        row.iR1 = RoundedQuotient(vref * micro * Int256(r2.d) + Int256(f.steps.iadj) * Int256(r2.n),
                                  Int256(r2.n) * Int256(std::int64_t{1'000'000'000'000}));
    }
    const std::int64_t tolerance = InSteps(q.tolerancePercent, ToleranceLimits);
    const std::int64_t plus = WholeInToleranceSteps + tolerance;
    const std::int64_t minus = WholeInToleranceSteps - tolerance;
    const Fraction& across = f.acrossR1 ? r1 : r2;
    const Fraction& other = f.acrossR1 ? r2 : r1;
    row.voutMin = Corner(f.vrefLow, f.iadjLow, across, plus, other, minus);
    row.voutMax = Corner(f.vrefHigh, f.iadjHigh, across, minus, other, plus);
    return row;
}

// Whether every divider of `parts` or more resistors ranks behind the ones
// kept: they are as many as asked for, and the worst is exact with fewer
// parts and no fresh value, which only an exact divider of no more parts
// could pass.
template <class Before> bool OutrankedByExact(const Best<Before>& best, int parts) {
    if (!best.full()) {
        return false;
    }
    const Candidate& worst = best.worst();
    return KnownExact(worst) && worst.fresh == 0 && worst.r1.parts() + worst.r2.parts() < parts;
}

} // namespace

std::vector<PairResult> FindLegPairs(const PairQuery& q, bool tryingAll) {
    const Figures f(q);
    const std::vector<Part> r2Parts = PartsOf(q, ValuesBetween(q, R2Low, R2High));
    // Two parts (a preference's search) double no leg.
    const bool doubling = q.parts > 2;
    std::vector<LegRef> r2Singles;
    ForEachR2Row(q, r2Parts, false, [&](const std::vector<LegRef>& row) { r2Singles = row; });
    const bool bothDoubled = q.parts == MaxParts && !q.r1;
    // Built when first needed: behind as many exact dividers of fewer parts
    // as were asked for, no doubled R1 is.
    std::optional<std::vector<LegRef>> r2All;
    const auto before = [&](const Candidate& x, const Candidate& y) {
        return Better(f, x, y);
    };
    Best<decltype(before)> best(q.count, before);
    // Trying every pair of legs shares the ranking, not the sweep.
    const auto pairUp = [&](const std::vector<LegRef>& r1Row, const std::vector<LegRef>& r2s) {
        if (!tryingAll) {
            SweepRow(f, r1Row, r2s, q.count, best);
            return;
        }
        for (const LegRef& r1 : r1Row) {
            for (const LegRef& r2 : r2s) {
                best.offer(MakeCandidate(f, r1, r2));
            }
        }
    };
    const R1Legs r1s(q, doubling);
    r1s.forEachRow([&](const std::vector<LegRef>& row, bool doubled) {
        if (!doubled) {
            // A single R1 against each row of R2 legs.
            ForEachR2Row(q, r2Parts, doubling,
                         [&](const std::vector<LegRef>& r2Row) { pairUp(row, r2Row); });
        } else if (!tryingAll && OutrankedByExact(best, 3)) {
            return;
        } else if (bothDoubled) {
            if (!r2All) {
                r2All = R2Table(q, r2Parts);
            }
            pairUp(row, *r2All);
        } else {
            pairUp(row, r2Singles);
        }
    });
    const std::vector<Candidate> kept = std::move(best).sorted();
    std::vector<PairResult> rows;
    rows.reserve(kept.size());
    for (const Candidate& c : kept) {
        rows.push_back(Describe(q, f, c));
    }
    return rows;
}

} // namespace ostrevo

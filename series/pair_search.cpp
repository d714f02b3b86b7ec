#include "series/pair_search.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ostrevo {

namespace {

// One R1 with its double, and the R2 table with theirs, so the inner loop
// converts nothing.
struct Resistor {
    DecimalValue exact;
    double value = 0;
};

std::vector<Resistor> WithDoubles(const std::vector<DecimalValue>& values) {
    std::vector<Resistor> resistors;
    resistors.reserve(values.size());
    for (const DecimalValue& v : values) {
        resistors.push_back({v, ToDouble(v)});
    }
    return resistors;
}

// The ratio is rounded once from the exact significands, so pairs with the
// same R2/R1 get the very same Vout and an exact pair gets the exact Vout.
double AchievedVout(const PairQuery& q, const Resistor& r1, const Resistor& r2) {
    return q.vref * (1 + Ratio(r2.exact, r1.exact)) + q.iadj * r2.value;
}

struct Candidate {
    double distance = 0; // |errorV|
    double vout = 0;
    const Resistor* r1 = nullptr;
    const Resistor* r2 = nullptr;
};

// Closer first; on equal distance the smaller R1, then the smaller R2.
bool Better(const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    if (a.r1->value != b.r1->value) {
        return a.r1->value < b.r1->value;
    }
    return a.r2->value < b.r2->value;
}

// Keeps the best `capacity` candidates seen; the worst kept is on top.
class BestCandidates {
public:
    explicit BestCandidates(std::size_t capacity)
        : capacity_(capacity) {
        heap_.reserve(capacity);
    }

    void offer(const Candidate& c) {
        if (heap_.size() < capacity_) {
            heap_.push_back(c);
            std::push_heap(heap_.begin(), heap_.end(), Better);
        } else if (Better(c, heap_.front())) {
            std::pop_heap(heap_.begin(), heap_.end(), Better);
            heap_.back() = c;
            std::push_heap(heap_.begin(), heap_.end(), Better);
        }
    }

    std::vector<Candidate> sorted() && {
        std::sort_heap(heap_.begin(), heap_.end(), Better);
        return std::move(heap_);
    }

private:
    std::size_t capacity_;
    std::vector<Candidate> heap_;
};

PairResult Describe(const PairQuery& q, const Candidate& c) {
    PairResult result;
    result.r1 = c.r1->exact;
    result.r2 = c.r2->exact;
    result.vout = c.vout;
    result.errorV = c.vout - q.vout;
    result.errorPct = result.errorV / q.vout * 100;
    result.iR1 = q.vref / c.r1->value;
    // Vout rises with R2 and falls with R1 (iadj is not negative): the
    // extremes put the two resistors at opposite tolerance limits.
    const double t = q.tolerancePercent / 100;
    const double ratio = Ratio(c.r2->exact, c.r1->exact);
    result.voutMax = q.vref * (1 + ratio * (1 + t) / (1 - t)) + q.iadj * c.r2->value * (1 + t);
    result.voutMin = q.vref * (1 + ratio * (1 - t) / (1 + t)) + q.iadj * c.r2->value * (1 - t);
    return result;
}

} // namespace

PairQueryFault CheckPairQuery(const PairQuery& q) {
    // Written as !(x > 0) so that a NaN is refused too.
    if (!(q.vref > 0) || !std::isfinite(q.vref)) {
        return PairQueryFault::vrefNotPositive;
    }
    if (!(q.vout > 0) || !std::isfinite(q.vout)) {
        return PairQueryFault::voutNotPositive;
    }
    if (!(q.vout > q.vref)) {
        return PairQueryFault::voutNotAboveVref;
    }
    if (!(q.iadj >= 0) || !std::isfinite(q.iadj)) {
        return PairQueryFault::iadjNegative;
    }
    if (!(q.tolerancePercent >= 0 && q.tolerancePercent <= kMaxTolerancePercent)) {
        return PairQueryFault::toleranceOutOfRange;
    }
    if (q.count < 1 || q.count > kMaxPairCount) {
        return PairQueryFault::countOutOfRange;
    }
    if (q.r1) {
        return q.r1->significand > 0 ? PairQueryFault::none : PairQueryFault::r1NotPositive;
    }
    if (q.r1Low.significand <= 0 || q.r1High.significand <= 0) {
        return PairQueryFault::r1RangeNotPositive;
    }
    if (SeriesValuesBetween(q.series, q.r1Low, q.r1High).empty()) {
        return PairQueryFault::emptyR1Range;
    }
    return PairQueryFault::none;
}

std::vector<PairResult> FindPairs(const PairQuery& q) {
    if (CheckPairQuery(q) != PairQueryFault::none) {
        throw std::invalid_argument("FindPairs: the query is refused by CheckPairQuery");
    }
    const std::vector<Resistor> r1s =
        q.r1 ? std::vector<Resistor>{{Normalized(*q.r1), ToDouble(*q.r1)}}
             : WithDoubles(SeriesValuesBetween(q.series, q.r1Low, q.r1High));
    const std::vector<Resistor> r2s = WithDoubles(SeriesValuesBetween(q.series, kR2Low, kR2High));

    BestCandidates best(q.count);
    for (const Resistor& r1 : r1s) {
        // Vout never falls as R2 grows (each step rounds monotonically), so
        // the R2s closest to the wanted voltage sit around the first R2 that
        // reaches it, and none of the best `count` lie farther than `count`
        // places on either side.
        const auto first = std::partition_point(r2s.begin(), r2s.end(), [&](const Resistor& r2) {
            return AchievedVout(q, r1, r2) < q.vout;
        });
        const auto reach = static_cast<std::ptrdiff_t>(q.count);
        const auto from = first - std::min(reach, first - r2s.begin());
        const auto to = first + std::min(reach, r2s.end() - first);
        for (auto r2 = from; r2 != to; ++r2) {
            const double vout = AchievedVout(q, r1, *r2);
            best.offer({std::fabs(vout - q.vout), vout, &r1, &*r2});
        }
    }

    std::vector<PairResult> results;
    for (const Candidate& c : std::move(best).sorted()) {
        results.push_back(Describe(q, c));
    }
    return results;
}

} // namespace ostrevo

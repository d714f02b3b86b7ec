#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "series/pair_search.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ostrevo::fuzz {

namespace {

// Reads the input a byte at a time; past its end every byte is zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}

    unsigned next() { return pos_ < size_ ? data_[pos_++] : 0U; }

    // A decimal of 1..maxDigits digits with an exponent in minExp..maxExp.
    DecimalValue decimal(unsigned maxDigits, int minExp, int maxExp) {
        const unsigned digits = 1 + next() % maxDigits;
        std::int64_t significand = 0;
        for (unsigned i = 0; i < digits; ++i) {
            significand = significand * 10 + static_cast<std::int64_t>(next() % 10);
        }
        const auto span = static_cast<unsigned>(maxExp - minExp + 1);
        return {significand, minExp + static_cast<int>(next() % span)};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::string Describe(DecimalValue value) {
    return std::to_string(value.significand) + "e" + std::to_string(value.exponent);
}

std::string Describe(const PairQuery& q) {
    std::string text = "vout " + Describe(q.vout) + " vref " + Describe(q.vref) + " iadj " +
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
    return text;
}

long double LongOf(DecimalValue v) {
    return static_cast<long double>(v.significand) * std::pow(10.0L, v.exponent);
}

// |Vout - wanted| of a row, recomputed from the decimals in long double.
long double LongError(const PairQuery& q, const PairResult& row) {
    const long double r1 = LongOf(row.r1);
    const long double r2 = LongOf(row.r2);
    return std::fabs(LongOf(q.vref) * (1 + r2 / r1) + LongOf(q.iadj) * r2 - LongOf(q.vout));
}

// Mostly values a designer would ask for, small enough in digits that equal
// errors are frequent, now and then something at or past the limits.
PairQuery QueryFrom(Bytes& b) {
    PairQuery q;
    q.series = static_cast<ESeries>(b.next() % 6);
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
    return q;
}

} // namespace

void CheckPairSearch(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    const PairQuery q = QueryFrom(bytes);
    const std::string what = Describe(q);
    if (CheckPairQuery(q) != PairQueryFault::None) {
        try {
            (void)FindPairs(q);
        } catch (const std::invalid_argument&) {
            return;
        }
        Broken(what + ": refused by CheckPairQuery, answered by FindPairs");
    }
    const std::vector<PairResult> fast = FindPairs(q);
    const std::vector<PairResult> all = FindPairsByTryingAll(q);
    Expect(fast.size() == all.size(), what + ": " + std::to_string(fast.size()) + " rows, " +
                                          std::to_string(all.size()) + " by trying every pair");
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const PairResult& f = fast[i];
        const PairResult& a = all[i];
        const std::string row = what + ", row " + std::to_string(i) + ": ";
        Expect(Compare(f.r1, a.r1) == 0 && Compare(f.r2, a.r2) == 0,
               row + Describe(f.r1) + "/" + Describe(f.r2) + ", trying every pair gives " +
                   Describe(a.r1) + "/" + Describe(a.r2));
        Expect(f.errorV == a.errorV, row + "a different error for the same pair");
        Expect(std::isfinite(f.vout) && std::isfinite(f.errorV) && std::isfinite(f.voutMin) &&
                   std::isfinite(f.voutMax) && std::isfinite(f.iR1),
               row + "a figure that is not finite");
        Expect(f.voutMin <= f.vout && f.vout <= f.voutMax,
               row + "the worst case does not hold the typical output");
        // Independently of the search's arithmetic: an error clearly
        // larger, in long doubles from the decimals, never comes first.
        if (i > 0) {
            const long double before = LongError(q, fast[i - 1]);
            const long double here = LongError(q, f);
            // The slack covers the rounding of long doubles: an exact pair
            // comes out some 1e-19 V from zero.
            const long double slack = 1e-12L * LongOf(q.vout);
            Expect(!(before > here * (1 + 1e-9L) + slack),
                   row + "a clearly larger error is listed before it");
        }
    }
}

} // namespace ostrevo::fuzz

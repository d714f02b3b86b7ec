#include "design/combination.h"

#include "series/pair_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ostrevo::design {

namespace {

Rational Parallel(const Rational& a, const Rational& b) {
    return a * b / (a + b);
}

Rational Magnitude(const Rational& r) {
    return r.sign() < 0 ? -r : r;
}

double Parallel(double a, double b) {
    return a * b / (a + b);
}

// The search: the parts as doubles decide the clear cases fast; candidates
// within a hair of the best are decided exactly.
class Search {
public:
    Search(std::vector<DecimalValue> parts, DecimalValue value)
        : parts_(std::move(parts))
        , value_(Rational::Of(value))
        , target_(ToDouble(value)) {
        for (const DecimalValue& p : parts_) {
            ohms_.push_back(ToDouble(p));
        }
    }

    std::size_t size() const { return parts_.size(); }
    double ohms(std::size_t i) const { return ohms_[i]; }

    // The part from..to-1 that brings f, increasing in it, nearest the
    // value: the few around where f crosses it, since the doubles may
    // misplace that crossing by a place.
    template <class Value, class Make>
    void solve(std::size_t from, std::size_t to, const Value& f, const Make& make) {
        if (from >= to) {
            return;
        }
        std::size_t low = from;
        std::size_t high = to;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (f(middle) < target_) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        const std::size_t first = low >= from + 2 ? low - 2 : from;
        const std::size_t last = std::min(low + 2, to);
        for (std::size_t i = first; i < last; ++i) {
            // Most fall clearly behind the best: no combination is built.
            const double distance = std::abs(f(i) - target_);
            if (!best_ || distance <= bestDistance_ + Margin()) {
                offer(distance, make(i));
            }
        }
    }

    DecimalValue part(std::size_t i) const { return parts_[i]; }
    // Whether the best so far is exact: then only an exact combination of
    // no more parts could rank before it.
    bool exact() const { return best_ && best_->exact() == value_; }
    // Whether some value from low to high may still rank: none does that
    // lies farther from the value than the best, beyond the margin.
    bool mayRank(double low, double high) const {
        if (!best_) {
            return true;
        }
        const double reach = bestDistance_ + 2 * Margin();
        return low <= target_ + reach && high >= target_ - reach;
    }
    std::optional<Combination> best() && { return std::move(best_); }

private:
    // Far enough apart for doubles to tell (each within a few units in the
    // last place of the value), or decided exactly.
    double Margin() const { return 1e-9 * target_; }

    void offer(double distance, Combination c) {
        const double margin = Margin();
        if (best_ && distance > bestDistance_ + margin) {
            return;
        }
        if (!best_ || distance < bestDistance_ - margin || RanksBefore(c, *best_, value_)) {
            best_ = std::move(c);
            bestDistance_ = distance;
        }
    }

    std::vector<DecimalValue> parts_;
    std::vector<double> ohms_;
    Rational value_;
    double target_;
    std::optional<Combination> best_;
    double bestDistance_ = 0;
};

int KindOrder(CombinationKind kind) {
    return static_cast<int>(kind);
}

__extension__ typedef unsigned __int128 Wide;

Wide Gcd(Wide a, Wide b) {
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::string Digits(Wide value) {
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return text;
}

Wide Milliohms(DecimalValue v) {
    v = Normalized(v);
    Wide m = static_cast<Wide>(v.significand);
    for (int e = v.exponent + 3; e > 0; --e) {
        m *= 10;
    }
    for (int e = v.exponent + 3; e < 0; ++e) {
        m /= 10;
    }
    return m;
}

} // namespace

std::string ExactText(const Combination& c) {
    // In mOhm, each part at most 10^12: a three-part parallel's numerator
    // is at most 10^36, within 128 bits.
    std::vector<Wide> m;
    for (const DecimalValue& p : c.parts) {
        m.push_back(Milliohms(p));
    }
    Wide numerator = m[0];
    Wide denominator = 1;
    switch (c.kind) {
    case CombinationKind::Single:
        break;
    case CombinationKind::Series:
        numerator = 0;
        for (const Wide p : m) {
            numerator += p;
        }
        break;
    case CombinationKind::Parallel:
        if (m.size() == 2) {
            numerator = m[0] * m[1];
            denominator = m[0] + m[1];
        } else {
            numerator = m[0] * m[1] * m[2];
            denominator = m[0] * m[1] + m[1] * m[2] + m[0] * m[2];
        }
        break;
    case CombinationKind::SeriesWithParallel:
        numerator = m[0] * (m[1] + m[2]) + m[1] * m[2];
        denominator = m[1] + m[2];
        break;
    case CombinationKind::ParallelWithSeries:
        numerator = m[0] * (m[1] + m[2]);
        denominator = m[0] + m[1] + m[2];
        break;
    }
    denominator *= 1000; // mOhm to Ohm
    const Wide common = Gcd(numerator, denominator);
    numerator /= common;
    denominator /= common;
    return denominator == 1 ? Digits(numerator) : Digits(numerator) + "/" + Digits(denominator);
}

Rational Combination::exact() const {
    const auto at = [&](std::size_t i) {
        return Rational::Of(parts[i]);
    };
    switch (kind) {
    case CombinationKind::Single:
        return at(0);
    case CombinationKind::Series: {
        Rational sum = at(0);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            sum = sum + at(i);
        }
        return sum;
    }
    case CombinationKind::Parallel: {
        Rational value = at(0);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            value = Parallel(value, at(i));
        }
        return value;
    }
    case CombinationKind::SeriesWithParallel:
        return at(0) + Parallel(at(1), at(2));
    case CombinationKind::ParallelWithSeries:
        return Parallel(at(0), at(1) + at(2));
    }
    return at(0);
}

Combination CombinationOf(const Leg& leg) {
    switch (leg.kind) {
    case LegKind::Single:
        break;
    case LegKind::Series:
        return {CombinationKind::Series, {leg.first, leg.second}};
    case LegKind::Parallel:
        return {CombinationKind::Parallel, {leg.first, leg.second}};
    }
    return {CombinationKind::Single, {leg.first}};
}

std::vector<DecimalValue> CombinationParts(ESeries series, DecimalValue value) {
    value = Normalized(value);
    const DecimalValue lowest{1, -1};
    const DecimalValue highest = ResistanceLimits.max;
    DecimalValue low{value.significand, value.exponent - 3};
    DecimalValue high{value.significand, value.exponent + 3};
    low = Compare(low, lowest) < 0 ? lowest : low;
    high = Compare(high, highest) > 0 ? highest : high;
    if (Compare(low, high) > 0) {
        return {};
    }
    return SeriesValuesBetween(series, low, high);
}

bool RanksBefore(const Combination& a, const Combination& b, const Rational& value) {
    const Rational errorA = Magnitude(a.exact() - value);
    const Rational errorB = Magnitude(b.exact() - value);
    if (errorA != errorB) {
        return errorA < errorB;
    }
    if (a.parts.size() != b.parts.size()) {
        return a.parts.size() < b.parts.size();
    }
    if (a.kind != b.kind) {
        return KindOrder(a.kind) < KindOrder(b.kind);
    }
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        if (const int order = Compare(a.parts[i], b.parts[i]); order != 0) {
            return order > 0;
        }
    }
    return false;
}

std::optional<Combination> NearestCombination(ESeries series, DecimalValue value, int maxParts) {
    return NearestCombination(CombinationParts(series, value), value, maxParts);
}

std::optional<Combination> NearestCombination(std::span<const DecimalValue> parts,
                                              DecimalValue value, int maxParts) {
    Search s({parts.begin(), parts.end()}, value);
    const std::size_t n = s.size();
    using K = CombinationKind;
    const auto make = [&](K kind, std::initializer_list<std::size_t> at) {
        Combination c{kind, {}};
        for (const std::size_t i : at) {
            c.parts.push_back(s.part(i));
        }
        return c;
    };
    const auto r = [&](std::size_t i) {
        return s.ohms(i);
    };
    // Each kind solves for one part, the others fixed, over indices that keep
    // the parts in their order so that each combination is tried once.
    s.solve(0, n, r, [&](std::size_t a) { return make(K::Single, {a}); });
    if (maxParts >= 2 && !s.exact()) {
        for (std::size_t b = 0; b < n; ++b) {
            s.solve(
                b, n, [&](std::size_t a) { return r(a) + r(b); },
                [&](std::size_t a) {
                    return make(K::Series, {a, b});
                });
            // a ∥ b rises with b >= a.
            s.solve(
                b, n, [&](std::size_t c) { return Parallel(r(b), r(c)); },
                [&](std::size_t c) {
                    return make(K::Parallel, {b, c});
                });
        }
    }
    if (maxParts >= 3 && !s.exact()) {
        for (std::size_t b = 0; b < n; ++b) {
            for (std::size_t c = b; c < n; ++c) {
                // Each kind solves only where its values, over the part it
                // solves for, may reach the best.
                // a + b + c with a >= c >= b: the two smaller fixed.
                if (s.mayRank(r(b) + 2 * r(c), INFINITY)) {
                    s.solve(
                        c, n, [&](std::size_t a) { return r(a) + r(b) + r(c); },
                        [&](std::size_t a) {
                            return make(K::Series, {a, c, b});
                        });
                }
                // b ∥ c ∥ d with d >= c >= b.
                const double pair = Parallel(r(b), r(c));
                if (s.mayRank(Parallel(pair, r(c)), pair)) {
                    s.solve(
                        c, n, [&](std::size_t d) { return Parallel(pair, r(d)); },
                        [&](std::size_t d) {
                            return make(K::Parallel, {b, c, d});
                        });
                }
                // a + (b ∥ c), any a.
                if (s.mayRank(r(0) + pair, INFINITY)) {
                    s.solve(
                        0, n, [&](std::size_t a) { return r(a) + pair; },
                        [&](std::size_t a) {
                            return make(K::SeriesWithParallel, {a, b, c});
                        });
                }
                // a ∥ (c + b), any a.
                const double string = r(b) + r(c);
                if (s.mayRank(0, string)) {
                    s.solve(
                        0, n, [&](std::size_t a) { return Parallel(r(a), string); },
                        [&](std::size_t a) {
                            return make(K::ParallelWithSeries, {a, c, b});
                        });
                }
            }
        }
    }
    return std::move(s).best();
}

} // namespace ostrevo::design

/*
 * Turns the texts typed for the statistics options into numbers, or into a refusal that names the
 * field, the reason and the limits. Each text goes through a helper that returns either a value or
 * a refusal, and a setting is stored only when its whole text was accepted. Faults that show only
 * once the full query is put together are translated into the same kind of refusal afterwards,
 * quoting the text the reader holds for the field.
 */
#include "design/statistics_reader.h"

#include "design/pair_design.h"
#include "series/engineering_number.h"

#include <charconv>
#include <cstdint>
#include <variant>

namespace ostrevo::design {

namespace {

using K = StatisticsRefusalKind;

// The last member, the wanted voltage, stays 0 here; only the refusal for a window that misses it
// fills it in.
StatisticsRefusal Refuse(StatisticsField field, K kind, std::string_view text, double low = 0,
                         double high = 0) {
    return {field, kind, std::string(text), low, high, 0};
}

std::optional<double> Number(std::string_view text) {
    const NumberText number = ParseEngineeringNumber(text);
    if (number.fault != NumberTextFault::None) {
        return std::nullopt;
    }
    return ToDouble(number.value);
}

using NumberRead = std::variant<double, StatisticsRefusal>;

// Both limits are included. whole is the text the refusal quotes, which may be longer than the
// part being parsed: for "binned:x" the number is "x" but the user sees all of it.
NumberRead Bounded(StatisticsField field, std::string_view text, double low, double high,
                   std::string_view whole) {
    const std::optional<double> value = Number(text);
    if (!value) {
        return Refuse(field, K::NotANumber, whole);
    }
    if (*value < low || *value > high) {
        return Refuse(field, K::OutsideLimits, whole, low, high);
    }
    return *value;
}

// "K" of "normal:K": above 0, up to MaxNormalK.
std::variant<double, StatisticsRefusal> NormalK(StatisticsField field, std::string_view text) {
    // A bare "normal" means K = 3.
    if (text == "normal") {
        return 3.0;
    }
    // Skips the seven characters of "normal:", so the caller must have checked that prefix.
    // "normal:2.5" gives 2.5.
    const std::optional<double> k = Number(text.substr(7));
    if (!k) {
        return Refuse(field, K::NotADistribution, text);
    }
    // Zero is refused although the refusal gives it as the low limit; MaxNormalK itself is
    // accepted.
    if (!(*k > 0) || *k > MaxNormalK) {
        return Refuse(field, K::OutsideLimits, text, 0, MaxNormalK);
    }
    return *k;
}

struct Range {
    double low = 0;
    double high = 0;
};

// Splits at the first "..", so "-40..85" gives -40 and 85. With single set, a lone number stands
// for a range whose two ends are equal. Equal ends pass here, and a caller that needs a real width
// has to test for it.
std::variant<Range, StatisticsRefusal> ReadRange(StatisticsField field, std::string_view text,
                                                 double low, double high, bool single) {
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos) {
        if (!single) {
            return Refuse(field, K::NotARange, text);
        }
        NumberRead one = Bounded(field, text, low, high, text);
        if (auto* refusal = std::get_if<StatisticsRefusal>(&one)) {
            return std::move(*refusal);
        }
        return Range{std::get<double>(one), std::get<double>(one)};
    }
    NumberRead a = Bounded(field, text.substr(0, dots), low, high, text);
    if (auto* refusal = std::get_if<StatisticsRefusal>(&a)) {
        return std::move(*refusal);
    }
    NumberRead b = Bounded(field, text.substr(dots + 2), low, high, text);
    if (auto* refusal = std::get_if<StatisticsRefusal>(&b)) {
        return std::move(*refusal);
    }
    if (std::get<double>(a) > std::get<double>(b)) {
        return Refuse(field, K::RangeReversed, text);
    }
    return Range{std::get<double>(a), std::get<double>(b)};
}

// Moves a successful value into target and returns nothing, or returns the refusal and leaves
// target as it was. That lets read() write straight into the options.
template <typename T>
std::optional<StatisticsRefusal> Store(std::variant<T, StatisticsRefusal>&& read, T& target) {
    if (auto* refusal = std::get_if<StatisticsRefusal>(&read)) {
        return std::move(*refusal);
    }
    target = std::get<T>(read);
    return std::nullopt;
}

// Takes either a percentage around a centre, "5 %", or two absolute ends, "3.2..3.4". The caller's
// window is assigned last, so a refused text leaves an earlier window in place.
std::optional<StatisticsRefusal> ReadWindow(std::string_view text,
                                            std::optional<OutputWindow>& window) {
    constexpr StatisticsField field = StatisticsField::Window;
    OutputWindow read;
    if (text.ends_with('%')) {
        std::string_view number = text.substr(0, text.size() - 1);
        while (number.ends_with(' ')) {
            number.remove_suffix(1);
        }
        NumberRead percent = Bounded(field, number, 0, 100, text);
        if (auto* refusal = std::get_if<StatisticsRefusal>(&percent)) {
            return std::move(*refusal);
        }
        read.relative = true;
        read.percent = std::get<double>(percent);
        // Bounded lets 0 and 100 through, but neither is usable here: 0 leaves no width and is
        // reported as an empty window, while 100 counts as outside the limits.
        if (!(read.percent > 0) || !(read.percent < 100)) {
            return Refuse(field, read.percent == 0 ? K::WindowEmpty : K::OutsideLimits, text, 0,
                          100);
        }
    } else {
        Range range;
        if (auto refusal = Store(ReadRange(field, text, -1e6, 1e6, false), range)) {
            return refusal;
        }
        if (!(range.low < range.high)) {
            return Refuse(field, K::WindowEmpty, text);
        }
        read.low = range.low;
        read.high = range.high;
    }
    window = read;
    return std::nullopt;
}

// Accepts plain decimal digits only. A sign, a blank or a suffix as in "10k" is refused, because
// the whole text must be consumed; overflow is refused with the same kind.
std::variant<std::uint64_t, StatisticsRefusal> Count(StatisticsField field, std::string_view text,
                                                     std::uint64_t low, std::uint64_t high) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high) {
        StatisticsRefusal refusal = Refuse(field, K::NotACount, text);
        // The bounds travel as integers, since a double cannot hold UINT64_MAX exactly.
        refusal.countLow = low;
        refusal.countHigh = high;
        return refusal;
    }
    return value;
}

} // namespace

std::pair<double, double> OutputWindow::around(double centre) const {
    if (!relative) {
        return {low, high};
    }
    const double a = centre * (1 - percent / 100);
    const double b = centre * (1 + percent / 100);
    // For a negative centre the factors swap the order: -5 with 10 % gives -4.5 and -5.5, returned
    // as -5.5 and -4.5.
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Handles one field per call. A refused text changes neither the option nor the record of an
// earlier accepted one.
std::optional<StatisticsRefusal> StatisticsReader::read(StatisticsField field,
                                                        std::string_view text) {
    StatisticsOptions& o = options_;
    std::optional<StatisticsRefusal> refusal;
    switch (field) {
    case StatisticsField::ResistorDistribution: {
        ResistorDistribution d;
        // Nothing to parse, so d keeps its initial values and replaces any distribution read
        // before.
        if (text == "uniform") {
        } else if (text == "normal" || text.starts_with("normal:")) {
            d.shape = ResistorShape::Normal;
            refusal = Store(NormalK(field, text), d.k);
        } else if (text.starts_with("binned:")) {
            // Whether the bin is wider than the tolerance band cannot be told from this text
            // alone; BoardQueryRefusal reports that once the query is known.
            d.shape = ResistorShape::Binned;
            refusal =
                Store(Bounded(field, text.substr(7), 0, MaxDriftPercent, text), d.binnedPercent);
        } else {
            refusal = Refuse(field, K::NotADistribution, text);
        }
        if (!refusal) {
            o.resistors = d;
        }
        break;
    }
    case StatisticsField::VrefDistribution: {
        VrefDistribution d;
        if (text == "normal" || text.starts_with("normal:")) {
            d.normal = true;
            refusal = Store(NormalK(field, text), d.k);
        } else if (text != "uniform") {
            refusal = Refuse(field, K::NotADistribution, text);
        }
        if (!refusal) {
            o.vref = d;
        }
        break;
    }
    case StatisticsField::Temperature: {
        Range range;
        // A single temperature is allowed: "25" sets both ends to 25.
        refusal = Store(ReadRange(field, text, MinTemperature, MaxTemperature, true), range);
        if (!refusal) {
            o.temperatureLow = range.low;
            o.temperatureHigh = range.high;
        }
        break;
    }
    case StatisticsField::Tcr:
        refusal = Store(Bounded(field, text, 0, MaxTempcoPpm, text), o.tcrPpm);
        break;
    case StatisticsField::VrefTc:
        refusal = Store(Bounded(field, text, 0, MaxTempcoPpm, text), o.vrefTcPpm);
        break;
    case StatisticsField::Drift:
        refusal = Store(Bounded(field, text, 0, MaxDriftPercent, text), o.driftPercent);
        break;
    case StatisticsField::Window:
        refusal = ReadWindow(text, window_);
        break;
    case StatisticsField::Samples:
        refusal = Store(Count(field, text, 1, MaxSamples), o.samples);
        break;
    case StatisticsField::Seed:
        refusal = Store(Count(field, text, 0, UINT64_MAX), o.seed);
        break;
    }
    if (!refusal) {
        // The field's enum value is the index into both arrays.
        read_[static_cast<std::size_t>(field)] = true;
        texts_[static_cast<std::size_t>(field)] = std::string(text);
    }
    return refusal;
}

// For BinnedWiderThanBand the two numbers are the bin and the band, not limits; for
// WindowMissesWanted they are the window's ends, followed by the wanted voltage.
std::optional<StatisticsRefusal> BoardQueryRefusal(const BoardQuery& query, BoardQueryFault fault,
                                                   const StatisticsReader& reader) {
    switch (fault) {
    case BoardQueryFault::BinnedWiderThanBand:
        return StatisticsRefusal{StatisticsField::ResistorDistribution,
                                 K::BinnedWiderThanBand,
                                 reader.text(StatisticsField::ResistorDistribution),
                                 query.options.resistors.binnedPercent,
                                 ToDouble(query.regulator.tolerancePercent),
                                 0};
    case BoardQueryFault::WindowEmpty:
        return StatisticsRefusal{
            StatisticsField::Window, K::WindowEmpty, reader.text(StatisticsField::Window), 0, 0, 0};
    case BoardQueryFault::WindowMissesWanted:
        return StatisticsRefusal{
            StatisticsField::Window, K::WindowMissesWanted, reader.text(StatisticsField::Window),
            query.windowLow,         query.windowHigh,      query.wanted.value_or(0)};
    // These faults belong to no single statistics field, so the caller gets nothing back and has
    // to report them otherwise.
    case BoardQueryFault::None:
    case BoardQueryFault::QueryRefused:
    case BoardQueryFault::R2NotPositive:
        break;
    }
    return std::nullopt;
}

// Checks a board's regulator figures and its R1 with the pair search's own check, by wrapping them
// in a throwaway query.
std::optional<Refusal> BoardRegulatorRefusal(const BoardQuery& query) {
    PairDesignQuery q;
    q.search = query.regulator;
    q.search.r1 = query.r1;
    // The check asks about a wanted voltage too: one it takes, as
    // CheckBoardQuery gives it.
    q.search.vout = {q.search.vref.significand * 11, q.search.vref.exponent - 1};
    // Cleared so that a minimum current in the copied query has no say in this check.
    q.search.minCurrent.reset();
    q.search.count = 1;
    return CheckPairs(q);
}

} // namespace ostrevo::design

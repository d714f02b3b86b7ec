/*
 * Writes one board query and its statistics as csv or json for other programs to read. Both
 * writers take the leading figures from Figures, so the two forms share keys, order and number
 * format and differ only in the word for an absent value. The shares follow separately: csv gives
 * each term a fixed column through ShareOf, json lists just the shares present, in the order they
 * are held.
 */
#include "present/statistics_plain.h"

#include "present/quantity_format.h"

#include <utility>
#include <vector>

namespace ostrevo::design {

namespace {

std::string Plain(const std::optional<double>& value, std::string_view none) {
    return value ? FormatPlain(*value) : std::string(none);
}

// The figures in order, each with its key; `none` for a figure without a value.
std::vector<std::pair<std::string_view, std::string>>
Figures(const BoardQuery& q, const BoardStatistics& s, std::string_view none) {
    // This order is the column order in csv and the key order in json, so moving an entry moves it
    // in both.
    return {
        {"r1", FormatPlain(q.r1)},
        {"r2", FormatPlain(q.r2)},
        {"window_low", FormatPlain(q.windowLow)},
        {"window_high", FormatPlain(q.windowHigh)},
        {"samples", std::to_string(s.samples)},
        {"seed", std::to_string(s.seed)},
        {"nominal", FormatPlain(s.nominal)},
        {"nominal_error", Plain(s.nominalError, none)},
        {"worst_low", FormatPlain(s.worstLow)},
        {"worst_high", FormatPlain(s.worstHigh)},
        {"rss_centre", FormatPlain(s.rssCentre)},
        {"rss_sigma", FormatPlain(s.rssSigma)},
        {"mean", FormatPlain(s.mean)},
        {"sigma", FormatPlain(s.sigma)},
        {"quantile_0_135", Plain(s.quantileLow, none)},
        {"quantile_99_865", Plain(s.quantileHigh, none)},
        {"yield", FormatPlain(s.yield)},
        {"yield_low", FormatPlain(s.yieldLow)},
        {"yield_high", FormatPlain(s.yieldHigh)},
        {"ppm_out", FormatPlain(s.ppmOut)},
        {"cpk", Plain(s.cpk, none)},
    };
}

double ShareOf(const BoardStatistics& s, VarianceTerm term) {
    for (const TermShare& share : s.shares) {
        if (share.term == term) {
            return share.share;
        }
    }
    // A term without a share counts as 0, so that the csv line keeps a column for it.
    return 0;
}

} // namespace

std::string_view TermKey(VarianceTerm term) {
    switch (term) {
    case VarianceTerm::R1:
        return "r1";
    case VarianceTerm::R2:
        return "r2";
    case VarianceTerm::Vref:
        return "vref";
    case VarianceTerm::PinCurrent:
        return "pin_current";
    case VarianceTerm::Temperature:
        return "temperature";
    case VarianceTerm::Drift:
        return "drift";
    }
    return {};
}

std::string StatisticsCsv(const BoardQuery& query, const BoardStatistics& s) {
    std::string heading;
    std::string line;
    for (const auto& [key, value] : Figures(query, s, "")) {
        heading += (heading.empty() ? "" : ",") + std::string(key);
        // An empty line means no figure yet. This holds because the first figure, r1, is never
        // blank; were an optional one first and absent, its comma would be lost.
        line += (line.empty() ? "" : ",") + value;
    }
    // Relies on the terms having the values 0 to VarianceTermCount - 1 without a gap.
    for (int i = 0; i < VarianceTermCount; ++i) {
        const auto term = static_cast<VarianceTerm>(i);
        heading += ",share_" + std::string(TermKey(term));
        line += "," + FormatPlain(ShareOf(s, term));
    }
    return heading + '\n' + line + '\n';
}

std::string StatisticsJson(const BoardQuery& query, const BoardStatistics& s) {
    std::string json = "{";
    bool first = true;
    // Values go in without quotes, so null here is the json null and the rest are numbers.
    for (const auto& [key, value] : Figures(query, s, "null")) {
        json += (first ? "\"" : ", \"") + std::string(key) + "\": " + value;
        first = false;
    }
    json += ",\n \"shares\": [";
    for (std::size_t i = 0; i < s.shares.size(); ++i) {
        const TermShare& share = s.shares[i];
        json += (i == 0 ? "" : ", ");
        json += "{\"term\": \"" + std::string(TermKey(share.term)) +
                "\", \"share\": " + FormatPlain(share.share) +
                ", \"variance\": " + FormatPlain(share.variance) + "}";
    }
    json += "]}\n";
    return json;
}

} // namespace ostrevo::design

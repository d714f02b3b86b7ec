/*
 * Formats the board statistics as text: two heading lines, the label and value rows, and the short
 * cells used on their own. StatisticsHeadings describes what was drawn, from the query's options
 * and the regulator's worst-case ranges, while StatisticsRows reports what came out, from the
 * BoardStatistics alone. The rows are built from the same small formatters that are exported
 * singly, so a yield, a Cpk or a share reads alike wherever it appears. No state is held; language
 * and separator travel through the calls.
 */
#include "present/statistics_table.h"

#include "present/quantity_format.h"
#include "present/statistics_sentences.h"

namespace ostrevo::design {

namespace {

// Gives the shape in the form the field takes when typed, such as "normal:3". The number comes
// straight from FormatPlain, without the separator that PlainNumber would put in, so it does not
// follow the reader's choice of decimal sign.
std::string Distribution(const ResistorDistribution& d) {
    switch (d.shape) {
    case ResistorShape::Uniform:
        break;
    case ResistorShape::Normal:
        return "normal:" + FormatPlain(d.k);
    case ResistorShape::Binned:
        return "binned:" + FormatPlain(d.binnedPercent);
    }
    return "uniform";
}

std::string Distribution(const VrefDistribution& d) {
    return d.normal ? "normal:" + FormatPlain(d.k) : "uniform";
}

} // namespace

// R1, R2 and Vref are symbols and stay the same in every language; the other terms are words and
// are looked up.
std::string TermName(VarianceTerm term, TLanguage language) {
    switch (term) {
    case VarianceTerm::R1:
        return "R1";
    case VarianceTerm::R2:
        return "R2";
    case VarianceTerm::Vref:
        return "Vref";
    case VarianceTerm::PinCurrent:
        return std::string(Text(tkYieldPinTerm, language));
    case VarianceTerm::Temperature:
        return std::string(Text(tkYieldTemperatureTerm, language));
    case VarianceTerm::Drift:
        return std::string(Text(tkYieldDriftTerm, language));
    }
    return {};
}

std::vector<std::string> StatisticsHeadings(const BoardQuery& query, const BoardStatistics& s,
                                            std::string_view regulatorName, TLanguage language,
                                            char separator) {
    const auto volts = [&](double v) {
        return FormatDecimals(v, 4, separator) + " " +
               std::string(UnitSymbol(Unit::Volt, language));
    };
    // Prints both ends even when they are equal, unlike the temperature below, which collapses to
    // one figure.
    const auto range = [&](DecimalRange r, Unit unit) {
        return FormatEngineering(r.low, unit, language, separator) + " .. " +
               FormatEngineering(r.high, unit, language, separator);
    };
    const StatisticsOptions& o = query.options;
    std::string pair =
        ExpandText(Text(tkYieldHeading, language),
                   {{"r1", FormatEngineering(query.r1, Unit::Ohm, language, separator)},
                    {"r2", FormatEngineering(query.r2, Unit::Ohm, language, separator)},
                    {"low", volts(query.windowLow)},
                    {"high", volts(query.windowHigh)},
                    {"samples", std::to_string(s.samples)},
                    {"seed", std::to_string(s.seed)}});
    // Added after the template is expanded, so a brace or placeholder in the regulator's name is
    // never taken for one of the template's. An empty name leaves no stray "; " in front.
    if (!regulatorName.empty()) {
        pair.insert(0, std::string(regulatorName) + "; ");
    }
    std::string temperature = PlainNumber(o.temperatureLow, separator);
    // A draw at one fixed temperature has equal ends and reads "25"; different ends read "-40 ..
    // 85".
    if (o.temperatureHigh != o.temperatureLow) {
        temperature += " .. " + PlainNumber(o.temperatureHigh, separator);
    }
    const std::string spread =
        ExpandText(Text(tkYieldSpreadHeading, language),
                   {{"rdist", Distribution(o.resistors)},
                    {"tolerance", FormatExact(query.regulator.tolerancePercent, separator)},
                    {"drift", PlainNumber(o.driftPercent, separator)},
                    {"vdist", Distribution(o.vref)},
                    {"vref", range(WorstCaseVref(query.regulator), Unit::Volt)},
                    {"iadj", range(WorstCaseIadj(query.regulator), Unit::Ampere)},
                    {"temperature", temperature},
                    {"tcr", PlainNumber(o.tcrPpm, separator)},
                    {"vtc", PlainNumber(o.vrefTcPpm, separator)}});
    // The order is part of the result: the pair and its window first, then the spreads.
    return {pair, spread};
}

// Builds the rows strictly in display order, so moving a push moves a line for the reader. Rows
// whose figure is optional are left out when it is absent, which means the number of rows varies
// and a caller cannot find a figure by a fixed index.
std::vector<std::pair<std::string, std::string>>
StatisticsRows(const BoardStatistics& s, TLanguage language, char separator) {
    const std::string unit = " " + std::string(UnitSymbol(Unit::Volt, language));
    const auto volts = [&](double v) {
        return FormatDecimals(v, 4, separator) + unit;
    };
    const auto span = [&](double a, double b) {
        return VoltSpan(a, b, language, separator);
    };
    const auto label = [&](TTextKey key) {
        return std::string(Text(key, language));
    };
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back(label(tkYieldNominalRow), volts(s.nominal));
    if (s.nominalError) {
        rows.emplace_back(label(tkYieldNominalErrorRow),
                          FormatSi(*s.nominalError, Unit::Volt, 3, language, separator, true));
    }
    rows.emplace_back(label(tkYieldWorstRow), span(s.worstLow, s.worstHigh));
    // The span is three sigma to each side of the root-sum-squares centre, not of the nominal: a
    // centre of 5 V with a sigma of 0.1 V gives "4.7000 .. 5.3000 V", followed by the sigma
    // itself.
    rows.emplace_back(label(tkYieldRssRow),
                      span(s.rssCentre - 3 * s.rssSigma, s.rssCentre + 3 * s.rssSigma) + " (σ " +
                          FormatSi(s.rssSigma, Unit::Volt, 2, language, separator) + ")");
    rows.emplace_back(label(tkYieldMeanRow), volts(s.mean));
    rows.emplace_back(label(tkYieldSigmaRow),
                      FormatSi(s.sigma, Unit::Volt, 2, language, separator));
    // The quantiles appear as a pair or not at all, so a reader never gets one end alone.
    if (s.quantileLow && s.quantileHigh) {
        rows.emplace_back(label(tkYieldQuantileLowRow), volts(*s.quantileLow));
        rows.emplace_back(label(tkYieldQuantileHighRow), volts(*s.quantileHigh));
    }
    rows.emplace_back(label(tkYieldRow), YieldText(s, separator));
    rows.emplace_back(label(tkYieldPpmRow), PpmText(s, separator));
    rows.emplace_back("Cpk", CpkCell(s, separator));
    // The empty value marks this as a heading; the shares below it are indented by two spaces and
    // keep the order they have in s.shares.
    rows.emplace_back(label(tkYieldSharesHeading), "");
    for (const TermShare& share : s.shares) {
        rows.emplace_back("  " + TermName(share.term, language), ShareText(share, separator));
    }
    return rows;
}

std::string VoltSpan(double low, double high, TLanguage language, char separator) {
    return FormatDecimals(low, 4, separator) + " .. " + FormatDecimals(high, 4, separator) + " " +
           std::string(UnitSymbol(Unit::Volt, language));
}

// The yield and its interval are held as fractions and scaled here: 0.9919 with bounds 0.99172 and
// 0.99207 gives "99.190 % (95 %: 99.172 .. 99.207 %)".
std::string YieldText(const BoardStatistics& s, char separator) {
    return FormatDecimals(s.yield * 100, 3, separator) +
           " % (95 %: " + FormatDecimals(s.yieldLow * 100, 3, separator) + " .. " +
           FormatDecimals(s.yieldHigh * 100, 3, separator) + " %)";
}

std::string ShareText(const TermShare& share, char separator) {
    return FormatDecimals(share.share * 100, 1, separator) + " %";
}

std::string PpmText(const BoardStatistics& s, char separator) {
    return FormatDecimals(s.ppmOut, 0, separator) + " ppm";
}

// The same figure and decimals as YieldText, but with no percent sign or interval, for a column of
// bare numbers.
std::string YieldCell(const BoardStatistics& s, char separator) {
    return FormatDecimals(s.yield * 100, 3, separator);
}

std::string CpkCell(const BoardStatistics& s, char separator) {
    return s.cpk ? FormatDecimals(*s.cpk, 3, separator) : "—";
}

} // namespace ostrevo::design

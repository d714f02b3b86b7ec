#include "cli/pair_command.h"

#include "cli/engineering_format.h"
#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/usage.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

namespace ostrevo::cli {

namespace {

constexpr std::string_view OhmSymbol = "\xCE\xA9";

std::string Limit(const QuantityLimits& limits, std::string_view unit, char sep) {
    return FormatEngineering(limits.step, unit, sep) + " to " +
           FormatEngineering(limits.max, unit, sep) + " in steps of " +
           FormatEngineering(limits.step, unit, sep);
}

std::string MinCurrentMessage(const PairRequest& r) {
    const PairQuery& q = r.query;
    const char sep = r.decimalSeparator;
    const std::string corner = " at the worst corner (Vref " +
                               FormatEngineering(WorstCaseVref(q).low, "V", sep) + ", R1 +" +
                               FormatExact(q.tolerancePercent, sep) + " %)";
    const std::string what =
        q.r1 ? "R1 = " + FormatEngineering(*q.r1, OhmSymbol, sep) + " carries only " +
                   FormatSi(WorstCaseCurrent(q, *q.r1), "A", 2, sep) + corner
             : "no " + std::string(SeriesName(q.series)) + " R1 from " +
                   FormatEngineering(q.r1Low, OhmSymbol, sep) + " to " +
                   FormatEngineering(q.r1High, OhmSymbol, sep) + " carries it" + corner;
    const std::optional<DecimalValue> largest = LargestR1ForMinCurrent(q);
    return "--min-current " + FormatEngineering(*q.minCurrent, "A", sep) + ": " + what +
           (largest
                ? "; the largest R1 that would do is " + FormatEngineering(*largest, OhmSymbol, sep)
                : "; no R1 from " + FormatEngineering(ResistanceLimits.step, OhmSymbol, sep) +
                      " to " + FormatEngineering(ResistanceLimits.max, OhmSymbol, sep) +
                      " would do");
}

std::string FaultMessage(PairQueryFault fault, const PairRequest& r) {
    const char sep = r.decimalSeparator;
    const PairQuery& q = r.query;
    using enum PairQueryFault;
    switch (fault) {
    case None:
        break;
    case VoutNotPositive:
        return "VOUT must be above zero";
    case VoutBeyondLimits:
        return "VOUT must be from " + Limit(VoltageLimits, "V", sep);
    case VoutNotAboveVref:
        return "VOUT (" + FormatEngineering(q.vout, "V", sep) + ") must be above Vref (" +
               FormatEngineering(q.vref, "V", sep) + "), the lowest output any R2 gives";
    case VrefNotPositive:
        return "--vref must be above zero";
    case VrefBeyondLimits:
        return "--vref must be from " + Limit(VoltageLimits, "V", sep);
    case IadjNegative:
        return "--iadj must be zero or positive";
    case IadjBeyondLimits:
        return "--iadj must be from 0 to " + FormatEngineering(CurrentLimits.max, "A", sep) +
               " in steps of " + FormatEngineering(CurrentLimits.step, "A", sep);
    case ToleranceOutOfRange:
        return "--tolerance: " + FormatExact(q.tolerancePercent, sep) +
               " is outside 0 to 20 % in steps of " + FormatExact(ToleranceLimits.step, sep) + " %";
    case VrefRangeNotPositive:
        return "--vref-range must be above zero";
    case VrefRangeBeyondLimits:
        return "--vref-range must lie within " + Limit(VoltageLimits, "V", sep);
    case VrefRangeReversed:
        return "--vref-range: MIN is above MAX";
    case IadjRangeNegative:
        return "--iadj-range must be zero or positive";
    case IadjRangeBeyondLimits:
        return "--iadj-range must lie within 0 to " +
               FormatEngineering(CurrentLimits.max, "A", sep);
    case IadjRangeReversed:
        return "--iadj-range: MIN is above MAX";
    case MinCurrentNotPositive:
        return "--min-current must be above zero";
    case MinCurrentBeyondLimits:
        return "--min-current must be from " + Limit(CurrentLimits, "A", sep);
    case R1NotPositive:
        return "--r1 must be above zero";
    case R1BeyondLimits:
        return "--r1 must be from " + Limit(ResistanceLimits, OhmSymbol, sep);
    case R1RangeNotPositive:
        return "--r1-range must be above zero";
    case R1RangeBeyondLimits:
        return "--r1-range must lie within " + FormatEngineering(MinR1RangeLow, OhmSymbol, sep) +
               " to " + FormatEngineering(ResistanceLimits.max, OhmSymbol, sep);
    case EmptyR1Range:
        return "--r1-range: no " + std::string(SeriesName(q.series)) + " value from " +
               FormatEngineering(q.r1Low, OhmSymbol, sep) + " to " +
               FormatEngineering(q.r1High, OhmSymbol, sep);
    case MinCurrentUnmet:
        return MinCurrentMessage(r);
    case CountOutOfRange:
        return "--count must be from 1 to " + std::to_string(MaxPairCount);
    }
    return "the request cannot be answered";
}

bool AllFinite(const std::vector<PairResult>& rows) {
    for (const PairResult& row : rows) {
        for (const double v :
             {row.vout, row.errorV, row.errorPct, row.iR1, row.voutMin, row.voutMax}) {
            if (!std::isfinite(v)) {
                return false;
            }
        }
    }
    return true;
}

int Refuse(std::ostream& err, const std::string& message) {
    err << ProgramName << ": " << message << '\n';
    return ExitError;
}

} // namespace

int RunPair(const PairRequest& request, std::ostream& out, std::ostream& err) {
    if (const PairQueryFault fault = CheckPairQuery(request.query); fault != PairQueryFault::None) {
        return Refuse(err, FaultMessage(fault, request));
    }
    for (const std::string& warning : request.warnings) {
        err << ProgramName << ": warning: " << warning << '\n';
    }
    const std::vector<PairResult> rows = FindPairs(request.query);
    // Within the limits every figure is finite; this guards the output.
    if (!AllFinite(rows)) {
        return Refuse(err, "the values are too large to compute with");
    }
    WritePairs(out, request, rows);
    return ExitOk;
}

int RunNearest(const NearestRequest& request, std::ostream& out, std::ostream&) {
    WriteNeighbours(out, request, FindSeriesNeighbours(request.series, request.value));
    return ExitOk;
}

} // namespace ostrevo::cli

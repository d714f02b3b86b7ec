#include "pair_command.h"

#include "engineering_format.h"
#include "exit_codes.h"
#include "pair_output.h"
#include "usage.h"

#include <cmath>
#include <ostream>
#include <string>

namespace ostrevo::cli {

namespace {

std::string FaultMessage(PairQueryFault fault, const PairRequest& r) {
    const char sep = r.decimalSeparator;
    switch (fault) {
    case PairQueryFault::none:
        break;
    case PairQueryFault::voutNotPositive:
        return "VOUT must be above zero";
    case PairQueryFault::voutNotAboveVref:
        return "VOUT (" + FormatEngineering(r.vout, "V", sep) + ") must be above Vref (" +
               FormatEngineering(r.vref, "V", sep) + "), the lowest output any R2 gives";
    case PairQueryFault::vrefNotPositive:
        return "--vref must be above zero";
    case PairQueryFault::iadjNegative:
        return "--iadj must be zero or positive";
    case PairQueryFault::toleranceOutOfRange:
        return "--tolerance: " + FormatExact(r.tolerance, sep) + " is outside 0 to 20 %";
    case PairQueryFault::r1NotPositive:
        return "--r1 must be above zero";
    case PairQueryFault::r1RangeNotPositive:
        return "--r1-range must be above zero";
    case PairQueryFault::emptyR1Range:
        return "--r1-range: no " + std::string(SeriesName(r.query.series)) + " value from " +
               FormatEngineering(r.query.r1Low, "\xCE\xA9", sep) + " to " +
               FormatEngineering(r.query.r1High, "\xCE\xA9", sep);
    case PairQueryFault::countOutOfRange:
        return "--count must be from 1 to " + std::to_string(kMaxPairCount);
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
    if (const PairQueryFault fault = CheckPairQuery(request.query); fault != PairQueryFault::none) {
        return Refuse(err, FaultMessage(fault, request));
    }
    const std::vector<PairResult> rows = FindPairs(request.query);
    // Extreme but valid inputs (a 1e300 V reference) can leave the doubles.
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

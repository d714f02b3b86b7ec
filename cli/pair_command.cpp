#include "cli/pair_command.h"

#include "cli/check_command.h"
#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/usage.h"
#include "design/pair_design.h"
#include "present/sentences.h"
#include "present/verdict_table.h"

#include <ostream>
#include <string>

namespace ostrevo::cli {

namespace {

int Refuse(std::ostream& err, const design::Refusal& refusal, TLanguage language, char separator) {
    err << ProgramName << ": "
        << design::RefusalText(refusal, FieldName(refusal.field), language, separator) << '\n';
    return ExitError;
}

} // namespace

int RunPair(const PairRequest& request, std::ostream& out, std::ostream& err) {
    const TLanguage language = request.language;
    const char separator = request.decimalSeparator;
    // A refused query says only why; an answered one first warns.
    if (const auto refusal = design::CheckPairs(request.query)) {
        return Refuse(err, *refusal, language, separator);
    }
    for (const design::Warning& warning : request.warnings) {
        err << ProgramName << ": " << Text(tkWarningLabel, language) << ": "
            << design::WarningText(warning, FieldName(warning.field), language, separator) << '\n';
    }
    if (!request.point) {
        const auto outcome = design::DesignPairs(request.query);
        if (const auto* refusal = std::get_if<design::Refusal>(&outcome)) {
            return Refuse(err, *refusal, language, separator);
        }
        WritePairs(out, request, std::get<design::PairDesign>(outcome));
        return ExitOk;
    }
    if (const std::optional<std::string> refusal =
            design::OperatingPointRefusal(*request.point, language)) {
        err << ProgramName << ": " << *refusal << '\n';
        return ExitError;
    }
    // The closest pairs that pass, from as many as the search gives.
    design::PairDesignQuery wide = request.query;
    wide.search.count = MaxPairCount;
    const auto outcome = design::DesignPairs(wide);
    if (const auto* refusal = std::get_if<design::Refusal>(&outcome)) {
        return Refuse(err, *refusal, language, separator);
    }
    design::PairDesign found = std::get<design::PairDesign>(outcome);
    const design::PassingPairs passing =
        design::KeepPassingPairs(found.rows, *request.point, request.query.search.count);
    if (passing.dropped > 0) {
        std::string reasons;
        const auto reason = [&](std::size_t count, TTextKey check) {
            if (count > 0) {
                reasons += reasons.empty() ? "" : ", ";
                reasons +=
                    ExpandText(Text(tkDroppedReason, language), {{"check", Text(check, language)},
                                                                 {"count", std::to_string(count)}});
            }
        };
        reason(passing.droppedThermal, tkJunctionRow);
        reason(passing.droppedHeadroom, tkHeadroomRow);
        reason(passing.droppedMinimumLoad, tkMinimumLoadRow);
        reason(passing.droppedResistorPower, tkResistorPowerReason);
        err << ProgramName << ": "
            << ExpandText(Text(tkDroppedPairsNote, language),
                          {{"count", std::to_string(passing.dropped)}, {"reasons", reasons}})
            << '\n';
    }
    found.rows = passing.rows;
    WritePairs(out, request, found, &passing.points);
    return ExitOk;
}

int RunNearest(const NearestRequest& request, std::ostream& out, std::ostream& err) {
    const auto outcome = design::DesignNearest(request.query);
    if (const auto* refusal = std::get_if<design::Refusal>(&outcome)) {
        return Refuse(err, *refusal, request.language, request.decimalSeparator);
    }
    WriteNeighbours(out, request, std::get<design::NearestDesign>(outcome));
    return ExitOk;
}

} // namespace ostrevo::cli

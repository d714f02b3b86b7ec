/*
 * Runs the pair search and the nearest-value search, from a parsed request to written rows and an
 * exit status. RunPair works on a copy of the request: it loads the stock and preferred values,
 * checks the query and the window, prints the warnings, searches, drops pairs that fail the
 * operating point if there is one, and adds statistics if there is a window. Every refusal comes
 * before the first write to out, so a refused run leaves out untouched. Rows, points and
 * statistics are parallel vectors matched by index, so dropping or reordering one means doing the
 * same to the others.
 */
#include "cli/pair_command.h"

#include "cli/check_command.h"
#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/stock_file.h"
#include "cli/usage.h"
#include "cli/yield_command.h"
#include "design/pair_design.h"
#include "present/sentences.h"
#include "present/statistics_sentences.h"
#include "present/verdict_table.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace ostrevo::cli {

namespace {

// Returns the exit status as well as writing the line, so a caller can end with `return
// Refuse(...)`.
int Refuse(std::ostream& err, const design::Refusal& refusal, TLanguage language, char separator) {
    err << ProgramName << ": "
        << design::RefusalText(refusal, FieldName(refusal.field), language, separator) << '\n';
    return ExitError;
}

// The board query of a row: the pair's regulator and its window around the
// wanted voltage.
design::BoardQuery BoardOf(const PairRequest& request, DecimalValue r1, DecimalValue r2,
                           const Leg& r1Leg = {}, const Leg& r2Leg = {}) {
    // Dereferences request.window without a test, so call it only for a request that has one.
    design::BoardQuery board;
    board.regulator = request.query.search;
    board.r1 = r1;
    board.r2 = r2;
    board.r1Leg = r1Leg;
    board.r2Leg = r2Leg;
    board.options = request.statistics.options();
    // has() tells a sample count that was given from one left out: a given count stands, and only
    // an absent one takes the default.
    if (!request.statistics.has(design::StatisticsField::Samples)) {
        board.options.samples = PairDefaultSamples;
    }
    board.wanted = ToDouble(request.query.search.vout);
    // Needs board.wanted from the line above; the pair that around() returns is unpacked into the
    // two window bounds.
    std::tie(board.windowLow, board.windowHigh) = request.window->around(*board.wanted);
    board.quantiles = false;
    return board;
}

// Each row's statistics; with --rank yield the rows (and their points)
// reordered by yield, the highest first, equal yields in the search's
// order, and cut to the count asked for.
std::vector<design::BoardStatistics> RowStatistics(const PairRequest& request,
                                                   design::PairDesign& found,
                                                   std::vector<design::OperatingPoint>* points) {
    // Costs one computation per row and keeps the row order, so statistics[i] belongs to
    // found.rows[i].
    std::vector<design::BoardStatistics> statistics;
    for (const design::PairRow& row : found.rows) {
        statistics.push_back(
            design::ComputeBoardStatistics(BoardOf(request, row.r1, row.r2, row.r1Leg, row.r2Leg)));
    }
    if (!request.rankByYield) {
        return statistics;
    }
    // Row numbers are sorted instead of the rows, so that one order can be applied to rows,
    // statistics and points alike. With 90, 95 and 90 boards in the window the order becomes 1, 0,
    // 2, and a count of 2 keeps rows 1 and 0.
    std::vector<std::size_t> order(found.rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The board counts can stand in for the yields because the rows share one set of options,
    // sample count included. A plain std::sort could swap rows with equal counts.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return statistics[a].boardsInWindow > statistics[b].boardsInWindow;
    });
    // Without the min, a count above the number of rows would make resize append zeros and list
    // row 0 again.
    order.resize(std::min(order.size(), request.query.search.count));
    // Copied whole because the writers also read the design's other fields, such as parts and
    // preferring; just the rows are rebuilt.
    design::PairDesign ranked = found;
    ranked.rows.clear();
    std::vector<design::BoardStatistics> rankedStatistics;
    std::vector<design::OperatingPoint> rankedPoints;
    for (const std::size_t i : order) {
        ranked.rows.push_back(found.rows[i]);
        rankedStatistics.push_back(statistics[i]);
        if (points) {
            rankedPoints.push_back((*points)[i]);
        }
    }
    // Both parameters are in-out: the caller's rows and points now match the returned statistics
    // index by index.
    found = std::move(ranked);
    if (points) {
        *points = std::move(rankedPoints);
    }
    return rankedStatistics;
}

} // namespace

int RunPair(const PairRequest& given, std::ostream& out, std::ostream& err) {
    const TLanguage language = given.language;
    const char separator = given.decimalSeparator;
    PairRequest stocked = given;
    // A parts bin's values, its notes said; none when the file is refused.
    const auto load = [&](const std::string& path) -> std::optional<std::vector<DecimalValue>> {
        // The notes are printed before the refusal is tested, so a refused file still gets its
        // notes shown.
        StockFile bin = LoadStockFile(path, language, separator);
        for (const std::string& note : bin.notes) {
            err << ProgramName << ": " << note << '\n';
        }
        if (bin.refusal) {
            err << ProgramName << ": " << *bin.refusal << '\n';
            return std::nullopt;
        }
        // The explicit move is needed: a member of a local object is not moved by a plain return,
        // and the list would be copied.
        return std::move(bin.values);
    };
    if (given.stockFile) {
        auto stock = load(*given.stockFile);
        if (!stock) {
            return ExitError;
        }
        // The operating point carries a regulator of its own, which needs the same stock as the
        // search. It is copied here first, since the move below leaves `stock` emptied.
        if (stocked.point) {
            stocked.point->regulator.stock = stock;
        }
        stocked.query.search.stock = std::move(stock);
    }
    if (given.preferFile) {
        auto prefer = load(*given.preferFile);
        if (!prefer) {
            return ExitError;
        }
        // Same order as for the stock: copy to the point, then move into the query.
        if (stocked.point) {
            stocked.point->regulator.prefer = prefer;
        }
        stocked.query.search.prefer = std::move(prefer);
    }
    // From here on read `request`, not `given`, which lacks the values loaded from the files.
    const PairRequest& request = stocked;
    // A refused query says only why; an answered one first warns.
    if (const auto refusal = design::CheckPairs(request.query)) {
        return Refuse(err, *refusal, language, separator);
    }
    if (request.window) {
        // The window must hold the wanted voltage: checked on a probe pair.
        const design::BoardQuery probe = BoardOf(request, {1, 0}, {1, 0});
        // RowStatistics computes without a check of its own, so this one has to come before the
        // search.
        const design::BoardQueryFault fault = design::CheckBoardQuery(probe);
        if (const auto r = design::BoardQueryRefusal(probe, fault, request.statistics)) {
            err << ProgramName << ": "
                << design::StatisticsRefusalText(*r, StatisticsFieldName(r->field), language,
                                                 separator)
                << '\n';
            return ExitError;
        }
    }
    for (const design::Warning& warning : request.warnings) {
        err << ProgramName << ": " << Text(tkWarningLabel, language) << ": "
            << design::WarningText(warning, FieldName(warning.field), language, separator) << '\n';
    }
    if (!request.point) {
        design::PairDesignQuery query = request.query;
        if (request.rankByYield) {
            // The best yield may sit far down the search's order, so at least RankCandidates pairs
            // are fetched. The larger count goes into the local query alone; RowStatistics cuts
            // back to the count in `request`.
            query.search.count = std::max(query.search.count, RankCandidates);
        }
        const auto outcome = design::DesignPairs(query);
        if (const auto* refusal = std::get_if<design::Refusal>(&outcome)) {
            return Refuse(err, *refusal, language, separator);
        }
        design::PairDesign found = std::get<design::PairDesign>(outcome);
        if (request.window) {
            // Must run before WritePairs, since it may reorder and shorten `found`.
            const auto statistics = RowStatistics(request, found, nullptr);
            WritePairs(out, request, found, nullptr, &statistics);
        } else {
            WritePairs(out, request, found);
        }
        return ExitOk;
    }
    if (const std::optional<std::string> refusal =
            design::OperatingPointRefusal(*request.point, language)) {
        err << ProgramName << ": " << *refusal << '\n';
        return ExitError;
    }
    // The closest pairs that pass, from as many as the search gives.
    design::PairDesignQuery wide = request.query;
    // Pairs that fail the operating point drop out later, so searching for just the count asked
    // for could leave too few.
    wide.search.count = MaxPairCount;
    const auto outcome = design::DesignPairs(wide);
    if (const auto* refusal = std::get_if<design::Refusal>(&outcome)) {
        return Refuse(err, *refusal, language, separator);
    }
    design::PairDesign found = std::get<design::PairDesign>(outcome);
    // Stops at the count asked for, or, when ranking, at no fewer than RankCandidates, so that
    // RowStatistics has a choice before it cuts.
    design::PassingPairs passing = design::KeepPassingPairs(
        found.rows, *request.point,
        request.rankByYield ? std::max(request.query.search.count, RankCandidates)
                            : request.query.search.count);
    if (passing.dropped > 0) {
        std::string reasons;
        // Adds one reason to the list, with a comma before all but the first; a check that dropped
        // nothing is left out.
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
    // Has to happen before the statistics and the output, because passing.points matches
    // passing.rows and not the wider search result.
    found.rows = passing.rows;
    if (request.window) {
        const auto statistics = RowStatistics(request, found, &passing.points);
        WritePairs(out, request, found, &passing.points, &statistics);
        return ExitOk;
    }
    WritePairs(out, request, found, &passing.points);
    return ExitOk;
}

int RunNearest(const NearestRequest& request, std::ostream& out, std::ostream& err) {
    NearestRequest stocked = request;
    if (request.stockFile) {
        // The values left out are said before the answer or the refusal;
        // a file with none to search with is refused before any search.
        StockFile stock =
            LoadStockFile(*request.stockFile, request.language, request.decimalSeparator);
        for (const std::string& note : stock.notes) {
            err << ProgramName << ": " << note << '\n';
        }
        if (stock.refusal) {
            err << ProgramName << ": " << *stock.refusal << '\n';
            return ExitError;
        }
        stocked.query.stock = std::move(stock.values);
    }
    const auto outcome = design::DesignNearest(stocked.query);
    if (const auto* refusal = std::get_if<design::Refusal>(&outcome)) {
        return Refuse(err, *refusal, request.language, request.decimalSeparator);
    }
    // Takes `stocked`, not `request`: the heading of a stock search prints the size of
    // query.stock, which is filled only in the copy.
    WriteNeighbours(out, stocked, std::get<design::NearestDesign>(outcome));
    return ExitOk;
}

} // namespace ostrevo::cli

/*
 * Judges one operating point and prints the result as a table, CSV or JSON. RunCheck first has the
 * regulator's fields checked, then prints the warnings, then has the whole query checked, and only
 * then evaluates it; refusals and warnings go to err, so out stays empty when the query is
 * refused. Writer renders the evaluated point in the three formats. The table follows the user's
 * language and decimal separator, while CSV and JSON use fixed keys and plain numbers.
 */
#include "cli/check_command.h"

#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/regulators_command.h"
#include "cli/usage.h"
#include "design/operating_point.h"
#include "design/pair_design.h"
#include "present/quantity_format.h"
#include "present/sentences.h"
#include "present/verdict_table.h"

#include <ostream>
#include <string>
#include <vector>

namespace ostrevo::cli {

namespace {

using design::FormatPlain;
using design::OperatingCorner;
using design::OperatingPoint;
using design::Side;
using design::Verdict;

// These words are part of the JSON output and are not translated; a side that is neither Low nor
// High reads "typical".
std::string_view SideKey(Side side) {
    return side == Side::Low ? "low" : side == Side::High ? "high" : "typical";
}

class Writer {
public:
    Writer(const CheckRequest& request)
        : request_(request)
        , language_(request.language)
        , separator_(request.decimalSeparator) {}

    void table(std::ostream& out, const OperatingPoint& p) const {
        const design::VerdictTable table = design::OperatingPointTable(
            request_.query, p, language_, separator_, design::InputNames::Options);
        out << table.heading << '\n';
        // The headings become the first row, so they are aligned together with the lines below;
        // the cells of each line must keep the headings' order.
        std::vector<std::vector<std::string>> rows;
        rows.emplace_back(table.headings.begin(), table.headings.end());
        for (const design::VerdictLine& line : table.lines) {
            rows.push_back({line.name, line.typical, line.worst, line.limit, line.verdictWord});
        }
        WriteAligned(out, rows, 1);
        for (const std::string& note : table.notes) {
            out << note << '\n';
        }
    }

    // Static because it needs nothing from the request: the keys are fixed, and the numbers do not
    // take the user's separator, since a decimal comma would split a field in two.
    static void csv(std::ostream& out, const OperatingPoint& p) {
        // An absent value becomes an empty field, so a row keeps its five columns: with no figures
        // at all it ends in ",,,".
        const auto plain = [](std::optional<double> v) {
            return v ? FormatPlain(*v) : "";
        };
        out << "check,verdict,typical,worst,limit\n";
        const auto row = [&](std::string_view name, Verdict v, std::optional<double> typical,
                             std::optional<double> worst, std::optional<double> limit) {
            out << name << ',' << design::VerdictKey(v) << ',' << plain(typical) << ','
                << plain(worst) << ',' << plain(limit) << '\n';
        };
        const auto& t = p.thermal;
        // Dissipation has no limit to be judged by here, so it is written as not checked; the
        // thermal verdict stands in the next row.
        row("dissipation", Verdict::NotChecked, t.pdTypical, t.pdWorst, std::nullopt);
        row("junction_temperature", t.verdict, t.tjTypical, t.tjWorst, t.tjMax);
        const auto& h = p.headroom;
        row("headroom", h.verdict, h.typical, h.worst, h.dropout);
        const auto& m = p.minimumLoad;
        // With no rule there is no minimum to compare with, so the limit stays empty instead of
        // showing a number.
        row("minimum_load", m.verdict, m.typical, m.worst,
            m.rule == design::MinimumLoadRule::None ? std::nullopt : std::optional(m.required));
        const auto& r = p.resistorPower;
        // The verdict and the rating belong to the two resistors together, so both rows show the
        // same ones; the figures tell them apart.
        row("r1_power", r.verdict, r.r1Typical, r.r1Worst, r.rating);
        row("r2_power", r.verdict, r.r2Typical, r.r2Worst, r.rating);
        const auto& c = p.capacitor;
        // The capacitor's figures are plain values, not optionals, so the verdict decides whether
        // they are shown; unchecked, they become empty fields.
        const bool capacitor = c.verdict != Verdict::NotChecked;
        row("adjust_capacitor", c.verdict, capacitor ? std::optional(c.typical) : std::nullopt,
            capacitor ? std::optional(c.worst) : std::nullopt, std::nullopt);
    }

    // The object is put together by hand, so commas and braces run across the statements: each
    // section ends with "},", and the last one closes the outer object too with "}}". A section
    // added after adjust_capacitor has to take over that closing brace.
    void json(std::ostream& out, const OperatingPoint& p) const {
        const design::OperatingPointQuery& q = request_.query;
        // JSON needs a value after every key, so an absent number is written as null where the CSV
        // leaves the field empty.
        const auto num = [](std::optional<double> v) {
            return v ? FormatPlain(*v) : "null";
        };
        // For the inputs, which are handed on as DecimalValue without a conversion to double here.
        const auto dec = [](DecimalValue v) {
            return FormatPlain(v);
        };
        // Tells at which side of each input a figure was taken, as six words: a corner with vin
        // High and load Low begins {"vin": "high", "load": "low".
        const auto corner = [](const OperatingCorner& c) {
            return std::string("{\"vin\": \"") + std::string(SideKey(c.vin)) + "\", \"load\": \"" +
                   std::string(SideKey(c.load)) + "\", \"r1\": \"" +
                   std::string(SideKey(c.pair.r1)) + "\", \"r2\": \"" +
                   std::string(SideKey(c.pair.r2)) + "\", \"vref\": \"" +
                   std::string(SideKey(c.pair.vref)) + "\", \"iadj\": \"" +
                   std::string(SideKey(c.pair.iadj)) + "\"}";
        };
        const auto verdict = [](Verdict v) {
            return "\"" + std::string(design::VerdictKey(v)) + "\"";
        };
        const auto flag = [](bool b) {
            return b ? "true" : "false";
        };
        out << "{\"r1\": " << dec(q.r1) << ", \"r2\": " << dec(q.r2) << ", \"regulator\": ";
        // The regulator key is already written, so a query without a model must still supply a
        // value, null.
        if (q.model) {
            WriteModelJson(out, *q.model);
        } else {
            out << "null";
        }
        // Both ends of the vin and load ranges are written. The verdict here is the overall one,
        // the same that RunCheck turns into the exit status.
        out << ", \"vin_min\": " << dec(q.vin.low) << ", \"vin_max\": " << dec(q.vin.high)
            << ", \"load_min\": " << dec(q.load.low) << ", \"load_max\": " << dec(q.load.high)
            << ", \"ambient\": " << dec(q.ambient) << ", \"verdict\": " << verdict(p.overall())
            << ",\n";
        const auto& t = p.thermal;
        out << " \"thermal\": {\"verdict\": " << verdict(t.verdict)
            << ", \"at_limit\": " << flag(t.atLimit) << ", \"pd_typical\": " << num(t.pdTypical)
            << ", \"pd_worst\": " << num(t.pdWorst) << ", \"vout_worst\": " << num(t.voutWorst)
            << ", \"divider_worst\": " << num(t.dividerWorst) << ", \"theta\": " << num(t.theta)
            << ", \"tj_typical\": " << num(t.tjTypical) << ", \"tj_worst\": " << num(t.tjWorst)
            << ", \"tj_max\": " << num(t.tjMax) << ", \"largest_theta\": " << num(t.largestTheta)
            << ", \"largest_heatsink\": " << num(t.largestHeatsink)
            << ", \"corner\": " << corner(t.corner) << "},\n";
        const auto& h = p.headroom;
        out << " \"headroom\": {\"verdict\": " << verdict(h.verdict)
            << ", \"at_limit\": " << flag(h.atLimit) << ", \"typical\": " << num(h.typical)
            << ", \"worst\": " << num(h.worst) << ", \"vout_worst\": " << num(h.voutWorst)
            << ", \"dropout\": " << num(h.dropout) << ", \"corner\": " << corner(h.corner)
            << "},\n";
        const auto& m = p.minimumLoad;
        // The quotes are part of the two rule names because null has to stand without them.
        const char* rule = m.rule == design::MinimumLoadRule::MinimumLoad    ? "\"minimum_load\""
                           : m.rule == design::MinimumLoadRule::DividerRatio ? "\"divider_ratio\""
                                                                             : "null";
        // largestResistor is an optional decimal, not a double, so it is tested here and goes
        // through dec instead of num.
        out << " \"minimum_load\": {\"verdict\": " << verdict(m.verdict)
            << ", \"at_limit\": " << flag(m.atLimit) << ", \"rule\": " << rule
            << ", \"typical\": " << num(m.typical) << ", \"worst\": " << num(m.worst)
            << ", \"required\": " << num(m.required)
            << ", \"largest_resistor\": " << (m.largestResistor ? dec(*m.largestResistor) : "null")
            << ", \"corner\": " << corner(m.corner) << "},\n";
        const auto& r = p.resistorPower;
        // One verdict covers both resistors, but each has its own corner, since the two need not
        // reach their worst power under the same conditions.
        out << " \"resistor_power\": {\"verdict\": " << verdict(r.verdict)
            << ", \"at_limit\": " << flag(r.atLimit) << ", \"rating\": " << num(r.rating)
            << ", \"r1_typical\": " << num(r.r1Typical) << ", \"r1_worst\": " << num(r.r1Worst)
            << ", \"r2_typical\": " << num(r.r2Typical) << ", \"r2_worst\": " << num(r.r2Worst)
            << ", \"r1_corner\": " << corner(r.r1Corner)
            << ", \"r2_corner\": " << corner(r.r2Corner) << "},\n";
        const auto& c = p.capacitor;
        // Besides hiding the unchecked figures as in the CSV, this flag is itself written as
        // protection_diode: true exactly when the capacitor was checked.
        const bool capacitor = c.verdict != Verdict::NotChecked;
        out << " \"adjust_capacitor\": {\"verdict\": " << verdict(c.verdict)
            << ", \"ripple_hz\": " << num(c.rippleHz)
            << ", \"typical\": " << num(capacitor ? std::optional(c.typical) : std::nullopt)
            << ", \"worst\": " << num(capacitor ? std::optional(c.worst) : std::nullopt)
            << ", \"protection_diode\": " << flag(capacitor) << "}}\n";
    }

private:
    // Held by reference: the request must outlive the Writer, as it does in RunCheck, where the
    // Writer is a local.
    const CheckRequest& request_;
    TLanguage language_;
    char separator_;
};

int Refuse(std::ostream& err, const std::string& message) {
    err << ProgramName << ": " << message << '\n';
    return ExitError;
}

} // namespace

int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err) {
    const TLanguage language = request.language;
    const char separator = request.decimalSeparator;
    // The regulator's fields as the pair search would refuse them; the
    // wanted voltage is no field of a check.
    design::PairDesignQuery regulator{request.query.regulator, request.query.model};
    const bool negative = request.query.regulator.vref.significand < 0;
    regulator.search.vout = {negative ? -1 : 1, 6};
    regulator.search.r1 = request.query.r1;
    // Cleared so that no minimum current of the pair search can play a part; check has no such
    // option.
    regulator.search.minCurrent.reset();
    // A refusal of the wanted voltage is passed over, because the user never entered one; a
    // refusal of any other field ends the run.
    if (const auto refusal = design::CheckPairs(regulator);
        refusal && refusal->field != design::Field::Vout) {
        err << ProgramName << ": "
            << design::RefusalText(*refusal, FieldName(refusal->field), language, separator)
            << '\n';
        return ExitError;
    }
    // Warnings do not change the exit status. They come after the regulator's check, so a query
    // refused there prints the refusal alone, while one refused below prints its warnings first.
    for (const design::Warning& warning : request.warnings) {
        err << ProgramName << ": " << Text(tkWarningLabel, language) << ": "
            << design::WarningText(warning, FieldName(warning.field), language, separator) << '\n';
    }
    if (const std::optional<std::string> refusal =
            design::OperatingPointRefusal(request.query, language)) {
        return Refuse(err, *refusal);
    }
    // The outcome is a variant, and std::get throws std::bad_variant_access if it holds no
    // OperatingPoint, so the refusal test above has to come first. The point is a reference into
    // outcome, which must stay alive while it is written.
    const auto outcome = design::EvaluateOperatingPoint(request.query);
    const OperatingPoint& point = std::get<OperatingPoint>(outcome);
    const Writer writer(request);
    switch (request.format) {
    case OutputFormat::Table:
        writer.table(out, point);
        break;
    case OutputFormat::Csv:
        Writer::csv(out, point);
        break;
    case OutputFormat::Json:
        writer.json(out, point);
        break;
    }
    // Independent of the format. Only an overall Fails changes the status; any other overall
    // verdict returns ExitOk.
    return point.overall() == Verdict::Fails ? ExitCheckFails : ExitOk;
}

} // namespace ostrevo::cli

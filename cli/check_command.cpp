#include "cli/check_command.h"

#include "cli/exit_codes.h"
#include "cli/pair_output.h"
#include "cli/regulators_command.h"
#include "cli/usage.h"
#include "design/operating_point.h"
#include "design/pair_design.h"
#include "design/quantity_format.h"
#include "design/sentences.h"

#include <ostream>
#include <string>
#include <vector>

namespace ostrevo::cli {

namespace {

using design::FormatDecimals;
using design::FormatEngineering;
using design::FormatPlain;
using design::FormatSi;
using design::OperatingCorner;
using design::OperatingPoint;
using design::Side;
using design::Unit;
using design::Verdict;

std::string_view VerdictWord(Verdict verdict, TLanguage language) {
    switch (verdict) {
    case Verdict::Ok:
        return Text(tkVerdictOk, language);
    case Verdict::Warning:
        return Text(tkVerdictWarning, language);
    case Verdict::Fails:
        return Text(tkVerdictFails, language);
    case Verdict::NotChecked:
        break;
    }
    return Text(tkVerdictNotChecked, language);
}

std::string_view VerdictKey(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok:
        return "ok";
    case Verdict::Warning:
        return "warning";
    case Verdict::Fails:
        return "fails";
    case Verdict::NotChecked:
        break;
    }
    return "not_checked";
}

std::string_view SideKey(Side side) {
    return side == Side::Low ? "low" : side == Side::High ? "high" : "typical";
}

class Writer {
public:
    Writer(const CheckRequest& request)
        : request_(request)
        , language_(request.language)
        , separator_(request.decimalSeparator) {}

    std::string si(double value, Unit unit, int decimals) const {
        return FormatSi(value, unit, decimals, language_, separator_);
    }
    std::string degrees(double value, Unit unit) const {
        return FormatDecimals(value, 1, separator_) + ' ' +
               std::string(design::UnitSymbol(unit, language_));
    }
    std::string exact(DecimalValue value, Unit unit) const {
        return FormatEngineering(value, unit, language_, separator_);
    }
    std::string span(DecimalRange range, Unit unit) const {
        if (Compare(range.low, range.high) == 0) {
            return exact(range.low, unit);
        }
        return exact(range.low, unit) + " .. " + exact(range.high, unit);
    }

    // "Vin max, load max, R1 +1 %, R2 -1 %, Vref min, Iadj min".
    std::string corner(const OperatingCorner& c) const {
        std::vector<std::string> parts;
        const auto bound = [&](std::string_view name, Side side) {
            if (side != Side::Typical) {
                parts.push_back(
                    ExpandText(Text(side == Side::Low ? tkCornerMin : tkCornerMax, language_),
                               {{"name", name}}));
            }
        };
        const auto resistor = [&](std::string_view name, Side side) {
            if (side != Side::Typical) {
                parts.push_back(
                    std::string(name) + (side == Side::High ? " +" : " −") +
                    design::FormatExact(request_.query.regulator.tolerancePercent, separator_) +
                    " %");
            }
        };
        bound("Vin", c.vin);
        bound(Text(tkLoadName, language_), c.load);
        resistor("R1", c.pair.r1);
        resistor("R2", c.pair.r2);
        bound("Vref", c.pair.vref);
        bound("Iadj", c.pair.iadj);
        if (parts.empty()) {
            return std::string(Text(tkCornerTypical, language_));
        }
        std::string text;
        for (const std::string& part : parts) {
            text += text.empty() ? "" : ", ";
            text += part;
        }
        return text;
    }

    void table(std::ostream& out, const OperatingPoint& p) const {
        const design::OperatingPointQuery& q = request_.query;
        std::string pair = "R1 " + exact(q.r1, Unit::Ohm) + ", R2 " + exact(q.r2, Unit::Ohm);
        if (q.model) {
            pair += ", " + q.model->name;
        }
        const std::string point = ExpandText(Text(tkCheckPoint, language_),
                                             {{"vin", span(q.vin, Unit::Volt)},
                                              {"load", span(q.load, Unit::Ampere)},
                                              {"ambient", exact(q.ambient, Unit::Celsius)}});
        out << ExpandText(Text(tkCheckHeading, language_), {{"pair", pair}, {"point", point}})
            << '\n';

        std::vector<std::vector<std::string>> rows;
        rows.push_back({std::string(Text(tkCheckColumn, language_)),
                        std::string(Text(tkTypicalColumn, language_)),
                        std::string(Text(tkWorstColumn, language_)),
                        std::string(Text(tkLimitColumn, language_)),
                        std::string(Text(tkVerdictColumn, language_))});
        const auto word = [&](Verdict v) {
            return std::string(VerdictWord(v, language_));
        };
        const design::ThermalCheck& t = p.thermal;
        rows.push_back({std::string(Text(tkDissipationRow, language_)),
                        si(t.pdTypical, Unit::Watt, 2), si(t.pdWorst, Unit::Watt, 2), "", ""});
        rows.push_back({std::string(Text(tkJunctionRow, language_)),
                        t.tjTypical ? degrees(*t.tjTypical, Unit::Celsius) : "-",
                        t.tjWorst ? degrees(*t.tjWorst, Unit::Celsius) : "-",
                        t.tjMax ? "≤ " + degrees(*t.tjMax, Unit::Celsius) : "-", word(t.verdict)});
        const design::HeadroomCheck& h = p.headroom;
        rows.push_back({std::string(Text(tkHeadroomRow, language_)), si(h.typical, Unit::Volt, 3),
                        si(h.worst, Unit::Volt, 3),
                        h.dropout ? "≥ " + si(*h.dropout, Unit::Volt, 3) : "-", word(h.verdict)});
        const design::MinimumLoadCheck& m = p.minimumLoad;
        const bool dividerRule = m.rule == design::MinimumLoadRule::DividerRatio;
        rows.push_back(
            {std::string(Text(dividerRule ? tkDividerRuleRow : tkMinimumLoadRow, language_)),
             si(m.typical, Unit::Ampere, 2), si(m.worst, Unit::Ampere, 2),
             m.rule == design::MinimumLoadRule::None ? "-" : "≥ " + si(m.required, Unit::Ampere, 2),
             word(m.verdict)});
        const design::ResistorPowerCheck& r = p.resistorPower;
        const std::string rating = "≤ " + si(r.rating, Unit::Watt, 2);
        rows.push_back({std::string(Text(tkR1PowerRow, language_)), si(r.r1Typical, Unit::Watt, 2),
                        si(r.r1Worst, Unit::Watt, 2), rating, word(r.verdict)});
        rows.push_back({std::string(Text(tkR2PowerRow, language_)), si(r.r2Typical, Unit::Watt, 2),
                        si(r.r2Worst, Unit::Watt, 2), rating, ""});
        const design::AdjustCapacitorCheck& c = p.capacitor;
        const bool capacitor = c.verdict != Verdict::NotChecked;
        rows.push_back({std::string(Text(tkCapacitorRow, language_)),
                        capacitor ? "≥ " + si(c.typical, Unit::Farad, 2) : "-",
                        capacitor ? "≥ " + si(c.worst, Unit::Farad, 2) : "-", "", word(c.verdict)});
        WriteAligned(out, rows, 1);

        // Under the table: the corners, the limits met exactly, the advice,
        // and what each check leaves out.
        const auto note =
            [&](TTextKey key,
                std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
                out << ExpandText(Text(key, language_), values) << '\n';
            };
        const auto name = [&](TTextKey key) {
            return Text(key, language_);
        };
        note(tkCornerNote, {{"check", name(tkJunctionRow)}, {"corner", corner(t.corner)}});
        note(tkCornerNote, {{"check", name(tkHeadroomRow)}, {"corner", corner(h.corner)}});
        if (m.rule != design::MinimumLoadRule::None) {
            note(tkCornerNote, {{"check", name(dividerRule ? tkDividerRuleRow : tkMinimumLoadRow)},
                                {"corner", corner(m.corner)}});
        }
        const bool r1Hotter = r.r1Worst >= r.r2Worst;
        note(tkCornerNote, {{"check", name(r1Hotter ? tkR1PowerRow : tkR2PowerRow)},
                            {"corner", corner(r1Hotter ? r.r1Corner : r.r2Corner)}});
        const auto atLimit = [&](bool exact, TTextKey row) {
            if (exact) {
                note(tkAtLimitNote, {{"check", name(row)}});
            }
        };
        atLimit(t.atLimit, tkJunctionRow);
        atLimit(h.atLimit, tkHeadroomRow);
        atLimit(m.atLimit, dividerRule ? tkDividerRuleRow : tkMinimumLoadRow);
        atLimit(r.atLimit, r1Hotter ? tkR1PowerRow : tkR2PowerRow);
        if (!t.theta) {
            note(tkNoThermalPathNote, {});
        }
        if (t.verdict == Verdict::Fails && t.largestTheta) {
            const std::string theta = degrees(*t.largestTheta, Unit::Theta);
            if (t.largestHeatsink && q.thetaJC) {
                note(tkHeatsinkNeededNote, {{"theta", theta},
                                            {"heatsink", degrees(*t.largestHeatsink, Unit::Theta)},
                                            {"case", exact(*q.thetaJC, Unit::Theta)}});
            } else {
                note(tkThetaNeededNote, {{"theta", theta}});
            }
        }
        if (dividerRule) {
            note(tkDividerRuleNote, {{"ratio", std::to_string(q.dividerRatio)}});
        }
        if (m.verdict == Verdict::Fails) {
            if (m.largestResistor) {
                const bool acrossR1 = q.regulator.topology == Topology::AcrossR1;
                note(acrossR1 ? tkLargestR1Note : tkLargestR2Note,
                     {{"r", exact(*m.largestResistor, Unit::Ohm)}});
            } else {
                note(tkNoResistorNote, {});
            }
        }
        if (capacitor) {
            note(tkDiodeNote, {});
        }
        for (const TTextKey neglects :
             {tkThermalNeglects, tkHeadroomNeglects, tkResistorNeglects, tkCapacitorNeglects}) {
            note(tkNeglectsNote, {{"text", name(neglects)}});
        }
    }

    static void csv(std::ostream& out, const OperatingPoint& p) {
        const auto plain = [](std::optional<double> v) {
            return v ? FormatPlain(*v) : "";
        };
        out << "check,verdict,typical,worst,limit\n";
        const auto row = [&](std::string_view name, Verdict v, std::optional<double> typical,
                             std::optional<double> worst, std::optional<double> limit) {
            out << name << ',' << VerdictKey(v) << ',' << plain(typical) << ',' << plain(worst)
                << ',' << plain(limit) << '\n';
        };
        const auto& t = p.thermal;
        row("dissipation", Verdict::NotChecked, t.pdTypical, t.pdWorst, std::nullopt);
        row("junction_temperature", t.verdict, t.tjTypical, t.tjWorst, t.tjMax);
        const auto& h = p.headroom;
        row("headroom", h.verdict, h.typical, h.worst, h.dropout);
        const auto& m = p.minimumLoad;
        row("minimum_load", m.verdict, m.typical, m.worst,
            m.rule == design::MinimumLoadRule::None ? std::nullopt : std::optional(m.required));
        const auto& r = p.resistorPower;
        row("r1_power", r.verdict, r.r1Typical, r.r1Worst, r.rating);
        row("r2_power", r.verdict, r.r2Typical, r.r2Worst, r.rating);
        const auto& c = p.capacitor;
        const bool capacitor = c.verdict != Verdict::NotChecked;
        row("adjust_capacitor", c.verdict, capacitor ? std::optional(c.typical) : std::nullopt,
            capacitor ? std::optional(c.worst) : std::nullopt, std::nullopt);
    }

    void json(std::ostream& out, const OperatingPoint& p) const {
        const design::OperatingPointQuery& q = request_.query;
        const auto num = [](std::optional<double> v) {
            return v ? FormatPlain(*v) : "null";
        };
        const auto dec = [](DecimalValue v) {
            return FormatPlain(v);
        };
        const auto corner = [](const OperatingCorner& c) {
            return std::string("{\"vin\": \"") + std::string(SideKey(c.vin)) + "\", \"load\": \"" +
                   std::string(SideKey(c.load)) + "\", \"r1\": \"" +
                   std::string(SideKey(c.pair.r1)) + "\", \"r2\": \"" +
                   std::string(SideKey(c.pair.r2)) + "\", \"vref\": \"" +
                   std::string(SideKey(c.pair.vref)) + "\", \"iadj\": \"" +
                   std::string(SideKey(c.pair.iadj)) + "\"}";
        };
        const auto verdict = [](Verdict v) {
            return "\"" + std::string(VerdictKey(v)) + "\"";
        };
        const auto flag = [](bool b) {
            return b ? "true" : "false";
        };
        out << "{\"r1\": " << dec(q.r1) << ", \"r2\": " << dec(q.r2) << ", \"regulator\": ";
        if (q.model) {
            WriteModelJson(out, *q.model);
        } else {
            out << "null";
        }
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
        const char* rule = m.rule == design::MinimumLoadRule::MinimumLoad    ? "\"minimum_load\""
                           : m.rule == design::MinimumLoadRule::DividerRatio ? "\"divider_ratio\""
                                                                             : "null";
        out << " \"minimum_load\": {\"verdict\": " << verdict(m.verdict)
            << ", \"at_limit\": " << flag(m.atLimit) << ", \"rule\": " << rule
            << ", \"typical\": " << num(m.typical) << ", \"worst\": " << num(m.worst)
            << ", \"required\": " << num(m.required)
            << ", \"largest_resistor\": " << (m.largestResistor ? dec(*m.largestResistor) : "null")
            << ", \"corner\": " << corner(m.corner) << "},\n";
        const auto& r = p.resistorPower;
        out << " \"resistor_power\": {\"verdict\": " << verdict(r.verdict)
            << ", \"at_limit\": " << flag(r.atLimit) << ", \"rating\": " << num(r.rating)
            << ", \"r1_typical\": " << num(r.r1Typical) << ", \"r1_worst\": " << num(r.r1Worst)
            << ", \"r2_typical\": " << num(r.r2Typical) << ", \"r2_worst\": " << num(r.r2Worst)
            << ", \"r1_corner\": " << corner(r.r1Corner)
            << ", \"r2_corner\": " << corner(r.r2Corner) << "},\n";
        const auto& c = p.capacitor;
        const bool capacitor = c.verdict != Verdict::NotChecked;
        out << " \"adjust_capacitor\": {\"verdict\": " << verdict(c.verdict)
            << ", \"ripple_hz\": " << num(c.rippleHz)
            << ", \"typical\": " << num(capacitor ? std::optional(c.typical) : std::nullopt)
            << ", \"worst\": " << num(capacitor ? std::optional(c.worst) : std::nullopt)
            << ", \"protection_diode\": " << flag(capacitor) << "}}\n";
    }

private:
    const CheckRequest& request_;
    TLanguage language_;
    char separator_;
};

int Refuse(std::ostream& err, const std::string& message) {
    err << ProgramName << ": " << message << '\n';
    return ExitError;
}

} // namespace

std::optional<std::string> OperatingPointRefusal(const design::OperatingPointQuery& query,
                                                 TLanguage language) {
    design::OperatingPointQuery q = query;
    q.r1 = q.r2 = {1, 0}; // the pair's own fields are not what this asks
    const design::OperatingPointFault fault = design::CheckOperatingPoint(q);
    if (fault == design::OperatingPointFault::None) {
        return std::nullopt;
    }
    if (fault == design::OperatingPointFault::NoSuchPackage && q.package) {
        const std::string text = Quoted(*q.package);
        if (!q.model || q.model->thetaJA.empty()) {
            return ExpandText(Text(tkNoModelPackageRefusal, language), {{"text", text}});
        }
        std::string list;
        for (const design::PackageTheta& p : q.model->thetaJA) {
            list += list.empty() ? "" : ", ";
            list += p.package;
        }
        return ExpandText(Text(tkNoSuchPackageRefusal, language),
                          {{"name", q.model->name}, {"text", text}, {"list", list}});
    }
    return std::string(Text(tkThermalPathUsage, language));
}

int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err) {
    const TLanguage language = request.language;
    const char separator = request.decimalSeparator;
    // The regulator's fields as the pair search would refuse them; the
    // wanted voltage is no field of a check.
    design::PairDesignQuery regulator{request.query.regulator, request.query.model};
    const bool negative = request.query.regulator.vref.significand < 0;
    regulator.search.vout = {negative ? -1 : 1, 6};
    regulator.search.r1 = request.query.r1;
    regulator.search.minCurrent.reset();
    if (const auto refusal = design::CheckPairs(regulator);
        refusal && refusal->field != design::Field::Vout) {
        err << ProgramName << ": "
            << design::RefusalText(*refusal, FieldName(refusal->field), language, separator)
            << '\n';
        return ExitError;
    }
    for (const design::Warning& warning : request.warnings) {
        err << ProgramName << ": " << Text(tkWarningLabel, language) << ": "
            << design::WarningText(warning, FieldName(warning.field), language, separator) << '\n';
    }
    if (const std::optional<std::string> refusal = OperatingPointRefusal(request.query, language)) {
        return Refuse(err, *refusal);
    }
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
    return point.overall() == Verdict::Fails ? ExitCheckFails : ExitOk;
}

} // namespace ostrevo::cli

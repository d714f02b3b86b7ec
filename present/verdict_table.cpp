/*
 * Lays a computed operating point out as a table of text. OperatingPointTable makes one Builder,
 * which holds the query and the way of writing numbers, and asks it in turn for the heading, the
 * rows and the notes. The figures and verdicts come ready in the OperatingPoint; this code chooses
 * which to show, with what sign, and which advice follows from them. OperatingPointRefusal stands
 * apart: it runs the check on a copy of the query and explains in a sentence why the thermal
 * options cannot be used.
 */
#include "present/verdict_table.h"

#include "present/quantity_format.h"
#include "present/quoted_text.h"

#include <initializer_list>
#include <utility>

namespace ostrevo::design {

namespace {

using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Keeps the query by reference, so a Builder must not outlive it; OperatingPointTable uses it only
// as a local. Its methods are all const and share nothing but the four fields set here, so they
// can be called in any order.
class Builder {
public:
    Builder(const OperatingPointQuery& query, TLanguage language, char separator, InputNames names)
        : q_(query)
        , language_(language)
        , separator_(separator)
        , names_(names) {}

    std::string text(TTextKey key) const { return std::string(Text(key, language_)); }
    std::string expand(TTextKey key, Values values) const {
        return ExpandText(Text(key, language_), values);
    }
    // For computed figures, held as double and rounded to the given decimals. Values the user or
    // the model states go through exact instead, which takes a DecimalValue.
    std::string si(double value, Unit unit, int decimals) const {
        return FormatSi(value, unit, decimals, language_, separator_);
    }
    std::string degrees(double value, Unit unit) const {
        return FormatDecimals(value, 1, separator_) + ' ' +
               std::string(UnitSymbol(unit, language_));
    }
    std::string exact(DecimalValue value, Unit unit) const {
        return FormatEngineering(value, unit, language_, separator_);
    }
    std::string span(DecimalRange range, Unit unit) const {
        // Equal ends print once, so a fixed load reads "1 A" rather than "1 A .. 1 A".
        if (Compare(range.low, range.high) == 0) {
            return exact(range.low, unit);
        }
        return exact(range.low, unit) + " .. " + exact(range.high, unit);
    }

    // "Vin max, load max, R1 +1 %, R2 −1 %, Vref min, Iadj min".
    std::string corner(const OperatingCorner& c) const {
        std::vector<std::string> parts;
        const auto bound = [&](std::string_view name, Side side) {
            if (side != Side::Typical) {
                parts.push_back(
                    expand(side == Side::Low ? tkCornerMin : tkCornerMax, {{"name", name}}));
            }
        };
        // A resistor's side is shown as the signed tolerance, the same percentage for both
        // resistors, since it is read from the regulator's tolerancePercent and not from the
        // corner.
        const auto resistor = [&](std::string_view name, Side side) {
            if (side != Side::Typical) {
                parts.push_back(std::string(name) + (side == Side::High ? " +" : " −") +
                                FormatExact(q_.regulator.tolerancePercent, separator_) + " %");
            }
        };
        bound("Vin", c.vin);
        bound(Text(tkLoadName, language_), c.load);
        resistor("R1", c.pair.r1);
        resistor("R2", c.pair.r2);
        bound("Vref", c.pair.vref);
        bound("Iadj", c.pair.iadj);
        // With every side typical there would be nothing to join, so a phrase of its own stands in
        // for an empty corner.
        if (parts.empty()) {
            return text(tkCornerTypical);
        }
        std::string joined;
        for (const std::string& part : parts) {
            joined += joined.empty() ? "" : ", ";
            joined += part;
        }
        return joined;
    }

    std::string heading() const {
        std::string pair = "R1 " + exact(q_.r1, Unit::Ohm) + ", R2 " + exact(q_.r2, Unit::Ohm);
        if (q_.model) {
            pair += ", " + q_.model->name;
        }
        const std::string point =
            expand(tkCheckPoint, {{"vin", span(q_.vin, Unit::Volt)},
                                  {"load", span(q_.load, Unit::Ampere)},
                                  {"ambient", exact(q_.ambient, Unit::Celsius)}});
        return expand(tkCheckHeading, {{"pair", pair}, {"point", point}});
    }

    // The braces fill VerdictLine by position, so their order must follow its fields. The word is
    // left out by row, not by verdict: the dissipation and R2's power have no verdict of their
    // own, whereas a junction that was not checked still says so in words.
    VerdictLine line(CheckRow row, TTextKey name, std::string typical, std::string worst,
                     std::string limit, Verdict verdict) const {
        return {row,
                text(name),
                std::move(typical),
                std::move(worst),
                std::move(limit),
                verdict,
                row == CheckRow::Dissipation || row == CheckRow::R2Power
                    ? std::string()
                    : std::string(VerdictWord(verdict, language_))};
    }

    // Pushes all seven rows whatever was checked, in the order of CheckRow. A figure that could
    // not be worked out becomes "-" and keeps its row, so the table has the same shape for every
    // query.
    std::vector<VerdictLine> lines(const OperatingPoint& p) const {
        std::vector<VerdictLine> lines;
        const ThermalCheck& t = p.thermal;
        lines.push_back(line(CheckRow::Dissipation, tkDissipationRow,
                             si(t.pdTypical, Unit::Watt, 2), si(t.pdWorst, Unit::Watt, 2), "",
                             Verdict::NotChecked));
        // Each junction figure is optional by itself, so a limit can be shown beside two dashes
        // when the model states one but no temperature was computed.
        lines.push_back(line(CheckRow::Junction, tkJunctionRow,
                             t.tjTypical ? degrees(*t.tjTypical, Unit::Celsius) : "-",
                             t.tjWorst ? degrees(*t.tjWorst, Unit::Celsius) : "-",
                             t.tjMax ? "≤ " + degrees(*t.tjMax, Unit::Celsius) : "-", t.verdict));
        const HeadroomCheck& h = p.headroom;
        lines.push_back(line(CheckRow::Headroom, tkHeadroomRow, si(h.typical, Unit::Volt, 3),
                             si(h.worst, Unit::Volt, 3),
                             h.dropout ? "≥ " + si(*h.dropout, Unit::Volt, 3) : "-", h.verdict));
        const MinimumLoadCheck& m = p.minimumLoad;
        // The divider rule takes over this row under another name but keeps CheckRow::MinimumLoad,
        // so code that looks rows up by CheckRow finds it under either rule. With no rule at all
        // the current is still shown and only the limit is a dash.
        lines.push_back(
            line(CheckRow::MinimumLoad,
                 m.rule == MinimumLoadRule::DividerRatio ? tkDividerRuleRow : tkMinimumLoadRow,
                 si(m.typical, Unit::Ampere, 2), si(m.worst, Unit::Ampere, 2),
                 m.rule == MinimumLoadRule::None ? "-" : "≥ " + si(m.required, Unit::Ampere, 2),
                 m.verdict));
        const ResistorPowerCheck& r = p.resistorPower;
        const std::string rating = "≤ " + si(r.rating, Unit::Watt, 2);
        lines.push_back(line(CheckRow::R1Power, tkR1PowerRow, si(r.r1Typical, Unit::Watt, 2),
                             si(r.r1Worst, Unit::Watt, 2), rating, r.verdict));
        // Both resistors are held to one rating and share one verdict, shown on R1's row.
        // NotChecked here means that R2's result is found there, not that R2 was skipped.
        lines.push_back(line(CheckRow::R2Power, tkR2PowerRow, si(r.r2Typical, Unit::Watt, 2),
                             si(r.r2Worst, Unit::Watt, 2), rating, Verdict::NotChecked));
        const AdjustCapacitorCheck& c = p.capacitor;
        const bool capacitor = c.verdict != Verdict::NotChecked;
        // The computed values are themselves the least capacitance needed, hence the "≥" in front
        // of them and the empty limit column.
        lines.push_back(line(CheckRow::Capacitor, tkCapacitorRow,
                             capacitor ? "≥ " + si(c.typical, Unit::Farad, 2) : "-",
                             capacitor ? "≥ " + si(c.worst, Unit::Farad, 2) : "-", "", c.verdict));
        return lines;
    }

    // Under the table: the corners, the limits met exactly, the advice, and
    // what each check leaves out.
    std::vector<std::string> notes(const OperatingPoint& p) const {
        // The order is what the reader sees: deciding corners, limits met exactly, advice on
        // failures, then what the checks leave out.
        std::vector<std::string> notes;
        const auto note = [&](TTextKey key, Values values) {
            notes.push_back(expand(key, values));
        };
        const auto name = [&](TTextKey key) {
            return Text(key, language_);
        };
        const ThermalCheck& t = p.thermal;
        const HeadroomCheck& h = p.headroom;
        const MinimumLoadCheck& m = p.minimumLoad;
        const ResistorPowerCheck& r = p.resistorPower;
        const bool dividerRule = m.rule == MinimumLoadRule::DividerRatio;
        // The notes must call this check by the same name as its row in the table, so the choice
        // made in lines is repeated here.
        const TTextKey minimumRow = dividerRule ? tkDividerRuleRow : tkMinimumLoadRow;
        note(tkCornerNote, {{"check", name(tkJunctionRow)}, {"corner", corner(t.corner)}});
        note(tkCornerNote, {{"check", name(tkHeadroomRow)}, {"corner", corner(h.corner)}});
        if (m.rule != MinimumLoadRule::None) {
            note(tkCornerNote, {{"check", name(minimumRow)}, {"corner", corner(m.corner)}});
        }
        // One note covers both resistors, with the corner of the one that dissipates more at
        // worst; a tie goes to R1. The name is used again below, because atLimit is a single flag
        // for the pair.
        const bool r1Hotter = r.r1Worst >= r.r2Worst;
        const TTextKey hotterRow = r1Hotter ? tkR1PowerRow : tkR2PowerRow;
        note(tkCornerNote,
             {{"check", name(hotterRow)}, {"corner", corner(r1Hotter ? r.r1Corner : r.r2Corner)}});
        const auto atLimit = [&](bool exactly, TTextKey row) {
            if (exactly) {
                note(tkAtLimitNote, {{"check", name(row)}});
            }
        };
        atLimit(t.atLimit, tkJunctionRow);
        atLimit(h.atLimit, tkHeadroomRow);
        atLimit(m.atLimit, minimumRow);
        atLimit(r.atLimit, hotterRow);
        // Without a thermal resistance there is no junction temperature to judge. The note says
        // what to supply, in terms of either options or fields, depending on where the user enters
        // it.
        if (!t.theta) {
            note(names_ == InputNames::Fields ? tkNoThermalPathFieldsNote : tkNoThermalPathNote,
                 {});
        }
        // Advice is given only when the junction fails and a largest allowed resistance exists; a
        // failure without one adds no note here.
        if (t.verdict == Verdict::Fails && t.largestTheta) {
            const std::string theta = degrees(*t.largestTheta, Unit::Theta);
            // The heatsink's share can be stated only when the query gives the junction-to-case
            // figure and a largest heatsink was found. Otherwise the total resistance stands
            // alone.
            if (t.largestHeatsink && q_.thetaJC) {
                note(tkHeatsinkNeededNote, {{"theta", theta},
                                            {"heatsink", degrees(*t.largestHeatsink, Unit::Theta)},
                                            {"case", exact(*q_.thetaJC, Unit::Theta)}});
            } else {
                note(tkThetaNeededNote, {{"theta", theta}});
            }
        }
        if (dividerRule) {
            note(tkDividerRuleNote, {{"ratio", std::to_string(q_.dividerRatio)}});
        }
        // The remedy is a smaller resistor, because it draws more current. Which one to name
        // follows the topology, R1 when the reference sits across it and R2 otherwise; an empty
        // largestResistor gets the note for no such value.
        if (m.verdict == Verdict::Fails) {
            if (m.largestResistor) {
                const bool acrossR1 = q_.regulator.topology == Topology::AcrossR1;
                note(acrossR1 ? tkLargestR1Note : tkLargestR2Note,
                     {{"r", exact(*m.largestResistor, Unit::Ohm)}});
            } else {
                note(tkNoResistorNote, {});
            }
        }
        if (p.capacitor.verdict != Verdict::NotChecked) {
            note(tkDiodeNote, {});
        }
        // These four are added on every call, whatever was checked or passed, so the list of notes
        // is never empty.
        for (const TTextKey neglects :
             {tkThermalNeglects, tkHeadroomNeglects, tkResistorNeglects, tkCapacitorNeglects}) {
            note(tkNeglectsNote, {{"text", name(neglects)}});
        }
        return notes;
    }

private:
    const OperatingPointQuery& q_;
    TLanguage language_;
    char separator_;
    InputNames names_;
};

} // namespace

// The result is filled by position: the five column titles match the order of the text fields in
// VerdictLine, and the overall verdict is taken from the point, not derived from the rows.
VerdictTable OperatingPointTable(const OperatingPointQuery& query, const OperatingPoint& point,
                                 TLanguage language, char separator, InputNames names) {
    const Builder b(query, language, separator, names);
    return {b.heading(),
            {b.text(tkCheckColumn), b.text(tkTypicalColumn), b.text(tkWorstColumn),
             b.text(tkLimitColumn), b.text(tkVerdictColumn)},
            b.lines(point),
            b.notes(point),
            point.overall()};
}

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

// These words are for machines and do not depend on the language, so a change here changes the csv
// and json output.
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

std::optional<std::string> OperatingPointRefusal(const OperatingPointQuery& query,
                                                 TLanguage language) {
    OperatingPointQuery q = query;
    // Both resistors get the same placeholder of one ohm on the copy, so an empty or unusable pair
    // cannot hide a thermal fault. The caller's query is left as it was.
    q.r1 = q.r2 = {1, 0}; // the pair's own fields are not what this asks
    const OperatingPointFault fault = CheckOperatingPoint(q);
    if (fault == OperatingPointFault::None) {
        return std::nullopt;
    }
    if (fault == OperatingPointFault::NoSuchPackage && q.package) {
        const std::string text = QuotedText(*q.package);
        // With no model, or a model that lists no packages, there is nothing to choose from, so
        // the sentence quotes what was typed without offering a list.
        if (!q.model || q.model->thetaJA.empty()) {
            return ExpandText(Text(tkNoModelPackageRefusal, language), {{"text", text}});
        }
        std::string list;
        for (const PackageTheta& p : q.model->thetaJA) {
            list += list.empty() ? "" : ", ";
            list += p.package;
        }
        // The list holds every package the model knows, in the model's order, so the user can pick
        // one straight from the message.
        return ExpandText(Text(tkNoSuchPackageRefusal, language),
                          {{"name", q.model->name}, {"text", text}, {"list", list}});
    }
    // Every other fault ends in this one sentence on how to give the thermal path, so a new
    // OperatingPointFault needs its own branch above to be told apart.
    return std::string(Text(tkThermalPathUsage, language));
}

} // namespace ostrevo::design

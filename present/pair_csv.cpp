/*
 * Writes pair rows as machine-readable fields and joins them into csv. PairCsv settles which
 * optional column groups apply before it writes anything, then puts the groups in the same order
 * in the heading and in each row: figures, legs, new values, thermal. The two sequences must
 * change together, or values land under the wrong heading. The figures pass through FormatPlain,
 * so no language or decimal comma reaches them.
 */
#include "present/pair_csv.h"

#include "present/composition.h"
#include "present/quantity_format.h"

namespace ostrevo::design {

namespace {

// A single leg gives the exact decimal digits of its resistor; a combination has no one resistor,
// so its computed ohms are written.
std::string PlainLeg(DecimalValue r, const Leg& leg, double ohms) {
    return leg.kind == LegKind::Single ? FormatPlain(r) : FormatPlain(ohms);
}

// The leg's combination; a single leg's resistor is the row's.
Combination CombinationAt(DecimalValue r, const Leg& leg) {
    return leg.kind == LegKind::Single ? Combination{CombinationKind::Single, {r}}
                                       : CombinationOf(leg);
}

} // namespace

std::array<std::string, 6> PairLegFields(const PairRow& row, std::string_view partsSeparator) {
    std::array<std::string, 6> fields;
    const Combination legs[] = {CombinationAt(row.r1, row.r1Leg), CombinationAt(row.r2, row.r2Leg)};
    for (std::size_t i = 0; i < 2; ++i) {
        // Three fields per leg: R1 fills 0 to 2 and R2 fills 3 to 5, the order of PairLegKeys.
        fields[3 * i] = CombinationKindKey(legs[i].kind);
        for (const DecimalValue& part : legs[i].parts) {
            fields[3 * i + 1] +=
                (fields[3 * i + 1].empty() ? "" : std::string(partsSeparator)) + FormatPlain(part);
        }
        fields[3 * i + 2] = ExactText(legs[i]);
    }
    return fields;
}

std::string PairNewValuesField(const PairRow& row, std::string_view separator) {
    std::string field;
    for (const DecimalValue& v : row.newValues) {
        field += (field.empty() ? "" : std::string(separator)) + FormatPlain(v);
    }
    return field;
}

std::array<std::string, 8> PairPlainFields(const PairRow& row) {
    return {PlainLeg(row.r1, row.r1Leg, row.r1Ohms),
            PlainLeg(row.r2, row.r2Leg, row.r2Ohms),
            FormatPlain(row.vout),
            FormatPlain(row.errorV),
            FormatPlain(row.errorPercent),
            FormatPlain(row.currentR1),
            FormatPlain(row.lowest.vout),
            FormatPlain(row.highest.vout)};
}

std::string PairCsv(const PairDesign& design, std::span<const OperatingPoint> points) {
    // A span whose length differs from the rows drops both thermal columns, which keeps points[r]
    // below in range.
    const bool withPoints = !points.empty() && points.size() == design.rows.size();
    std::string csv;
    const auto appendFields = [&csv](const auto& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            csv += i == 0 ? "" : ",";
            csv += fields[i];
        }
    };
    const bool withLegs = design.parts > 2;
    appendFields(PairKeys);
    if (withLegs) {
        csv += ',';
        appendFields(PairLegKeys);
    }
    if (design.preferring) {
        csv += ',';
        csv += PairNewValuesKey;
    }
    csv += withPoints ? ",pd_worst,tj_worst\n" : "\n";
    for (std::size_t r = 0; r < design.rows.size(); ++r) {
        appendFields(PairPlainFields(design.rows[r]));
        if (withLegs) {
            csv += ',';
            // appendFields adds no quotes, so a list inside a field needs a separator other than
            // the comma.
            appendFields(PairLegFields(design.rows[r], ";"));
        }
        if (design.preferring) {
            csv += ',';
            csv += PairNewValuesField(design.rows[r], ";");
        }
        if (withPoints) {
            const ThermalCheck& thermal = points[r].thermal;
            csv += ',';
            csv += FormatPlain(thermal.pdWorst);
            csv += ',';
            // Without a junction temperature the field stays empty, but its comma is already
            // written, so the column count holds.
            csv += thermal.tjWorst ? FormatPlain(*thermal.tjWorst) : std::string();
        }
        csv += '\n';
    }
    return csv;
}

} // namespace ostrevo::design

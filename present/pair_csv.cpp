#include "present/pair_csv.h"

#include "present/quantity_format.h"

namespace ostrevo::design {

std::array<std::string, 8> PairPlainFields(const PairRow& row) {
    return {FormatPlain(row.r1),          FormatPlain(row.r2),           FormatPlain(row.vout),
            FormatPlain(row.errorV),      FormatPlain(row.errorPercent), FormatPlain(row.currentR1),
            FormatPlain(row.lowest.vout), FormatPlain(row.highest.vout)};
}

std::string PairCsv(const PairDesign& design, std::span<const OperatingPoint> points) {
    const bool withPoints = !points.empty() && points.size() == design.rows.size();
    std::string csv;
    const auto appendFields = [&csv](const auto& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            csv += i == 0 ? "" : ",";
            csv += fields[i];
        }
    };
    appendFields(PairKeys);
    csv += withPoints ? ",pd_worst,tj_worst\n" : "\n";
    for (std::size_t r = 0; r < design.rows.size(); ++r) {
        appendFields(PairPlainFields(design.rows[r]));
        if (withPoints) {
            const ThermalCheck& thermal = points[r].thermal;
            csv += ',';
            csv += FormatPlain(thermal.pdWorst);
            csv += ',';
            csv += thermal.tjWorst ? FormatPlain(*thermal.tjWorst) : std::string();
        }
        csv += '\n';
    }
    return csv;
}

} // namespace ostrevo::design

/*
 * Turns a pair design into CSV text: a header line from PairKeys, then one line a row, each ended
 * by a newline, so a design without rows gives the header alone.
 */
#include "design/pair_csv.h"

#include "design/quantity_format.h"

namespace ostrevo::design {

// The order must match PairKeys, which PairCsv writes as the header above these columns.
std::array<std::string, 8> PairPlainFields(const PairRow& row) {
    return {FormatPlain(row.r1),          FormatPlain(row.r2),           FormatPlain(row.vout),
            FormatPlain(row.errorV),      FormatPlain(row.errorPercent), FormatPlain(row.currentR1),
            FormatPlain(row.lowest.vout), FormatPlain(row.highest.vout)};
}

std::string PairCsv(const PairDesign& design) {
    std::string csv;
    const auto appendLine = [&csv](const auto& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            csv += i == 0 ? "" : ",";
            csv += fields[i];
        }
        csv += '\n';
    };
    appendLine(PairKeys);
    for (const PairRow& row : design.rows) {
        appendLine(PairPlainFields(row));
    }
    return csv;
}

} // namespace ostrevo::design

#include "cli/pair_output.h"

#include "cli/engineering_format.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

namespace ostrevo::cli {

namespace {

constexpr std::string_view OhmSymbol = "\xCE\xA9"; // Ω

// Columns two blanks apart, widths counted in characters: the first
// leftColumns aligned left (labels), the rest right (numbers).
void WriteAligned(std::ostream& out, const std::vector<std::vector<std::string>>& lines,
                  std::size_t leftColumns = 0) {
    std::vector<std::size_t> widths;
    for (const auto& cells : lines) {
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], DisplayWidth(cells[i]));
        }
    }
    for (const auto& cells : lines) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string padding(widths[i] - DisplayWidth(cells[i]), ' ');
            line.append(i == 0 ? 0 : 2, ' ');
            line += i < leftColumns ? cells[i] + padding : padding + cells[i];
        }
        while (line.ends_with(' ')) {
            line.pop_back();
        }
        out << line << '\n';
    }
}

constexpr std::array<std::string_view, 8> PairKeys = {
    "r1", "r2", "vout", "error_v", "error_pct", "i_r1", "vout_min", "vout_max",
};

std::array<std::string, 8> PlainFields(const PairResult& row) {
    return {FormatPlain(row.r1),      FormatPlain(row.r2),       FormatPlain(row.vout),
            FormatPlain(row.errorV),  FormatPlain(row.errorPct), FormatPlain(row.iR1),
            FormatPlain(row.voutMin), FormatPlain(row.voutMax)};
}

// "1.25 V" for a single value, "1.2 V to 1.3 V" for a range.
std::string Spread(DecimalRange range, std::string_view unit, char sep) {
    if (Compare(range.low, range.high) == 0) {
        return FormatEngineering(range.low, unit, sep);
    }
    return FormatEngineering(range.low, unit, sep) + " to " +
           FormatEngineering(range.high, unit, sep);
}

void WritePairTable(std::ostream& out, const PairRequest& request,
                    const std::vector<PairResult>& rows) {
    const char sep = request.decimalSeparator;
    const PairQuery& q = request.query;
    out << "Series " << SeriesName(q.series) << ", Vref " << FormatEngineering(q.vref, "V", sep)
        << ", Iadj " << FormatEngineering(q.iadj, "A", sep) << ", tolerance "
        << FormatExact(q.tolerancePercent, sep) << " %: pairs for Vout "
        << FormatEngineering(q.vout, "V", sep) << '\n';
    out << "Worst case over R1 and R2 \xC2\xB1" << FormatExact(q.tolerancePercent, sep)
        << " %, Vref " << Spread(WorstCaseVref(q), "V", sep) << ", Iadj "
        << Spread(WorstCaseIadj(q), "A", sep);
    if (q.minCurrent) {
        out << "; R1 carries at least " << FormatEngineering(*q.minCurrent, "A", sep);
    }
    out << '\n';
    std::vector<std::vector<std::string>> lines;
    lines.push_back({"R1", "R2", "Vout, V", "Error", "Error, %", "I(R1)", "Worst case, V"});
    for (const PairResult& row : rows) {
        lines.push_back({
            FormatEngineering(row.r1, OhmSymbol, sep),
            FormatEngineering(row.r2, OhmSymbol, sep),
            FormatDecimals(row.vout, 4, sep),
            FormatSi(row.errorV, "V", 3, sep, true),
            FormatDecimals(row.errorPct, 3, sep, true),
            FormatSi(row.iR1, "A", 2, sep),
            FormatDecimals(row.voutMin, 4, sep) + " .. " + FormatDecimals(row.voutMax, 4, sep),
        });
    }
    WriteAligned(out, lines);
}

void WritePairCsv(std::ostream& out, const std::vector<PairResult>& rows) {
    for (std::size_t i = 0; i < PairKeys.size(); ++i) {
        out << (i == 0 ? "" : ",") << PairKeys[i];
    }
    out << '\n';
    for (const PairResult& row : rows) {
        const auto fields = PlainFields(row);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out << (i == 0 ? "" : ",") << fields[i];
        }
        out << '\n';
    }
}

void WritePairJson(std::ostream& out, const std::vector<PairResult>& rows) {
    out << "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto fields = PlainFields(rows[r]);
        out << (r == 0 ? "\n  {" : ",\n  {");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out << (i == 0 ? "" : ", ") << '"' << PairKeys[i] << "\": " << fields[i];
        }
        out << '}';
    }
    out << "\n]\n";
}

double DeviationPercent(DecimalValue standard, DecimalValue value) {
    const double v = ToDouble(value);
    return (ToDouble(standard) - v) / v * 100;
}

} // namespace

void WritePairs(std::ostream& out, const PairRequest& request,
                const std::vector<PairResult>& rows) {
    switch (request.format) {
    case OutputFormat::Table:
        WritePairTable(out, request, rows);
        break;
    case OutputFormat::Csv:
        WritePairCsv(out, rows);
        break;
    case OutputFormat::Json:
        WritePairJson(out, rows);
        break;
    }
}

void WriteNeighbours(std::ostream& out, const NearestRequest& request, const SeriesNeighbours& n) {
    const char sep = request.decimalSeparator;
    switch (request.format) {
    case OutputFormat::Table:
        out << SeriesName(request.series) << " values around "
            << FormatEngineering(request.value, OhmSymbol, sep) << '\n';
        WriteAligned(
            out,
            {{"below", FormatEngineering(n.below, OhmSymbol, sep),
              FormatDecimals(DeviationPercent(n.below, request.value), 3, sep, true) + " %"},
             {"above", FormatEngineering(n.above, OhmSymbol, sep),
              FormatDecimals(DeviationPercent(n.above, request.value), 3, sep, true) + " %"},
             {"nearer", FormatEngineering(n.nearer(), OhmSymbol, sep)}},
            1);
        break;
    case OutputFormat::Csv:
        out << "value,below,above,nearer\n"
            << FormatPlain(request.value) << ',' << FormatPlain(n.below) << ','
            << FormatPlain(n.above) << ',' << FormatPlain(n.nearer()) << '\n';
        break;
    case OutputFormat::Json:
        out << "{\"value\": " << FormatPlain(request.value)
            << ", \"below\": " << FormatPlain(n.below) << ", \"above\": " << FormatPlain(n.above)
            << ", \"nearer\": " << FormatPlain(n.nearer()) << "}\n";
        break;
    }
}

} // namespace ostrevo::cli

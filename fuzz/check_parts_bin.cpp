/*
 * Feeds arbitrary bytes to the parts bin reader and checks the result, whether it refuses the text
 * or accepts it. The first byte picks the format and the rest is the text, so each input exercises
 * one format. Diagnostics must point inside the text in both outcomes, and an accepted bin must
 * also hold at least one value, with its values normalized and strictly ascending.
 */
#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "design/parts_bin.h"
#include "series/pair_search.h"

#include <string>
#include <string_view>
#include <variant>

namespace ostrevo::fuzz {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string Where(int line, int column) {
    return std::to_string(line) + ":" + std::to_string(column);
}

void ExpectWithin(std::string_view text, const design::BinDiagnostic& d) {
    Expect(WithinText(text, d.line, d.column),
           "a diagnostic at " + Where(d.line, d.column) + ", outside the text");
}

} // namespace

void CheckPartsBin(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    constexpr design::PartsBinFormat Formats[] = {
        design::PartsBinFormat::List, design::PartsBinFormat::Table,
        design::PartsBinFormat::TabTable, design::PartsBinFormat::Schematic};
    // The divisor matches the four entries of Formats, so a first byte of 6 gives index 2,
    // TabTable. An entry added to the array is not reached until the divisor grows with it.
    const design::PartsBinFormat format = Formats[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // Lines and columns count from after a byte order mark.
    std::string_view counted = text;
    if (counted.starts_with(ByteOrderMark)) {
        counted.remove_prefix(ByteOrderMark.size());
    }
    // The reader gets the text with any byte order mark still in place; only the position checks
    // use the shortened view.
    const auto read = design::ReadPartsBin(text, format);
    if (const auto* refusal = std::get_if<design::PartsBinRefusal>(&read)) {
        for (const design::BinDiagnostic& d : refusal->diagnostics) {
            ExpectWithin(counted, d);
        }
        if (refusal->kind == design::PartsBinRefusalKind::NotASchematic) {
            Expect(format == design::PartsBinFormat::Schematic, "a list or table refused as a "
                                                                "schematic");
            Expect(WithinText(counted, refusal->where.line, refusal->where.column),
                   "refused at " + Where(refusal->where.line, refusal->where.column) +
                       ", outside the text");
        }
        return;
    }
    const auto& bin = std::get<design::PartsBin>(read);
    Expect(!bin.values.empty(), "a bin without values not refused");
    for (std::size_t i = 0; i < bin.values.size(); ++i) {
        const DecimalValue v = bin.values[i];
        Expect(v.significand > 0 && WithinLimits(v, ResistanceLimits) &&
                   Compare(v, ResistanceLimits.step) >= 0,
               "a value outside 1 mOhm .. 1 GOhm or not whole mOhm: " +
                   std::to_string(v.significand) + "e" + std::to_string(v.exponent));
        // Equal value and equal exponent together imply an equal significand, so v must already be
        // in the form Normalized returns.
        Expect(Compare(Normalized(v), v) == 0 && Normalized(v).exponent == v.exponent,
               "a value not normalized");
        // The strict comparison rules out duplicates as well as disorder, and the test of i keeps
        // the first pass from indexing before the start.
        Expect(i == 0 || Compare(bin.values[i - 1], v) < 0, "values not distinct and ascending");
    }
    for (const design::BinDiagnostic& d : bin.diagnostics) {
        ExpectWithin(counted, d);
    }
}

} // namespace ostrevo::fuzz

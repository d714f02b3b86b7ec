/*
 * Turns a file's text into a sorted list of distinct resistor values, with a diagnostic for each
 * entry that could not be read. The format comes from the file name first and from the content
 * otherwise. Each format has its own way of splitting the text into entries, but all of them end
 * in Collected, which reads, sorts and deduplicates the values. Entries carry their line and
 * column so that a diagnostic can point into the file.
 */
#include "design/parts_bin.h"

#include "design/bom_table.h"
#include "design/kicad_schematic.h"

#include <algorithm>
#include <string>

namespace ostrevo::design {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool EndsWithNoCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) {
        return false;
    }
    name = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // Only the name is folded, by adding 32 to ASCII capitals ('A' 65 to 'a' 97), so the
        // suffix must be given in lower case.
        const char ch =
            name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i];
        if (ch != suffix[i]) {
            return false;
        }
    }
    return true;
}

// A value a line, its text from the first blank to a "#" or the line's end.
std::vector<BinEntry> ListEntries(std::string_view text) {
    std::vector<BinEntry> entries;
    int line = 1;
    // The last line needs no newline: end becomes text.size(), start moves one past it and the
    // loop stops.
    for (std::size_t start = 0; start <= text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view content = text.substr(start, end - start);
        content = content.substr(0, content.find('#'));
        const std::string_view value = TrimmedBlanks(content);
        if (!value.empty()) {
            // The pointer difference needs TrimmedBlanks to return a view into content. For "  4k7
            // # spare" the value starts at offset 2, so the column is 3.
            const auto column = static_cast<int>(value.data() - content.data()) + 1;
            entries.push_back({line, column, std::string(value)});
        }
        start = end + 1;
    }
    return entries;
}

std::variant<PartsBin, PartsBinRefusal> Collected(const std::vector<BinEntry>& entries) {
    PartsBin bin;
    for (const BinEntry& entry : entries) {
        const auto read = ReadBinValue(entry.text);
        if (const auto* fault = std::get_if<BinValueFault>(&read)) {
            bin.diagnostics.push_back({entry.line, entry.column, *fault, entry.text});
        } else {
            bin.values.push_back(std::get<DecimalValue>(read));
        }
    }
    if (bin.values.empty()) {
        // The diagnostics move into the refusal, so the caller can still show what was there.
        return PartsBinRefusal{PartsBinRefusalKind::NoValue, std::move(bin.diagnostics), {}};
    }
    // Normalized values are equal exactly when their digits are.
    std::sort(bin.values.begin(), bin.values.end(),
              [](DecimalValue a, DecimalValue b) { return Compare(a, b) < 0; });
    // std::unique drops only adjacent equals, so the sort must come first: 10k, 4k7, 10k becomes
    // 4k7, 10k.
    bin.values.erase(std::unique(bin.values.begin(), bin.values.end(),
                                 [](DecimalValue a, DecimalValue b) { return Compare(a, b) == 0; }),
                     bin.values.end());
    return bin;
}

} // namespace

PartsBinFormat PartsBinFormatOf(std::string_view fileName, std::string_view text) {
    if (EndsWithNoCase(fileName, ".kicad_sch")) {
        return PartsBinFormat::Schematic;
    }
    if (EndsWithNoCase(fileName, ".csv")) {
        return PartsBinFormat::Table;
    }
    if (EndsWithNoCase(fileName, ".tsv")) {
        return PartsBinFormat::TabTable;
    }
    // Removed here as well as in ReadPartsBin, since each takes the raw text and the mark would
    // hide its first characters from the tests below.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    if (StartsAsSchematic(text)) {
        return PartsBinFormat::Schematic;
    }
    // TabTable is never chosen from content, only by the .tsv name.
    return StartsWithTableHeader(text) ? PartsBinFormat::Table : PartsBinFormat::List;
}

std::variant<PartsBin, PartsBinRefusal> ReadPartsBin(std::string_view text, PartsBinFormat format) {
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    switch (format) {
    case PartsBinFormat::List:
        return Collected(ListEntries(text));
    case PartsBinFormat::Table:
    case PartsBinFormat::TabTable: {
        const auto entries = TableEntries(text, format == PartsBinFormat::TabTable);
        if (!entries) {
            // Only a missing header ends here; a table with a header but no readable value gets
            // NoValue from Collected.
            return PartsBinRefusal{PartsBinRefusalKind::NoHeader, {}, {}};
        }
        return Collected(*entries);
    }
    case PartsBinFormat::Schematic: {
        auto entries = SchematicEntries(text);
        if (const auto* error = std::get_if<ListFileError>(&entries)) {
            return PartsBinRefusal{PartsBinRefusalKind::NotASchematic, {}, *error};
        }
        return Collected(std::get<std::vector<BinEntry>>(entries));
    }
    }
    // Reached only by a value outside the enumerators; no entries means a NoValue refusal.
    return Collected({});
}

} // namespace ostrevo::design

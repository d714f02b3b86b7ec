#include "design/bom_table.h"

#include "design/text_position.h"

#include <array>
#include <string>

namespace ostrevo::design {

namespace {

struct Cell {
    int line = 1;
    int column = 1;
    std::string text;
};

using Row = std::vector<Cell>;

// The records of an RFC 4180 text: fields between separators, records
// between line ends (LF or CR LF); a field that starts with a quote runs to
// the next lone quote, taking separators, line ends and doubled quotes
// ("") as its text. A stray quote elsewhere is text, and a quote never
// closed runs to the end: a person's file is read, not judged.
class Records {
public:
    Records(std::string_view text, char separator)
        : text_(text)
        , separator_(separator) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    Row next() {
        Row row;
        while (true) {
            row.push_back(field());
            if (pos_ >= text_.size()) {
                break;
            }
            const char ch = text_[pos_];
            advance();
            if (ch == '\n') {
                break;
            }
            // else the separator
        }
        return row;
    }

private:
    Cell field() {
        Cell cell{at_.line, at_.column, {}};
        if (pos_ < text_.size() && text_[pos_] == '"') {
            advance();
            while (pos_ < text_.size()) {
                const char ch = text_[pos_];
                advance();
                if (ch == '"') {
                    if (pos_ < text_.size() && text_[pos_] == '"') {
                        advance();
                    } else {
                        break;
                    }
                }
                cell.text += ch;
            }
        }
        while (pos_ < text_.size() && text_[pos_] != separator_ && text_[pos_] != '\n') {
            cell.text += text_[pos_];
            advance();
        }
        if (!cell.text.empty() && cell.text.back() == '\r') {
            cell.text.pop_back(); // a CR LF line end
        }
        return cell;
    }

    void advance() {
        at_.pass(text_[pos_]);
        ++pos_;
    }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    TextPosition at_;
};

std::string LowerCase(std::string_view text) {
    std::string lower(TrimmedBlanks(text));
    for (char& ch : lower) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return lower;
}

constexpr std::array<std::string_view, 7> ReferenceHeadings = {
    "reference", "references", "ref", "refs", "designator", "designators", "refdes"};

constexpr int NoColumn = -1;

// The columns a header row names; value is NoColumn when it is no header.
struct Header {
    int value = NoColumn;
    int reference = NoColumn;
    int dnp = NoColumn;
};

Header HeaderOf(const Row& row) {
    Header header;
    int comment = NoColumn;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const std::string name = LowerCase(row[i].text);
        const int at = static_cast<int>(i);
        if (name == "value" && header.value == NoColumn) {
            header.value = at;
        } else if (name == "comment" && comment == NoColumn) {
            comment = at;
        } else if (name == "dnp" && header.dnp == NoColumn) {
            header.dnp = at;
        } else if (header.reference == NoColumn) {
            for (const std::string_view heading : ReferenceHeadings) {
                if (name == heading) {
                    header.reference = at;
                }
            }
        }
    }
    if (header.value == NoColumn) {
        header.value = comment;
    }
    return header;
}

std::string_view CellText(const Row& row, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < row.size()
               ? std::string_view(row[static_cast<std::size_t>(column)].text)
               : std::string_view();
}

// A DNP column's mark that the part is not fitted: KiCad writes "DNP", a
// spreadsheet "yes", "x" or "1".
bool MarksNotFitted(std::string_view cell) {
    const std::string mark = LowerCase(cell);
    return mark == "dnp" || mark == "yes" || mark == "y" || mark == "x" || mark == "1" ||
           mark == "true";
}

bool IsBlankRow(const Row& row) {
    for (const Cell& cell : row) {
        if (!TrimmedBlanks(cell.text).empty()) {
            return false;
        }
    }
    return true;
}

// The header's line under a separator (0 for none), and the entries below.
struct Reading {
    int headerLine = 0;
    std::size_t headerCells = 0;
    std::vector<BinEntry> entries;
};

Reading ReadTable(std::string_view text, char separator) {
    Reading reading;
    Records records(text, separator);
    Header header;
    while (!records.atEnd()) {
        const Row row = records.next();
        if (reading.headerLine == 0) {
            header = HeaderOf(row);
            if (header.value != NoColumn) {
                reading.headerLine = row.front().line;
                reading.headerCells = row.size();
            }
            continue;
        }
        if (IsBlankRow(row)) {
            continue;
        }
        if (header.reference != NoColumn && !IsResistorReference(CellText(row, header.reference))) {
            continue;
        }
        if (header.dnp != NoColumn && MarksNotFitted(CellText(row, header.dnp))) {
            continue;
        }
        // A row cut short holds no value: it is listed where it starts.
        const std::size_t at = static_cast<std::size_t>(header.value);
        const Cell& cell = at < row.size() ? row[at] : row.front();
        reading.entries.push_back(
            {cell.line, cell.column, std::string(TrimmedBlanks(CellText(row, header.value)))});
    }
    return reading;
}

constexpr std::array<char, 3> Separators = {',', '\t', ';'};

} // namespace

std::optional<std::vector<BinEntry>> TableEntries(std::string_view text, bool tabOnly) {
    std::optional<Reading> best;
    for (const char separator : Separators) {
        if (tabOnly && separator != '\t') {
            continue;
        }
        Reading reading = ReadTable(text, separator);
        if (reading.headerLine == 0) {
            continue;
        }
        // The header first found; on the same line, the one that splits it
        // into more columns.
        if (!best || reading.headerLine < best->headerLine ||
            (reading.headerLine == best->headerLine && reading.headerCells > best->headerCells)) {
            best = std::move(reading);
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return std::move(best->entries);
}

bool StartsWithTableHeader(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == '\n' || text[start] == '\r' ||
                                   text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    for (const char separator : Separators) {
        Records records(line, separator);
        const Row row = records.next();
        if (row.size() >= 2 && HeaderOf(row).value != NoColumn) {
            return true;
        }
    }
    return false;
}

} // namespace ostrevo::design

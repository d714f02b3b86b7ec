/*
 * Walks a schematic's tokens once, front to back, and collects an entry for each resistor placed
 * directly in the outermost list. file() hands each symbol list to placed() and passes over the
 * others with skip(); both consume a list up to and including its closing bracket, which keeps the
 * shared token stream in step. The first thing out of place throws a Failure from whatever depth,
 * and SchematicEntries turns it into the returned error, so entries gathered before it are
 * dropped.
 */
#include "design/kicad_schematic.h"

#include "design/s_expression.h"

#include <optional>
#include <string>

namespace ostrevo::design {

namespace {

using Kind = SExpressionToken::Kind;

// Carries the error out of nested reads: Fail throws it and SchematicEntries catches it, so it
// does not reach the callers.
struct Failure {
    ListFileError error;
};

[[noreturn]] void Fail(const SExpressionToken& at, ListFileExpectation expected,
                       std::string token = {}) {
    throw Failure{{at.line, at.column, expected, std::move(token)}};
}

// The placed symbol's fields that decide whether and what it adds.
struct Symbol {
    SExpressionToken start; // its "("
    std::string reference;
    std::optional<SExpressionToken> value;
    bool inBom = true;
    bool dnp = false;
};

class Reader {
public:
    explicit Reader(std::string_view text)
        : tokens_(text) {}

    std::vector<BinEntry> file() {
        // Read straight from the tokens: next() would report an empty text as a missing closing
        // bracket, where the opening one is what is expected.
        const SExpressionToken open = tokens_.next();
        if (open.kind != Kind::Open) {
            Fail(open, ListFileExpectation::Token, "(");
        }
        const SExpressionToken head = tokens_.next();
        if (head.kind != Kind::Atom || head.text != "kicad_sch") {
            Fail(head, ListFileExpectation::Token, "kicad_sch");
        }
        std::vector<BinEntry> entries;
        for (SExpressionToken t = next(); t.kind != Kind::Close; t = next()) {
            if (t.kind != Kind::Open) {
                continue; // an atom or string of the file's own list
            }
            const SExpressionToken item = next();
            if (item.kind == Kind::Atom && item.text == "symbol") {
                placed(t, entries);
            } else {
                // Passing over the whole list here is what keeps the symbols nested in lib_symbols
                // from reaching placed().
                skip(item);
            }
        }
        const SExpressionToken end = tokens_.next();
        // The outer list is closed, so even a second well-formed list after it is refused.
        if (end.kind != Kind::End) {
            Fail(end, ListFileExpectation::EndOfFile);
        }
        return entries;
    }

private:
    // The next token; the text's end where a list is still open is an error.
    SExpressionToken next() {
        SExpressionToken t = tokens_.next();
        if (t.kind == Kind::End) {
            Fail(t, ListFileExpectation::Token, ")");
        }
        if (t.kind == Kind::String && !t.closed) {
            Fail(t, ListFileExpectation::Text);
        }
        return t;
    }

    // The rest of a list whose "(" is read and whose next token is first.
    void skip(const SExpressionToken& first) {
        // The depth starts at one for the list already open, so when first is itself the closing
        // bracket, as in an empty list, nothing more is read.
        int depth = 1;
        for (SExpressionToken t = first;; t = next()) {
            if (t.kind == Kind::Open) {
                ++depth;
            } else if (t.kind == Kind::Close && --depth == 0) {
                return;
            }
        }
    }

    SExpressionToken text() {
        const SExpressionToken t = next();
        if (t.kind != Kind::String) {
            Fail(t, ListFileExpectation::Text);
        }
        return t;
    }

    // A symbol on the sheet, after its "(symbol".
    void placed(const SExpressionToken& start, std::vector<BinEntry>& entries) {
        // A symbol that says nothing of in_bom or dnp counts as listed and fitted.
        Symbol symbol{start, {}, std::nullopt, true, false};
        for (SExpressionToken t = next(); t.kind != Kind::Close; t = next()) {
            if (t.kind != Kind::Open) {
                continue;
            }
            const SExpressionToken field = next();
            if (field.kind != Kind::Atom) {
                skip(field);
                continue;
            }
            if (field.text == "property") {
                const SExpressionToken name = text();
                SExpressionToken value = text();
                if (name.text == "Reference") {
                    symbol.reference = value.text;
                } else if (name.text == "Value") {
                    symbol.value = std::move(value);
                }
                // The rest of the property, however nested, up to its own closing bracket.
                skip(next());
            } else if (field.text == "in_bom" || field.text == "dnp") {
                const SExpressionToken flag = next();
                // "(dnp)" alone marks it as well as "(dnp yes)".
                const bool yes = flag.kind == Kind::Close || flag.text == "yes";
                (field.text == "in_bom" ? symbol.inBom : symbol.dnp) = yes;
                // A bare flag has already used up its closing bracket; skipping again would
                // swallow the symbol's next field.
                if (flag.kind != Kind::Close) {
                    skip(next());
                }
            } else {
                skip(next());
            }
        }
        // Judged only once the whole symbol is read, since the fields may come in any order.
        if (!IsResistorReference(symbol.reference) || !symbol.inBom || symbol.dnp) {
            return;
        }
        if (symbol.value) {
            entries.push_back({symbol.value->line, symbol.value->column,
                               std::string(TrimmedBlanks(symbol.value->text))});
        } else {
            entries.push_back({symbol.start.line, symbol.start.column, {}});
        }
    }

    SExpressionTokens tokens_;
};

} // namespace

std::variant<std::vector<BinEntry>, ListFileError> SchematicEntries(std::string_view text) {
    try {
        return Reader(text).file();
    } catch (const Failure& failure) {
        return failure.error;
    }
}

// Looks at two tokens and never throws a Failure, so a text that breaks off later still answers
// true.
bool StartsAsSchematic(std::string_view text) {
    SExpressionTokens tokens(text);
    const SExpressionToken open = tokens.next();
    const SExpressionToken head = tokens.next();
    return open.kind == Kind::Open && head.kind == Kind::Atom && head.text == "kicad_sch";
}

} // namespace ostrevo::design

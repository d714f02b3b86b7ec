/*
 * Reads and writes a list of regulators as S-expression text. Reading is a recursive descent: one
 * method per nesting level pulls tokens from a shared tokenizer and consumes its form up to and
 * including the closing parenthesis, so the next method starts where the last stopped. The first
 * mismatch throws a local exception, which the public reader turns into a returned error. Voltages
 * pass through unchanged, while pin currents are microamperes in the text and amperes in the
 * model. Both conversions only shift a decimal exponent, so no figure is rounded.
 */
#include "design/regulator_list_file.h"

#include "design/s_expression.h"

#include <array>

namespace ostrevo::design {

namespace {

using TokenKind = SExpressionToken::Kind;
using Token = SExpressionToken;
using Tokens = SExpressionTokens;

// A number as C's "%g" (or a person) writes it: [sign] digits [. digits]
// [e [sign] digits], read exactly; none for anything else.
std::optional<DecimalValue> ReadNumber(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The value is significand * 10^exponent throughout. "0.05" skips its zeros but counts the one
    // after the point, ending at 5 and -2; "1.25" ends at 125 and -2.
    std::int64_t significand = 0;
    int digits = 0; // significant digits kept
    int exponent = 0;
    int seen = 0; // digits of any kind
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        // A second point ends the digits here too, and the test for leftover text below then
        // refuses a number such as "1.2.3".
        if (ch < '0' || ch > '9') {
            break;
        }
        ++seen;
        if (significand == 0 && ch == '0') {
            exponent -= point ? 1 : 0;
            continue;
        }
        // One significant digit too many refuses the number instead of rounding it, which also
        // keeps the significand from overflowing. Leading zeros do not count towards the limit,
        // but zeros after the first significant digit do.
        if (digits == MaxDecimalDigits) {
            return std::nullopt;
        }
        significand = significand * 10 + (ch - '0');
        ++digits;
        exponent -= point ? 1 : 0;
    }
    // Refuses empty text, a lone sign and a lone point. A zero has seen digits although its count
    // of significant digits stays 0.
    if (seen == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        int written = 0;
        int expDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Stops long before an int could overflow: the test precedes the append, so written
            // never passes 10009.
            if (written > 1000) {
                return std::nullopt;
            }
            written = written * 10 + (text[i] - '0');
            ++expDigits;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
        exponent += expNegative ? -written : written;
    }
    // Within what a double and the search can hold at all.
    if (i != text.size() || (significand != 0 && (exponent + digits > 300 || exponent < -300))) {
        return std::nullopt;
    }
    return Normalized({negative ? -significand : significand, exponent});
}

// Microamperes to amperes: 50 becomes 50e-6 with the digits untouched. InMicro is the inverse.
DecimalValue Micro(DecimalValue v) {
    return {v.significand, v.exponent - 6};
}

// Thrown by Reader::fail and caught in ReadRegulatorList, so it does not leave this translation
// unit.
struct Failure {
    ListFileError error;
};

// Holds the tokenizer, which views the caller's text without owning it; a Reader must not outlive
// that text. The models it returns own their strings.
class Reader {
public:
    explicit Reader(std::string_view text)
        : tokens_(text) {}

    std::vector<RegulatorModel> file() {
        expectToken(TokenKind::Open, "(");
        const Token head = tokens_.next();
        if (head.kind != TokenKind::Atom || head.text != "datafile") {
            fail(head, ListFileExpectation::Token, "datafile");
        }
        std::vector<RegulatorModel> models;
        // The items may come in any order, repeat or be absent. A text that ends early yields an
        // End token, which is not Open and so fails here instead of looping for ever.
        for (Token t = tokens_.next(); t.kind != TokenKind::Close; t = tokens_.next()) {
            if (t.kind != TokenKind::Open) {
                fail(t, ListFileExpectation::DatafileItem);
            }
            const Token item = tokens_.next();
            if (item.kind == TokenKind::Atom && item.text == "version") {
                const Token v = tokens_.next();
                if (v.kind != TokenKind::Atom || (v.text != "1" && v.text != "2")) {
                    fail(v, ListFileExpectation::Version);
                }
                expectToken(TokenKind::Close, ")");
            } else if (item.kind == TokenKind::Atom &&
                       (item.text == "date" || item.text == "tool")) {
                const Token v = tokens_.next();
                // The closed flag tells a finished string from one that ran to the end of the text
                // for want of its quote.
                if (v.kind != TokenKind::String || !v.closed) {
                    fail(v, ListFileExpectation::Text);
                }
                expectToken(TokenKind::Close, ")");
            } else if (item.kind == TokenKind::Atom && item.text == "regulators") {
                // Several regulators forms add to the same vector, so the check for repeated names
                // spans them all.
                regulators(models);
            } else {
                fail(item, ListFileExpectation::DatafileItem);
            }
        }
        const Token end = tokens_.next();
        if (end.kind != TokenKind::End) {
            fail(end, ListFileExpectation::EndOfFile);
        }
        return models;
    }

private:
    // Because this never returns, callers may use a value right after the check that calls it. The
    // position reported is the start of the offending token.
    [[noreturn]] static void fail(const Token& at, ListFileExpectation expected,
                                  std::string token = {}) {
        throw Failure{{at.line, at.column, expected, std::move(token)}};
    }

    // Only the kind is compared; text is what the error names as expected.
    void expectToken(TokenKind kind, std::string_view text) {
        const Token t = tokens_.next();
        if (t.kind != kind) {
            fail(t, ListFileExpectation::Token, std::string(text));
        }
    }

    DecimalValue number() {
        const Token t = tokens_.next();
        std::optional<DecimalValue> value;
        if (t.kind == TokenKind::Atom) {
            value = ReadNumber(t.text);
        }
        if (!value) {
            fail(t, ListFileExpectation::Number);
        }
        return *value;
    }

    // The sign is tested on the figure as written, before scaling, so that the error can point at
    // its token. Zero is accepted.
    DecimalValue current() {
        const Token t = tokens_.next();
        std::optional<DecimalValue> value;
        if (t.kind == TokenKind::Atom) {
            value = ReadNumber(t.text);
        }
        if (!value) {
            fail(t, ListFileExpectation::Number);
        }
        if (value->significand < 0) {
            fail(t, ListFileExpectation::NonNegative);
        }
        return Micro(*value);
    }

    void regulators(std::vector<RegulatorModel>& models) {
        for (Token t = tokens_.next(); t.kind != TokenKind::Close; t = tokens_.next()) {
            if (t.kind != TokenKind::Open) {
                fail(t, ListFileExpectation::Token, "(");
            }
            const Token head = tokens_.next();
            if (head.kind != TokenKind::Atom || head.text != "regulator") {
                fail(head, ListFileExpectation::Token, "regulator");
            }
            const Token name = tokens_.next();
            if (name.kind != TokenKind::String || !name.closed || name.text.empty()) {
                fail(name, ListFileExpectation::Name);
            }
            // The comparison ignores case, so "ABC" after "abc" is refused, at the position of the
            // second name.
            for (const RegulatorModel& m : models) {
                if (SameRegulatorName(m.name, name.text)) {
                    fail(name, ListFileExpectation::NewName, name.text);
                }
            }
            models.push_back(regulator(name.text));
        }
    }

    // Takes over after the name has been read. Fields may come in any order, and a repeated one
    // overwrites the earlier: reg_vref 1.25 followed by reg_vref_max 1.3 leaves min and typ at
    // 1.25 and max at 1.3.
    RegulatorModel regulator(std::string name) {
        RegulatorModel model;
        model.name = std::move(name);
        bool typed = false;
        // Declared outside the loop because the checks after it report at the closing parenthesis,
        // the place where a missing field is noticed.
        Token t = tokens_.next();
        for (; t.kind != TokenKind::Close; t = tokens_.next()) {
            if (t.kind != TokenKind::Open) {
                fail(t, ListFileExpectation::Token, "(");
            }
            const Token field = tokens_.next();
            // A token that is not an atom gives an empty key, which matches no field and ends in
            // the RegulatorField error. The view points into field, which lives as long as this
            // pass of the loop.
            const std::string_view f =
                field.kind == TokenKind::Atom ? std::string_view(field.text) : std::string_view();
            if (f == "reg_vref_min") {
                model.vrefMin = number();
            } else if (f == "reg_vref_typ") {
                model.vrefTyp = number();
            } else if (f == "reg_vref_max") {
                model.vrefMax = number();
            } else if (f == "reg_vref") {
                const DecimalValue v = number();
                model.vrefMin = model.vrefTyp = model.vrefMax = v;
            } else if (f == "reg_iadj_typ") {
                model.pinCurrentTyp = current();
            } else if (f == "reg_iadj_max") {
                model.pinCurrentMax = current();
            } else if (f == "reg_iadj") {
                const DecimalValue v = current();
                model.pinCurrentTyp = model.pinCurrentMax = v;
            } else if (f == "reg_type") {
                const Token type = tokens_.next();
                if (type.kind == TokenKind::Atom && type.text == "normal") {
                    model.topology = Topology::AcrossR2;
                } else if (type.kind == TokenKind::Atom && type.text == "3terminal") {
                    model.topology = Topology::AcrossR1;
                } else {
                    fail(type, ListFileExpectation::RegulatorType);
                }
                typed = true;
            } else {
                fail(field, ListFileExpectation::RegulatorField);
            }
            expectToken(TokenKind::Close, ")");
        }
        // Checked only once the form is complete, since the fields have no fixed order. A negative
        // reference is allowed, a zero one is not.
        if (!model.vrefTyp || model.vrefTyp->significand == 0) {
            fail(t, ListFileExpectation::Reference);
        }
        if (!typed) {
            fail(t, ListFileExpectation::Type);
        }
        // The order is numeric, so a negative part lists its most negative figure as min: -1.287,
        // -1.25, -1.213. An absent bound passes.
        const bool ordered = (!model.vrefMin || Compare(*model.vrefMin, *model.vrefTyp) <= 0) &&
                             (!model.vrefMax || Compare(*model.vrefTyp, *model.vrefMax) <= 0);
        if (!ordered) {
            fail(t, ListFileExpectation::Ordered);
        }
        return model;
    }

    Tokens tokens_;
};

// Exactly, in the form "%g" gives a value of six digits or fewer: plain
// from 1e-4 up to the digits' own width, an exponent of two digits or more
// beyond.
std::string NumberText(DecimalValue value) {
    value = Normalized(value);
    std::string digits =
        std::to_string(value.significand < 0 ? -value.significand : value.significand);
    const std::string sign = value.significand < 0 ? "-" : "";
    if (value.significand == 0) {
        return "0";
    }
    const int count = static_cast<int>(digits.size());
    // For 125e-2 there are three digits and the first stands for 10^0, so leading is 3 - 2 - 1 =
    // 0.
    const int leading = value.exponent + count - 1; // the power of ten of the first digit
    // More than six digits widen the plain form instead of being rounded off. With six or fewer,
    // 100000 stays plain and 1000000 becomes 1e+06.
    const int precision = count > 6 ? count : 6;
    if (leading < -4 || leading >= precision) {
        std::string mantissa = digits.substr(0, 1);
        if (count > 1) {
            mantissa += "." + digits.substr(1);
        }
        const int e = leading < 0 ? -leading : leading;
        std::string exponent = std::to_string(e);
        if (exponent.size() < 2) {
            exponent.insert(0, "0");
        }
        return sign + mantissa + "e" + (leading < 0 ? "-" : "+") + exponent;
    }
    if (value.exponent >= 0) {
        return sign + digits + std::string(static_cast<std::size_t>(value.exponent), '0');
    }
    // 125e-2 has 3 - 2 = 1 digit before the point and gives "1.25"; 1e-2 has 1 - 2 = -1, so one
    // zero goes between "0." and the digit, giving "0.01".
    const int whole = count + value.exponent; // digits before the point
    if (whole <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    }
    return sign + digits.substr(0, static_cast<std::size_t>(whole)) + "." +
           digits.substr(static_cast<std::size_t>(whole));
}

// The counterpart of the tokenizer's unescaping, which drops a backslash and keeps the character
// after it. Line breaks need no escape, as the tokenizer keeps them inside a string.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            quoted += '\\';
        }
        quoted += ch;
    }
    return quoted + '"';
}

DecimalValue InMicro(DecimalValue v) {
    return {v.significand, v.exponent + 6};
}

} // namespace

// Only Failure is caught; anything else, such as a failed allocation, goes on to the caller. The
// models gathered before a failure are destroyed as the stack unwinds.
std::variant<std::vector<RegulatorModel>, ListFileError> ReadRegulatorList(std::string_view text) {
    try {
        return Reader(text).file();
    } catch (const Failure& failure) {
        return failure.error;
    }
}

// Presence is what counts, not the value: a figure stated as zero is lost as well.
bool LosesFiguresInFileForm(const RegulatorModel& m) {
    return m.minLoadTyp || m.minLoadMax || m.dropoutTyp || m.dropoutMax || m.dropoutCurrent ||
           m.junctionMax || !m.thetaJA.empty();
}

// Does not check the models. For ReadRegulatorList to take the text back, each needs a non-empty
// name that is unique without regard to case, and a nonzero vrefTyp between its bounds.
std::string WriteRegulatorList(std::span<const RegulatorModel> models, std::string_view date,
                               std::string_view tool) {
    std::string out = "(datafile\n  (version 2)\n  (date " + Quoted(date) + ")\n  (tool " +
                      Quoted(tool) + ")\n  (regulators\n";
    for (const RegulatorModel& m : models) {
        out += "    (regulator " + Quoted(m.name);
        // An absent figure writes no field at all, so it reads back as absent and not as zero.
        const auto field = [&](std::string_view key, const std::optional<DecimalValue>& v,
                               bool micro) {
            if (v) {
                out += " (" + std::string(key) + " " + NumberText(micro ? InMicro(*v) : *v) + ")";
            }
        };
        field("reg_vref_min", m.vrefMin, false);
        field("reg_vref_typ", m.vrefTyp, false);
        field("reg_vref_max", m.vrefMax, false);
        field("reg_iadj_typ", m.pinCurrentTyp, true);
        field("reg_iadj_max", m.pinCurrentMax, true);
        // The type is written for every model because the reader refuses a regulator without it.
        // The second parenthesis closes the regulator form.
        out +=
            m.topology == Topology::AcrossR2 ? " (reg_type normal))\n" : " (reg_type 3terminal))\n";
    }
    out += "  )\n)\n";
    return out;
}

} // namespace ostrevo::design

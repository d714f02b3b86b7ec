#pragma once

// Independent statements of the number rules, used as oracles by the checks.
// They lean on glibc's exact strtod/strtold/printf, which is fine for a
// checker running on Linux, while the core itself must not.

#include "fuzz/checks.h"

#include "calc/errors.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

namespace ostrevo::fuzz {

[[noreturn]] void Broken(const std::string& what);

inline void Expect(bool ok, const std::string& what) {
    if (!ok) {
        Broken(what);
    }
}

// Where the text has a line and a column (from 1, the column in bytes): the
// position of a byte, or just past the last one. A reader's error and
// diagnostic must point there.
bool WithinText(std::string_view text, int line, int column);

// The text with control and non-ASCII bytes escaped, for failure messages.
std::string Printable(std::string_view text);

// A double printed with all 17 digits and its bit pattern.
std::string Describe(double value);

enum class ErrorKind { Conversion, DivisionByZero, InvalidOperation, Overflow };

struct TypedError {
    ErrorKind kind;
    std::string message;

    friend bool operator==(const TypedError&, const TypedError&) = default;
};

std::string Describe(const TypedError& error);

// Checks that a caught CalcError is exactly one of the four typed errors and
// carries its fixed message (the conversion error: a quote of some text).
TypedError Classify(const CalcError& error);

// Runs f and returns its value or the typed error it raised; any other
// exception breaks an invariant.
template <class F> auto Outcome(F&& f) -> std::variant<decltype(f()), TypedError> {
    try {
        return f();
    } catch (const InvariantBroken&) {
        throw;
    } catch (const CalcError& e) {
        return Classify(e);
    } catch (const std::exception& e) {
        Broken(std::string("unexpected exception ") + typeid(e).name() + ": " + e.what());
    } catch (...) {
        Broken("unexpected exception of a non-standard type");
    }
}

// The conversion error's what() for text: the message up to a NUL inside the
// text, where the C string that what() returns ends.
std::string ConversionMessage(std::string_view text);

// What converting text must give: the conversion error for a text outside the
// grammar or beyond the 80-bit extended range; otherwise the double nearest
// the decimal or the one reached through extended precision (they differ only
// by double rounding), or the overflow error when the value passes a double.
struct ConversionExpectation {
    bool grammatical = false;
    bool beyondExtended = false;       // the conversion error as well
    bool extendedKnown = true;         // false: no 80-bit type to tell
    std::optional<double> nearest;     // strtod, when finite
    std::optional<double> viaExtended; // (double)strtold, when finite
    bool overflowAllowed = false;

    bool ConversionErrorAllowed() const {
        return !grammatical || beyondExtended || (!extendedKnown && overflowAllowed);
    }
    bool ConversionErrorRequired() const { return !grammatical || beyondExtended; }
};

ConversionExpectation ExpectConversion(std::string_view text, char separator);

// "%f" of the result lines, from the exact decimal expansion of value:
// 18 significant digits, then two decimals, halves away from zero.
std::string ReferenceFixed(double value, char separator);

// Half a unit of the last digit "%f" keeps for value, plus half a unit of the
// 18th significant digit that is rounded first: the largest distance between
// value and the decimal that is printed.
long double FixedTolerance(double value);

// FormatFixed(value) matches ReferenceFixed, and converting it back lands
// within FixedTolerance of value. Shared by the conversion and format checks.
void CheckFixedRoundTrip(double value, char separator);

} // namespace ostrevo::fuzz

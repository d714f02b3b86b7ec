#pragma once

// How the core reports failure; each layer has one way, chosen by who can
// act on the failure.
// - The window's number rules (calc/) return a TNotice inside TCalcOutcome for
//   the mistakes a user makes and the program expects (an empty field, a
//   voltage below the floor): the front end shows it and carries on.
// - They throw the CalcError family below for conversion and arithmetic
//   failures (a text that is no number, a division by zero, an overflow): the
//   message is the platform's, and nothing between the arithmetic and the
//   front end's edge catches it: where the toolkit hands an event to the
//   window's handlers (the general error box; in the Qt window the
//   application object and Guarded), and ostrevo-calc's RunCalculation
//   (stderr, exit status 2).
// - The standard-series library (series/) validates what its callers pass it
//   from outside: the reason a text or a query is refused comes back as a
//   value (NumberTextFault, PairQueryFault), which the command line turns into
//   its own message. A call that breaks a stated precondition (a query the
//   check refused, a range of more decades than doubles have) is a bug in the
//   caller and throws std::invalid_argument or std::length_error.
// - Front ends never throw into the core and the core never shows anything:
//   no layer below a front end writes to a stream or opens a box.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrevo {

// Every failure the core raises derives from CalcError; what() is the message
// the user reads, word for word, without the general error box's full stop.
class CalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number; the message quotes the whole text.
class ConversionError : public CalcError {
public:
    explicit ConversionError(std::string_view text);
};

class DivisionByZeroError : public CalcError {
public:
    DivisionByZeroError();
};

// 0/0, or a standard value outside the signed 64-bit range.
class InvalidOperationError : public CalcError {
public:
    InvalidOperationError();
};

// An input or a result beyond the range of a double.
class OverflowError : public CalcError {
public:
    OverflowError();
};

// The text of the general error box: the message with a full stop appended
// when its last character sorts above '.', as the window and the command line
// both show it ("'abc' is not a valid floating point value.").
std::string ErrorBoxText(std::string_view message);

} // namespace ostrevo

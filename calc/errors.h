#pragma once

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

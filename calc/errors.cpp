#include "calc/errors.h"

#include <string>

namespace ostrevo {

namespace {

std::string ConversionMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

} // namespace

ConversionError::ConversionError(std::string_view text)
    : CalcError(ConversionMessage(text)) {}

DivisionByZeroError::DivisionByZeroError()
    : CalcError("Floating point division by zero") {}

InvalidOperationError::InvalidOperationError()
    : CalcError("Invalid floating point operation") {}

OverflowError::OverflowError()
    : CalcError("Floating point overflow") {}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The box compares the last character's code with '.'; a UTF-8 sequence
    // ends in a byte of 0x80 or more, which stands for a code above '.' too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace ostrevo

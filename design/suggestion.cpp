#include "design/suggestion.h"

#include "series/engineering_number.h"

#include <string>

namespace ostrevo::design {

namespace {

constexpr std::string_view Digits = "0123456789.,";

// How a number is written: plain digits, with the prefix just above the
// one meant (m where u was meant), or otherwise.
enum class Written { Plain, OneAbove, Other };

Written WrittenAs(std::string_view number, char meant) {
    if (number.empty()) {
        return Written::Other;
    }
    const std::size_t letter = number.find_first_not_of(Digits);
    if (letter == std::string_view::npos) {
        return Written::Plain;
    }
    // Only u has a prefix above it that people type for it: m.
    const bool oneAbove = meant == 'u' && number[letter] == 'm' && letter > 0 &&
                          number.find_first_not_of(Digits, letter + 1) == std::string_view::npos;
    return oneAbove ? Written::OneAbove : Written::Other;
}

bool IsZero(std::string_view number) {
    const NumberText read = ParseEngineeringNumber(number);
    return read.fault == NumberTextFault::None && read.value.significand == 0;
}

// The number with the prefix meant: added to plain digits, put in place of
// the prefix above it.
std::string WithPrefix(std::string_view number, Written written, char meant) {
    std::string result(number);
    if (written == Written::Plain) {
        result += meant;
    } else {
        result[number.find_first_not_of(Digits)] = meant;
    }
    return result;
}

// The text with the prefix meant on the value too large (the only value, or
// the top of a range) and on every other non-zero bound written the same
// way; empty when that value is written otherwise.
std::string Suggest(std::string_view text, char meant) {
    const std::size_t dots = text.find("..");
    const std::string_view top = dots == std::string_view::npos ? text : text.substr(dots + 2);
    const Written written = WrittenAs(top, meant);
    if (written == Written::Other) {
        return {};
    }
    if (dots == std::string_view::npos) {
        return WithPrefix(text, written, meant);
    }
    const std::string_view low = text.substr(0, dots);
    const bool lowAlike = WrittenAs(low, meant) == written && !IsZero(low);
    return (lowAlike ? WithPrefix(low, written, meant) : std::string(low)) + ".." +
           WithPrefix(top, written, meant);
}

// Whether a suggestion reads as a value (or range) that would draw no
// warning itself: otherwise it is no help.
bool Helps(std::string_view suggestion, const UsualValues& usual) {
    const std::size_t dots = suggestion.find("..");
    const NumberText top = ParseEngineeringNumber(
        dots == std::string_view::npos ? suggestion : suggestion.substr(dots + 2));
    if (top.fault != NumberTextFault::None || Compare(top.value, usual.above) > 0) {
        return false;
    }
    if (dots == std::string_view::npos) {
        return true;
    }
    const NumberText low = ParseEngineeringNumber(suggestion.substr(0, dots));
    return low.fault == NumberTextFault::None && Compare(low.value, top.value) <= 0;
}

} // namespace

std::optional<UsualValues> UsualValuesOf(Field field) {
    switch (field) {
    case Field::Vout:
        return UsualValues{{1, 3}, Unit::Volt, 'm'};
    case Field::Vref:
        return UsualValues{{5, 0}, Unit::Volt, 'm'};
    case Field::Iadj:
    case Field::IadjRange:
        return UsualValues{{1, -3}, Unit::Ampere, 'u'};
    default:
        return std::nullopt;
    }
}

std::optional<Warning> UnlikelyValue(Field field, DecimalValue value, std::string_view text) {
    const std::optional<UsualValues> usual = UsualValuesOf(field);
    if (!usual || Compare(value, usual->above) <= 0) {
        return std::nullopt;
    }
    Warning warning;
    warning.field = field;
    warning.unit = usual->unit;
    warning.value = value;
    if (std::string suggestion = Suggest(text, usual->prefix); Helps(suggestion, *usual)) {
        warning.suggestion = std::move(suggestion);
    }
    return warning;
}

} // namespace ostrevo::design

/*
 * Reads a resistance as parts lists write it, such as "4,7 kOhm ±1% / 0603", into a DecimalValue
 * or a fault that says why not. ReadBinValue cuts the text at the first slash, joins the words of
 * the value and allows one tolerance after them, whose figure is checked but not kept.
 * EngineeringSpelling then drops the unit and unifies the prefix, and Checked holds the parsed
 * number to ResistanceLimits.
 */
#include "design/bin_value.h"

#include "series/engineering_number.h"
#include "series/pair_search.h"

#include <array>
#include <string>
#include <vector>

namespace ostrevo::design {

namespace {

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The suffix must be in lower case already, since only text is lowered. Bytes beyond ASCII are
// compared as they are, so a Cyrillic unit has to match in case too.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (Lower(tail[i]) != suffix[i]) {
            return false;
        }
    }
    return true;
}

// The words are views into text, which must outlive them; blanks alone give no words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

// "1", "0.5", "2,5": a tolerance's figure.
bool IsPlainNumber(std::string_view text) {
    // Takes no sign and at most one separator, and needs a digit: "5." and ".5" pass, "." and an
    // empty text do not.
    std::size_t digits = 0;
    bool separator = false;
    for (const char ch : text) {
        if (IsDigit(ch)) {
            ++digits;
        } else if ((ch == '.' || ch == ',') && !separator) {
            separator = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

constexpr std::string_view PlusMinus = "\xC2\xB1"; // ±

std::string_view WithoutPlusMinus(std::string_view word) {
    if (word.starts_with(PlusMinus)) {
        return word.substr(PlusMinus.size());
    }
    if (word.starts_with("+-")) {
        return word.substr(2);
    }
    return word;
}

// The units a value's text may end with, after its prefix; the ohm sign
// U+2126 and the Greek capital omega both, which keyboards and fonts mix.
constexpr std::array<std::string_view, 5> Units = {"ohms", "ohm", "\xE2\x84\xA6", "\xCE\xA9",
                                                   "\xD0\x9E\xD0\xBC" /* Ом */};

// The prefixes other writers use, as the engineering numbers write them.
struct PrefixSpelling {
    std::string_view written;
    std::string_view engineering;
};
// The order matters: "10мк" also ends with "к", so the longer "мк" has to be tried first.
constexpr std::array<PrefixSpelling, 6> PrefixSpellings = {{
    {"meg", "M"},              // SPICE
    {"\xD0\xBC\xD0\xBA", "u"}, // мк
    {"\xD0\xBA", "k"},         // к
    {"\xD0\x9C", "M"},         // М
    {"\xD0\xBC", "m"},         // м
    {"\xD0\x93", "G"},         // Г
}};

// value without its unit and with its prefix as the engineering numbers
// write it: "10kOhm" -> "10k", "1MEG" -> "1M", "4,7кОм" -> "4,7k".
std::string EngineeringSpelling(std::string_view value) {
    for (const std::string_view unit : Units) {
        if (EndsWithNoCase(value, unit)) {
            value.remove_suffix(unit.size());
            break;
        }
    }
    for (const PrefixSpelling& p : PrefixSpellings) {
        // Only "meg" is matched in any case; for the Cyrillic letters case carries meaning, "М"
        // becoming "M" and "м" becoming "m".
        const bool matches =
            p.written == "meg" ? EndsWithNoCase(value, p.written) : value.ends_with(p.written);
        // A prefix with nothing before it is left as it is.
        if (matches && value.size() > p.written.size()) {
            return std::string(value.substr(0, value.size() - p.written.size())) +
                   std::string(p.engineering);
        }
    }
    return std::string(value);
}

std::variant<DecimalValue, BinValueFault> Checked(const NumberText& number) {
    if (number.fault == NumberTextFault::OutOfRange) {
        return BinValueFault::OutsideLimits;
    }
    if (number.fault != NumberTextFault::None) {
        return BinValueFault::NotAResistance;
    }
    const DecimalValue value = Normalized(number.value);
    if (value.significand <= 0) {
        return BinValueFault::NotPositive;
    }
    // The range is tested first so that whatever WithinLimits still rejects can be reported as
    // finer than the step.
    if (Compare(value, ResistanceLimits.step) < 0 || Compare(value, ResistanceLimits.max) > 0) {
        return BinValueFault::OutsideLimits;
    }
    if (!WithinLimits(value, ResistanceLimits)) {
        return BinValueFault::FinerThanStep;
    }
    return value;
}

} // namespace

std::string_view TrimmedBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Exactly one leading letter, an R: "R12" and " r3" pass, "RN1" and "12" do not. What follows the
// letter is not checked.
bool IsResistorReference(std::string_view reference) {
    reference = TrimmedBlanks(reference);
    std::size_t letters = 0;
    while (letters < reference.size() &&
           ((reference[letters] >= 'A' && reference[letters] <= 'Z') ||
            (reference[letters] >= 'a' && reference[letters] <= 'z'))) {
        ++letters;
    }
    return letters == 1 && (reference.front() == 'R' || reference.front() == 'r');
}

std::variant<DecimalValue, BinValueFault> ReadBinValue(std::string_view text) {
    // "+/-" holds a slash that is no package's.
    std::string spelled(text);
    // Left alone, "10k +/-5%" would be cut at its slash to "10k +".
    for (std::size_t at = spelled.find("+/-"); at != std::string::npos;
         at = spelled.find("+/-", at)) {
        spelled.replace(at, 3, PlusMinus);
    }
    std::string_view rest(spelled);
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        rest = rest.substr(0, slash);
    }
    const std::vector<std::string_view> words = Words(rest);
    // The value's words, then the tolerance; a word after the first that
    // starts with a digit is no unit or prefix ("4 7k").
    std::string value;
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        const std::string_view w = WithoutPlusMinus(words[i]);
        // Covers "5%" as one word and "5 %" as two; a lone "%" has no digits and is not a
        // tolerance.
        const bool tolerance = (w.ends_with('%') && IsPlainNumber(w.substr(0, w.size() - 1))) ||
                               (i + 1 < words.size() && words[i + 1] == "%" && IsPlainNumber(w));
        if (tolerance) {
            break;
        }
        // Comes after the tolerance test, which would otherwise lose the "5%" in "10k 5%" to this
        // refusal.
        if (i > 0 && (IsDigit(words[i].front()) || words[i].front() == '.')) {
            return BinValueFault::NotAResistance;
        }
        // Joined without blanks, so "10 k Ohm" is read as "10kOhm".
        value += words[i];
    }
    // Reached with no value by an empty text, by "/0603" and by a tolerance alone.
    if (value.empty()) {
        return BinValueFault::NotAResistance;
    }
    if (i < words.size()) {
        // One tolerance, as one word or as a number and "%".
        i += words[i].ends_with('%') ? 1U : 2U;
        // i now stands just past the tolerance, so anything left over, as in "10k 5% 1%", is
        // refused.
        if (i != words.size()) {
            return BinValueFault::NotAResistance;
        }
    }
    return Checked(ParseEngineeringNumber(EngineeringSpelling(value)));
}

} // namespace ostrevo::design

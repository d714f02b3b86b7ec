/*
 * Writes resistor combinations and divider legs as one line of text, and gives each kind of
 * combination a fixed key. A leg of several resistors is turned into a combination and takes the
 * same path as any other, with its total value appended. The keys, unlike the texts, depend on
 * neither language nor separator.
 */
#include "present/composition.h"

#include "present/quantity_format.h"

#include <vector>

namespace ostrevo::design {

// Parts keep the order of c.parts. p[0] is read whatever the kind, so there must be at least one
// part, and three for the two mixed kinds.
std::string CompositionText(const Combination& c, TLanguage language, char separator) {
    using K = CombinationKind;
    std::vector<std::string> p;
    for (const DecimalValue& part : c.parts) {
        p.push_back(FormatEngineering(part, Unit::Ohm, language, separator));
    }
    const auto joined = [&](std::string_view sign) {
        std::string text = p[0];
        for (std::size_t i = 1; i < p.size(); ++i) {
            text += std::string(" ") + std::string(sign) + " " + p[i];
        }
        return text;
    };
    switch (c.kind) {
    case K::Single:
        return p[0];
    case K::Series:
        return joined("+");
    case K::Parallel:
        return joined("∥");
    case K::SeriesWithParallel:
        return p[0] + " + (" + p[1] + " ∥ " + p[2] + ")";
    case K::ParallelWithSeries:
        return p[0] + " ∥ (" + p[1] + " + " + p[2] + ")";
    }
    return p[0];
}

namespace {

// "720.000 Ω" as "720 Ω", "8.250 kΩ" as "8.25 kΩ": a series leg's value is
// often whole, and the zeros would read as a precision the parts lack.
std::string WithoutTrailingZeros(std::string text, char separator) {
    const std::size_t unit = text.find(' ');
    const std::size_t point = text.find(separator);
    if (unit == std::string::npos || point == std::string::npos || point > unit) {
        return text;
    }
    std::size_t end = unit;
    // "8.250 kΩ" has its point at 1 and its space at 5: end stops at 4, and one character is
    // erased.
    while (end > point + 1 && text[end - 1] == '0') {
        --end;
    }
    // With nothing but zeros after it, the separator goes as well.
    if (end == point + 1) {
        end = point;
    }
    return text.erase(end, unit - end);
}

} // namespace

// A single resistor prints its own value and ignores ohms.
std::string LegText(const Leg& leg, double ohms, TLanguage language, char separator) {
    if (leg.kind == LegKind::Single) {
        return FormatEngineering(leg.first, Unit::Ohm, language, separator);
    }
    return CompositionText(CombinationOf(leg), language, separator) + " = " +
           WithoutTrailingZeros(FormatSi(ohms, Unit::Ohm, 3, language, separator), separator);
}

std::string_view CombinationKindKey(CombinationKind kind) {
    using K = CombinationKind;
    switch (kind) {
    case K::Single:
        return "single";
    case K::Series:
        return "series";
    case K::Parallel:
        return "parallel";
    case K::SeriesWithParallel:
        return "series_with_parallel";
    case K::ParallelWithSeries:
        return "parallel_with_series";
    }
    return "single";
}

} // namespace ostrevo::design

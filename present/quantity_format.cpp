/*
 * Writes quantities as text along two paths. A DecimalValue keeps its exact digits: PrefixPower
 * picks the SI prefix and PlainDigits moves the decimal point, with no floating point involved. A
 * double is rounded to a number of places, or written in the shortest form that reads back. Both
 * paths take their prefixes from the one table, Prefixes.
 */
#include "present/quantity_format.h"

#include "calc/float_chars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ostrevo::design {

namespace {

struct SiPrefix {
    int power;
    TTextKey symbol; // none for the unit itself
};

// The count of the texts serves as a mark and must be tested before any lookup, as PrefixSymbol
// does.
constexpr TTextKey NoPrefix = TextKeyCount;

// Must stay ascending in steps of 3: PrefixPower takes its limits from the two ends, and the loops
// in FormatSi and EngineeringPower keep the last entry that fits.
constexpr std::array<SiPrefix, 8> Prefixes = {{
    {-12, tkPicoPrefix},
    {-9, tkNanoPrefix},
    {-6, tkMicroPrefix},
    {-3, tkMilliPrefix},
    {0, NoPrefix},
    {3, tkKiloPrefix},
    {6, tkMegaPrefix},
    {9, tkGigaPrefix},
}};

std::string_view PrefixSymbol(const SiPrefix& prefix, TLanguage language) {
    return prefix.symbol == NoPrefix ? std::string_view() : Text(prefix.symbol, language);
}

// The exact digits of significand x 10^exponent in plain decimal notation.
std::string PlainDigits(DecimalValue value, char separator) {
    // Negating as unsigned gives the magnitude of even the most negative significand, where signed
    // negation would overflow.
    std::string digits = std::to_string(value.significand < 0
                                            ? 0 - static_cast<unsigned long long>(value.significand)
                                            : static_cast<unsigned long long>(value.significand));
    std::string text = value.significand < 0 ? "-" : "";
    if (value.exponent >= 0) {
        text += digits;
        // Zero gets no padding, or {0, 3} would read 0000.
        if (value.significand != 0) {
            text.append(static_cast<std::size_t>(value.exponent), '0');
        }
        return text;
    }
    const auto fraction = static_cast<std::size_t>(-static_cast<long>(value.exponent));
    // Pads so that one digit is left before the separator: {5, -3} becomes 0005, which splits into
    // 0 and 005.
    if (digits.size() <= fraction) {
        digits.insert(0, fraction - digits.size() + 1, '0');
    }
    text += digits.substr(0, digits.size() - fraction);
    text += separator;
    text += digits.substr(digits.size() - fraction);
    return text;
}

// The power of ten of the prefix that leaves 1 to 999 before the separator,
// within the prefixes there are; 0 for zero.
long PrefixPower(DecimalValue value) {
    if (value.significand == 0) {
        return 0;
    }
    // The power of ten of the first digit: {47, 2} is 4700 and gives 3, {47, -2} is 0.47 and gives
    // -1. The floor below turns -1 into -3, hence 470 m; plain division would round towards zero
    // and give 0.
    const long leading = static_cast<long>(DigitCount(value.significand)) - 1 + value.exponent;
    // Floor division by 3, then kept within the prefixes there are.
    long power = (leading >= 0 ? leading : leading - 2) / 3 * 3;
    // Beyond the table the end prefix stays and the digits grow: 10^13 is written as 10000 G.
    power = power < Prefixes.front().power ? Prefixes.front().power : power;
    return power > Prefixes.back().power ? Prefixes.back().power : power;
}

} // namespace

std::string_view UnitSymbol(Unit unit, TLanguage language) {
    switch (unit) {
    case Unit::Volt:
        return Text(tkVoltUnit, language);
    case Unit::Ampere:
        return Text(tkAmpereUnit, language);
    case Unit::Ohm:
        return Text(tkOhmUnit, language);
    case Unit::Watt:
        return Text(tkWattUnit, language);
    case Unit::Farad:
        return Text(tkFaradUnit, language);
    case Unit::Hertz:
        return Text(tkHertzUnit, language);
    case Unit::Celsius:
        return Text(tkCelsiusUnit, language);
    case Unit::Theta:
        return Text(tkThetaUnit, language);
    case Unit::Percent:
        break;
    }
    return "%";
}

std::string FormatEngineering(DecimalValue value, Unit unit, TLanguage language, char separator) {
    if (unit == Unit::Percent) {
        return FormatExact(value, separator) + " %";
    }
    if (unit == Unit::Celsius || unit == Unit::Theta) {
        return FormatExact(value, separator) + ' ' + std::string(UnitSymbol(unit, language));
    }
    value = Normalized(value);
    const long power = PrefixPower(value);
    std::string_view symbol;
    for (const SiPrefix& prefix : Prefixes) {
        if (prefix.power == power) {
            symbol = PrefixSymbol(prefix, language);
        }
    }
    // Taking the prefix's power off the exponent only moves the point: {47, 2} with power 3
    // becomes {47, -1}, or 4.7.
    std::string text =
        PlainDigits({value.significand, static_cast<int>(value.exponent - power)}, separator);
    text += ' ';
    text += symbol;
    text += UnitSymbol(unit, language);
    return text;
}

std::string FormatDecimals(double value, int decimals, char separator, bool showPlus) {
    if (value == 0) {
        return "0";
    }
    // Room for the longest double, which has 309 digits before the point, with its sign and the
    // usual few places. If the write fails the text is empty.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        WriteFixed(buffer.data(), buffer.data() + buffer.size(), value, decimals);
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    for (char& ch : text) {
        ch = ch == '.' ? separator : ch;
    }
    // Tests the value before rounding, so 0.00001 to 3 places reads +0.000 and still shows which
    // side of zero it is on.
    if (showPlus && value > 0) {
        text.insert(0, 1, '+');
    }
    return text;
}

std::string FormatSi(double value, Unit unit, int decimals, TLanguage language, char separator,
                     bool showPlus) {
    // Neither zero nor a non-finite value has a prefix to choose, so these come back without a
    // unit.
    if (value == 0 || !std::isfinite(value)) {
        return FormatDecimals(value, decimals, separator, showPlus);
    }
    const double magnitude = std::fabs(value);
    // The largest prefix that leaves at least 1 before the separator once
    // rounded; the smallest one when none does.
    const SiPrefix* chosen = &Prefixes.front();
    for (const SiPrefix& prefix : Prefixes) {
        const double scaled = magnitude / std::pow(10.0, prefix.power);
        // Rounding comes before the test so that 0.9996 V to 2 places reads 1.00 V and not 999.60
        // mV.
        const double rounded =
            std::round(scaled * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        if (rounded >= 1) {
            chosen = &prefix;
        }
    }
    std::string text =
        FormatDecimals(value / std::pow(10.0, chosen->power), decimals, separator, showPlus);
    text += ' ';
    text += PrefixSymbol(*chosen, language);
    text += UnitSymbol(unit, language);
    return text;
}

std::string FormatPlain(double value) {
    std::array<char, 400> buffer{};
    // + 0.0 turns -0 into 0, which json and spreadsheets read alike.
    const auto [end, error] =
        WriteShortestFixed(buffer.data(), buffer.data() + buffer.size(), value + 0.0);
    return {buffer.data(), error == std::errc{} ? end : buffer.data()};
}

std::string FormatExact(DecimalValue value, char separator) {
    return PlainDigits(Normalized(value), separator);
}

std::string FormatTypable(DecimalValue value, char separator) {
    value = Normalized(value);
    const long power = PrefixPower(value);
    std::string text =
        PlainDigits({value.significand, static_cast<int>(value.exponent - power)}, separator);
    // The letters ParseEngineeringNumber reads, by power from pico up.
    constexpr std::string_view Letters = "pnum kMG";
    if (power != 0) {
        // Powers -12 to 9 map to indices 0 to 7, so 3 gives index 5, the k. The blank at index 4
        // stands for power 0, which the condition skips.
        text += Letters[static_cast<std::size_t>((power + 12) / 3)];
    }
    return text;
}

std::string FormatFixedDigits(DecimalValue value, char separator) {
    return PlainDigits(value, separator);
}

double PowerOfTen(int power) {
    double scale = 1;
    for (int i = 0; i < std::abs(power); ++i) {
        scale *= 10;
    }
    return power < 0 ? 1 / scale : scale;
}

// Unlike FormatSi this does not round first: 0.9996 gives -3. A magnitude below the smallest
// prefix keeps -12.
int EngineeringPower(double magnitude) {
    magnitude = std::fabs(magnitude);
    int power = Prefixes.front().power;
    for (const SiPrefix& prefix : Prefixes) {
        if (magnitude / PowerOfTen(prefix.power) >= 1) {
            power = prefix.power;
        }
    }
    // No prefix passes the test for zero, which would otherwise end up with the smallest one.
    return magnitude == 0 ? 0 : power;
}

// A power that is not in the table gives the bare unit.
std::string PrefixedUnit(int power, Unit unit, TLanguage language) {
    std::string text;
    for (const SiPrefix& prefix : Prefixes) {
        if (prefix.power == power) {
            text = PrefixSymbol(prefix, language);
        }
    }
    return text + std::string(UnitSymbol(unit, language));
}

std::string FormatPlain(DecimalValue value) {
    return FormatExact(value, '.');
}

} // namespace ostrevo::design

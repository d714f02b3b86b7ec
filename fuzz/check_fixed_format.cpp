#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "calc/conversion.h"
#include "calc/fixed_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ostrevo::fuzz {

void CheckFixedRoundTrip(double value, char separator) {
    const std::string what = "FormatFixed(" + Describe(value) + ", '" + separator + "')";
    const auto formatted = Outcome([&] { return FormatFixed(value, separator); });
    if (const auto* error = std::get_if<TypedError>(&formatted)) {
        Broken(what + " raised " + Describe(*error));
    }
    const std::string& text = std::get<std::string>(formatted);
    const std::string reference = ReferenceFixed(value, separator);
    Expect(text == reference,
           what + " gave " + Printable(text) + ", expected " + Printable(reference));

    const auto back = Outcome([&] { return StrToFloat(text, separator); });
    if (const auto* error = std::get_if<TypedError>(&back)) {
        Broken(what + " gave " + Printable(text) + ", which reads back as " + Describe(*error));
    }
    const double readBack = std::get<double>(back);
    // The printed decimal lies within the tolerance of value; reading it back
    // may add the rounding to a double, one unit in the last place at most.
    const double larger = std::max(std::fabs(value), std::fabs(readBack));
    const long double ulp =
        std::nextafter(larger, std::numeric_limits<double>::infinity()) - larger;
    const long double distance =
        std::fabs(static_cast<long double>(readBack) - static_cast<long double>(value));
    Expect(distance <= FixedTolerance(value) * (1 + 1e-15L) + ulp,
           what + " gave " + Printable(text) + ", which reads back as " + Describe(readBack));
}

void CheckFixedFormat(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[17] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    const char separator = bytes[8] == '.' ? '.' : ',';
    std::int64_t integer = 0;
    std::memcpy(&integer, bytes + 9, sizeof integer);

    // Calculate raises the overflow error before an infinity reaches the
    // format, and no operation it performs yields a NaN.
    if (std::isfinite(value)) {
        CheckFixedRoundTrip(value, separator);
    }
    const std::string formatted = FormatInteger(integer);
    Expect(formatted == std::to_string(integer),
           "FormatInteger(" + std::to_string(integer) + ") gave " + Printable(formatted));
}

} // namespace ostrevo::fuzz

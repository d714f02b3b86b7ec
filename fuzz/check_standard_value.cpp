#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "calc/fixed_format.h"
#include "calc/standard_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace ostrevo::fuzz {

namespace {

// 2^63: the first value a signed 64-bit integer cannot hold.
constexpr long double TwoTo63 = 9223372036854775808.0L;

// Whether whole.tenths is an entry of the table times a power of ten: below
// 10 ohms the entry itself with its decimal, above it whole ohms.
bool IsSeriesMember(TStandardValue standard) {
    if (standard.whole < 10) {
        const std::int64_t inTenths = standard.whole * 10 + standard.tenths;
        return std::any_of(E24Values.begin(), E24Values.end(), [&](double entry) {
            return entry < 10 && std::llround(entry * 10) == inTenths;
        });
    }
    std::int64_t whole = standard.whole;
    while (whole > 100 && whole % 10 == 0) {
        whole /= 10;
    }
    return std::any_of(E24Values.begin(), E24Values.end(),
                       [&](double entry) { return entry >= 10 && entry == double(whole); });
}

// The distance from value to the nearest series member of value's decade and
// its two neighbours (one of them holds the true nearest one).
long double NearestDistance(double value) {
    const int decade = std::max(0, static_cast<int>(std::floor(std::log10(value))) - 1);
    long double best = std::numeric_limits<long double>::infinity();
    for (int k = std::max(0, decade - 1); k <= decade + 1; ++k) {
        const long double scale = std::pow(10.0L, static_cast<long double>(k));
        for (const double entry : E24Values) {
            if (k > 0 && entry < 10) {
                continue; // above 100 ohms values are whole
            }
            best = std::min(best, std::fabs(entry * scale - static_cast<long double>(value)));
        }
    }
    return best;
}

} // namespace

void CheckStandardValue(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[9] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    const char separator = bytes[8] == '.' ? '.' : ',';
    const std::string what = "NearestStandardValue(" + Describe(value) + ")";
    const auto outcome = Outcome([&] { return NearestStandardValue(value); });
    if (!std::isfinite(value)) {
        // Calculate never hands these over; they have no integer to give.
        const auto* error = std::get_if<TypedError>(&outcome);
        Expect(error && error->kind == ErrorKind::InvalidOperation,
               what + " did not raise the invalid operation");
        return;
    }

    // The far-negative inputs are kept as they are, truncated; the series'
    // largest values reach past the integer range from about 9.55e18.
    const bool farNegative = value <= -9999999.0;
    if (const auto* error = std::get_if<TypedError>(&outcome)) {
        Expect(error->kind == ErrorKind::InvalidOperation, what + " raised " + Describe(*error));
        Expect(farNegative ? value < -TwoTo63 : value > 9.0e18L,
               what + " raised " + Describe(*error));
        return;
    }
    const TStandardValue standard = std::get<TStandardValue>(outcome);
    const std::string result = what + " gave {" + std::to_string(standard.whole) + ", " +
                               std::to_string(standard.tenths) + "}";
    Expect(standard.tenths >= 0 && standard.tenths <= 9, result);
    Expect(standard.tenths == 0 || (standard.whole > -10 && standard.whole < 10), result);

    const std::string printed = FormatStandardValue(standard, separator);
    std::string expectedPrint = FormatInteger(standard.whole);
    if (standard.tenths != 0) {
        expectedPrint += separator;
        expectedPrint += static_cast<char>('0' + standard.tenths);
    }
    Expect(printed == expectedPrint, result + ", printed " + Printable(printed));

    if (farNegative) {
        Expect(value >= -TwoTo63, result + " instead of raising the invalid operation");
        Expect(standard.whole == static_cast<std::int64_t>(value) && standard.tenths == 0, result);
        return;
    }
    Expect(static_cast<long double>(value) < 1e19L, result + " instead of raising");
    if (value < 1.0) {
        Expect(standard == TStandardValue{1, 0}, result);
        return;
    }
    Expect(IsSeriesMember(standard), result + ", which is not in the series");
    // The nearest member, give or take the scaling's rounding on exact ties.
    const long double chosen = static_cast<long double>(standard.whole) + standard.tenths / 10.0L;
    const long double distance = std::fabs(chosen - static_cast<long double>(value));
    Expect(distance <= NearestDistance(value) + 1e-12L * value,
           result + ", which is not the nearest member");
}

} // namespace ostrevo::fuzz

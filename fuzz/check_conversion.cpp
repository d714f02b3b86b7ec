/*
 * Feeds StrToFloat an arbitrary text and holds its result against what ExpectConversion works out
 * for the same text. The first byte picks the separator and the rest is the text, which may be
 * empty. A failure must be of a kind the expectation allows; a number must match one of the
 * expected doubles, and then goes on to CheckFixedRoundTrip to be formatted and read back.
 */
#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "calc/conversion.h"

#include <cmath>

namespace ostrevo::fuzz {

void CheckConversion(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    const char separator = data[0] == '.' ? '.' : ',';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string input = Printable(text) + " with separator '" + separator + "'";

    const ConversionExpectation expected = ExpectConversion(text, separator);
    const auto outcome = Outcome([&] { return StrToFloat(text, separator); });

    if (const auto* error = std::get_if<TypedError>(&outcome)) {
        if (error->kind == ErrorKind::Conversion) {
            Expect(error->message == ConversionMessage(text),
                   "conversion error " + Printable(error->message) + " does not quote " + input);
            Expect(expected.ConversionErrorAllowed(), "conversion error for the number " + input);
        } else {
            Expect(error->kind == ErrorKind::Overflow && expected.overflowAllowed,
                   Describe(*error) + " for " + input);
        }
        return;
    }
    const double value = std::get<double>(outcome);
    Expect(!expected.ConversionErrorRequired(),
           input + " converted to " + Describe(value) + " instead of failing");
    Expect(std::isfinite(value), input + " converted to " + Describe(value));
    // Two results are accepted, since rounding straight to double and rounding through the
    // extended format first can differ in the last place. The comparison is exact, though -0.0
    // equals 0.0.
    const bool nearest = expected.nearest && value == *expected.nearest;
    const bool viaExtended = expected.viaExtended && value == *expected.viaExtended;
    Expect(nearest || viaExtended,
           input + " converted to " + Describe(value) + "; nearest double " +
               (expected.nearest ? Describe(*expected.nearest) : "none") + ", through extended " +
               (expected.viaExtended ? Describe(*expected.viaExtended) : "none"));
    CheckFixedRoundTrip(value, separator);
}

} // namespace ostrevo::fuzz

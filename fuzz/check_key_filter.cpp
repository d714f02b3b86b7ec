/*
 * Plays a series of typed UTF-16 units through FilterNumberKey against one separator and checks
 * what each delivers. The first two bytes are the separator, which can be any unit, and each
 * further pair is a key; an odd last byte is ignored.
 */
#include "fuzz/checks.h"
#include "fuzz/reference.h"

#include "calc/key_filter.h"

namespace ostrevo::fuzz {

namespace {

char16_t ReadUnit(const std::uint8_t* bytes) {
    // The low byte comes first: 2c 00 is U+002c, the comma.
    return static_cast<char16_t>(bytes[0] | (bytes[1] << 8));
}

std::string Hex(char16_t unit) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += digits[(unit >> shift) & 0xf];
    }
    return out;
}

} // namespace

void CheckKeyFilter(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return;
    }
    const char16_t separator = ReadUnit(data);
    constexpr char16_t backspace = 8;
    for (std::size_t i = 2; i + 1 < size; i += 2) {
        const char16_t typed = ReadUnit(data + i);
        const char16_t delivered = FilterNumberKey(typed, separator);
        const std::string what =
            "FilterNumberKey(" + Hex(typed) + ", " + Hex(separator) + ") gave " + Hex(delivered);
        // Only a digit, the separator, backspace or nothing ever reaches a field.
        const bool isDigit = delivered >= u'0' && delivered <= u'9';
        Expect(isDigit || delivered == separator || delivered == backspace || delivered == 0, what);
        // Digits and backspace are tested before the separator, because the fuzzed separator may
        // itself be a digit or backspace; such a key must still arrive unchanged.
        if ((typed >= u'0' && typed <= u'9') || typed == backspace) {
            Expect(delivered == typed, what);
        } else if (typed == u'.' || typed == u',') {
            Expect(delivered == separator, what);
        } else if (typed == separator) {
            // A locale's own separator key may pass or be swallowed.
            Expect(delivered == separator || delivered == 0, what);
        } else {
            Expect(delivered == 0, what);
        }
    }
}

} // namespace ostrevo::fuzz

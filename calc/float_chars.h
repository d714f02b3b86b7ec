#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

// The four conversions between doubles and text that the core uses, behind
// one name each. Where the standard library has floating-point from_chars and
// to_chars they are the library's; elsewhere (the WebAssembly toolchain's
// libc++ lacks them) they are the exact fallback below, which the check table
// holds byte for byte against the standard library on the same inputs.
namespace ostrevo {

// The exact fallback, compiled on every platform so that it can be checked.
// Each function behaves as the std:: call named beside it: same accepted
// text, same rounding (to nearest, ties to even), same result codes.
namespace fallback {

// std::from_chars(first, last, value), chars_format::general: decimal digits
// with an optional point and exponent, "inf", "infinity", "nan". A value that
// overflows, or rounds to zero from non-zero digits, is result_out_of_range
// and leaves value alone.
std::from_chars_result ParseDouble(const char* first, const char* last, double& value);

// std::to_chars(first, last, value): the shortest text that reads back as
// value, in fixed or scientific form, whichever is shorter (fixed on a tie).
std::to_chars_result WriteShortest(char* first, char* last, double value);

// std::to_chars(first, last, value, chars_format::fixed): the shortest fixed
// text that reads back as value; from 2^53 on, where every double is an
// integer, that is the exact integer.
std::to_chars_result WriteShortestFixed(char* first, char* last, double value);

// std::to_chars(first, last, value, chars_format::fixed, precision): the exact
// value rounded to precision decimals, halves to even.
std::to_chars_result WriteFixed(char* first, char* last, double value, int precision);

} // namespace fallback

// libstdc++ (GCC 11 on) and MSVC announce both directions with this macro.
// A build may ask for the fallback all the same (OSTREVO_FALLBACK_FLOAT_CHARS):
// libstdc++ keeps every variant of its conversions (float, double, long
// double, each form) in one object with its tables, which a Windows program
// that must stay small cannot afford for the few doubles it writes.
#if defined(__cpp_lib_to_chars) && !defined(OSTREVO_FALLBACK_FLOAT_CHARS)
inline constexpr bool NativeFloatChars = true;

inline std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result WriteShortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result WriteShortestFixed(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
inline std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
#else
inline constexpr bool NativeFloatChars = false;

inline std::from_chars_result ParseDouble(const char* first, const char* last, double& value) {
    return fallback::ParseDouble(first, last, value);
}
inline std::to_chars_result WriteShortest(char* first, char* last, double value) {
    return fallback::WriteShortest(first, last, value);
}
inline std::to_chars_result WriteShortestFixed(char* first, char* last, double value) {
    return fallback::WriteShortestFixed(first, last, value);
}
inline std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
    return fallback::WriteFixed(first, last, value, precision);
}
#endif

// The bits of a double (std::bit_cast, which not every library has yet).
inline std::uint64_t DoubleBits(double value) {
    static_assert(sizeof(double) == sizeof(std::uint64_t));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace ostrevo

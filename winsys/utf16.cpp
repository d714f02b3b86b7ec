/*
 * Converts between UTF-8 and UTF-16 with two Windows calls each way, one to measure and one to
 * fill.
 */
#include "winsys/utf16.h"

#include <windows.h>

namespace ostrevo::winsys {

std::wstring Utf16(std::string_view utf8) {
    // The Windows call fails on a zero length, so empty text returns early.
    if (utf8.empty()) {
        return {};
    }
    // With an explicit length no terminator is counted: "é" is two bytes in and size is 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

} // namespace ostrevo::winsys

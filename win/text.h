#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The core speaks UTF-8; Win32 speaks UTF-16. Texts cross over only here.
namespace ostrevo::win {

std::wstring Utf16(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

// A window's text (a control's content or a window's caption).
std::wstring WindowText(HWND window);

} // namespace ostrevo::win

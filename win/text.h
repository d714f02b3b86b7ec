#pragma once

#include "winsys/utf16.h"

#include <windows.h>

#include <string>

// The core speaks UTF-8; Win32 speaks UTF-16. Texts cross over through
// winsys, which ostrevo-calc.exe shares.
namespace ostrevo::win {

using winsys::Utf16;
using winsys::Utf8;

// A window's text (a control's content or a window's caption).
std::wstring WindowText(HWND window);

} // namespace ostrevo::win

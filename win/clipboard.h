#pragma once

#include <windows.h>

#include <string_view>

namespace ostrevo::win {

// Puts a text on the clipboard as Unicode text, exactly as given (its line
// ends included), in place of whatever it held. False when the clipboard is
// busy or memory short: the clipboard then keeps what it had.
bool SetClipboardText(HWND owner, std::wstring_view text);

} // namespace ostrevo::win

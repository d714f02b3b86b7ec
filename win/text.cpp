/*
 * Sizes a buffer from the reported length, then trims it to what was copied.
 */
#include "win/text.h"

namespace ostrevo::win {

std::wstring WindowText(HWND window) {
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

} // namespace ostrevo::win

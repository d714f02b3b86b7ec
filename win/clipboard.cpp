/*
 * Builds a terminated copy of the text in movable global memory before the clipboard is opened, so
 * a failed allocation leaves its contents alone.
 */
#include "win/clipboard.h"

#include <cstring>

namespace ostrevo::win {

bool SetClipboardText(HWND owner, std::wstring_view text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) {
        return false;
    }
    auto* bytes = static_cast<wchar_t*>(GlobalLock(memory));
    if (bytes == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(bytes, text.data(), text.size() * sizeof(wchar_t));
    bytes[text.size()] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // Once set, the memory is the clipboard's.
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    // A refused block has not changed hands, so it is still freed here.
    if (!set) {
        GlobalFree(memory);
    }
    return set;
}

} // namespace ostrevo::win

/*
 * Converts the 96-DPI layout into real pixels for controls, windows and fonts. Everything goes
 * through Scale, so creating a control and placing it again after a DPI change round alike.
 */
#include "win/layout.h"

namespace ostrevo::win {

// MulDiv rounds to the nearest pixel: 13 units give 16 at 120 DPI (16.25) and 20 at 144 DPI
// (19.5).
int Scale(int units96, UINT dpi) {
    return MulDiv(units96, int(dpi), int(DesignDpi));
}

HWND CreateControl(HWND form, const ControlSpec& spec, std::wstring_view text, UINT dpi) {
    // A string_view need not end in a null, which the window call requires.
    const std::wstring caption(text);
    // For a child window the menu argument carries the control's id, by which PlaceControl finds
    // it again.
    return CreateWindowExW(
        spec.exStyle, spec.className, caption.c_str(), WS_CHILD | WS_VISIBLE | spec.style,
        Scale(spec.place.left, dpi), Scale(spec.place.top, dpi), Scale(spec.place.width, dpi),
        Scale(spec.place.height, dpi), form, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE)), nullptr);
}

void PlaceControl(HWND form, const ControlSpec& spec, UINT dpi) {
    SetWindowPos(GetDlgItem(form, spec.id), nullptr, Scale(spec.place.left, dpi),
                 Scale(spec.place.top, dpi), Scale(spec.place.width, dpi),
                 Scale(spec.place.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE WindowSize(HWND window, int width96, int height96, UINT dpi) {
    RECT frame{0, 0, Scale(width96, dpi), Scale(height96, dpi)};
    // A menu bar lies in the frame, above the client area.
    const BOOL menu = GetMenu(window) != nullptr;
    AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongPtrW(window, GWL_STYLE)), menu,
                             DWORD(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

void SetClientSize(HWND window, int width96, int height96, UINT dpi, POINT origin) {
    const SIZE size = WindowSize(window, width96, height96, dpi);
    SetWindowPos(window, nullptr, origin.x, origin.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

UniqueFont PixelFont(const wchar_t* face, int pixelHeight96, UINT dpi, bool bold) {
    LOGFONTW font{};
    font.lfHeight = -Scale(pixelHeight96, dpi);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // Copies at most 31 characters and always terminates the name.
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return UniqueFont(CreateFontIndirectW(&font));
}

// Reaches nested children too. The controls do not take ownership of the font, so the caller must
// keep it alive while they use it.
void SetFontOfChildren(HWND window, HFONT font) {
    EnumChildWindows(
        window,
        [](HWND child, LPARAM handle) -> BOOL {
            SendMessageW(child, WM_SETFONT, WPARAM(handle), TRUE);
            return TRUE;
        },
        LPARAM(font));
}

} // namespace ostrevo::win

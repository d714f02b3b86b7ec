#pragma once

#include "win/handles.h"

#include <windows.h>

#include <string_view>

// Both windows are laid out in pixels at 96 DPI, as designed; these helpers
// are the one place where the layout meets the window's actual DPI.
namespace ostrevo::win {

inline constexpr UINT DesignDpi = 96;

// A rectangle of the layout in 96-DPI units: left, top, width, height.
struct Rect96 {
    int left;
    int top;
    int width;
    int height;
};

int Scale(int units96, UINT dpi);

// One control of a form: what it is and where it sits.
struct ControlSpec {
    int id;
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    Rect96 place;
};

HWND CreateControl(HWND form, const ControlSpec& spec, std::wstring_view text, UINT dpi);
void PlaceControl(HWND form, const ControlSpec& spec, UINT dpi);

// Sizes a window so that its client area is width96 x height96 at its DPI,
// its menu bar, if it has one, in the frame above; the window's top-left
// corner goes to origin.
void SetClientSize(HWND window, int width96, int height96, UINT dpi, POINT origin);
SIZE WindowSize(HWND window, int width96, int height96, UINT dpi);

// A font by character height in pixels (a negative LOGFONT height), the way
// the forms give their fonts. Cyrillic character set, as the texts need.
UniqueFont PixelFont(const wchar_t* face, int pixelHeight96, UINT dpi, bool bold = false);

// Hands a font to every child of a window.
void SetFontOfChildren(HWND window, HFONT font);

} // namespace ostrevo::win

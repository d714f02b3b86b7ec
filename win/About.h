#pragma once

#include "calc/texts.h"
#include "win/form_window.h"
#include "win/handles.h"

#include <windows.h>

#include <string>

// The About window: the version text and a link to the developers' site.
// Built for one showing, modal over the main window, destroyed after it.
class TAboutForm {
public:
    static bool Register(HINSTANCE instance);
    // Shows a fresh window in the language and returns once it has closed.
    static void ShowModal(HWND mainWindow, ostrevo::TLanguage language);

private:
    template <class Form>
    friend LRESULT CALLBACK ostrevo::win::FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    // createParams: the TLanguage that ShowModal passes to CreateWindowExW.
    TAboutForm(HWND window, const void* createParams);

    static LRESULT CALLBACK LinkProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR form);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void OnCommand(int id, int code);
    LRESULT OnCtlColorStatic(HDC dc, HWND control);
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    // Key preview: every character typed anywhere in the window comes here
    // first. Returns true when it was used up.
    bool FormKeyPress(wchar_t key);
    void LblProgSiteMouseEnter();
    void LblProgSiteMouseLeave();
    void LblProgSiteClick();

    void ApplyDpi(UINT dpi);
    void PlaceOver(HWND mainWindow);
    void FitMemoToWholeLines();

    HWND window_;
    const ostrevo::TLanguage language_;
    UINT dpi_ = 96;
    bool linkHot_ = false;
    bool closed_ = false;
    const std::wstring face_; // every font of the window in it
    ostrevo::win::UniqueFont memoFont_;
    ostrevo::win::UniqueFont linkFont_;
};

#pragma once

#include "calc/form_model.h"
#include "calc/texts.h"
#include "win/form_window.h"
#include "win/handles.h"

#include <windows.h>

#include <optional>
#include <string>

// The main window: the mode selector, the three inputs, the circuit picture,
// the results box and the two buttons, as native controls. It computes
// nothing itself; it hands the texts to the core and shows what comes back.
class TMainForm {
public:
    static bool Register(HINSTANCE instance);
    // Creates the window hidden, laid out for its monitor's DPI and centred
    // on the primary monitor's work area, every text of it, its notices and
    // its About window in the language. The window owns the object.
    static HWND Create(HINSTANCE instance, ostrevo::TLanguage language);
    static TMainForm* FromWindow(HWND window);

    // Brings the window back when a later launch asks: out of the minimized
    // state, to the front, active (or its About window, while one is open).
    void RestoreInstance();

    // The keyboard's shortcuts to the menu's commands (Ctrl+P), for the
    // message loop to translate before the dialog keys. The caller owns it.
    static HACCEL CreateAccelerators();
    // The pair window, once it has been asked for; null before.
    HWND PairWindow() const { return pairWindow_; }

private:
    template <class Form>
    friend LRESULT CALLBACK ostrevo::win::FormWindowProc(HWND, UINT, WPARAM, LPARAM);
    // createParams: the TLanguage that Create passes to CreateWindowExW.
    TMainForm(HWND window, const void* createParams);

    static LRESULT CALLBACK InputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form);
    static LRESULT CALLBACK MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR form);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void OnActivate(WORD state);
    void OnCommand(int id, int code);
    LRESULT OnCtlColorStatic(HDC dc);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnSettingChange(const wchar_t* area);
    void OnDestroy();

    void FormCreate();
    void RdGrpCalcTypeClick();
    // The key filter of the three inputs: the character to deliver, or 0 to
    // swallow the keystroke.
    wchar_t EditOutputVoltageKeyPress(wchar_t typed) const;
    void BtnCalcClick();
    void BtnAboutClick();
    void MnuFindPairsClick();
    void MnuExitClick();
    void ShowNotice(const ostrevo::TNoticeView& notice);

    void ReadDecimalSeparator();
    std::optional<ostrevo::TCalcType> CalcType() const;
    void ApplyDpi(UINT dpi);
    HWND Control(int id) const { return GetDlgItem(window_, id); }

    std::wstring UiText(ostrevo::TTextKey key) const;

    HWND window_;
    const ostrevo::TLanguage language_;
    UINT dpi_ = 96;
    wchar_t separator_ = L',';
    const std::wstring face_; // every font of the window in it
    ostrevo::win::UniqueFont controlFont_;
    ostrevo::win::UniqueBitmap circuit_;
    // The notices' owner: a hidden window, as the application object's is, so
    // a notice leaves the main window usable and has no taskbar button.
    ostrevo::win::UniqueWindow noticeOwner_;
    HWND focus_ = nullptr;
    // Made on first use, hidden when closed, gone with this window.
    HWND pairWindow_ = nullptr;
};

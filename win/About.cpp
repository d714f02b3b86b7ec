#include "win/About.h"

#include "calc/texts.h"
#include "ostrevo/identity.h"
#include "win/form_face.h"
#include "win/form_window.h"
#include "win/layout.h"
#include "win/text.h"
#include "win/window_ids.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <string>

using namespace ostrevo::win;

namespace {

constexpr int ClientWidth = 437;
constexpr int ClientHeight = 112;
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr int FontHeight = 19;
constexpr wchar_t EscapeKey = 27;
constexpr COLORREF LinkColour = RGB(0, 0, 255); // clBlue
constexpr COLORREF TextColour = RGB(0, 0, 0);   // clBlack

constexpr std::array<ControlSpec, 2> Controls{{
    // Borderless and read-only: the text sits on the form's white.
    {idMemoLicense, WC_EDITW, WS_TABSTOP | ES_MULTILINE | ES_READONLY, 0, {8, 8, 417, 49}},
    {idLblProgSite, WC_STATICW, SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, {8, 76, 348, 23}},
}};

// The memo's lines end in "\n"; the edit control breaks lines at "\r\n".
std::wstring MemoText(ostrevo::TLanguage language) {
    std::wstring text;
    for (const wchar_t ch : Utf16(ostrevo::AboutText(language))) {
        if (ch == L'\n') {
            text += L'\r';
        }
        text += ch;
    }
    return text;
}

} // namespace

bool TAboutForm::Register(HINSTANCE instance) {
    return RegisterFormClass(instance, AboutFormClass, FormWindowProc<TAboutForm>);
}

void TAboutForm::ShowModal(HWND mainWindow, ostrevo::TLanguage language) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(mainWindow, GWLP_HINSTANCE));
    HWND window = CreateWindowExW(0, AboutFormClass,
                                  Utf16(ostrevo::Text(ostrevo::tkAboutTitle, language)).c_str(),
                                  FormStyle, 0, 0, 0, 0, mainWindow, nullptr, instance, &language);
    if (window == nullptr) {
        return;
    }
    auto* form = reinterpret_cast<TAboutForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    form->PlaceOver(mainWindow);

    // Modal: the main window takes no input until this one closes.
    EnableWindow(mainWindow, FALSE);
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, idMemoLicense));

    MSG message{};
    bool quit = false;
    while (!form->closed_) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        // Key preview: every character typed anywhere in this window reaches
        // FormKeyPress before the control it was typed into.
        const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
        if (ours && message.message == WM_CHAR && form->FormKeyPress(wchar_t(message.wParam))) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The owner is enabled again before this window goes, so the activation
    // returns to it rather than to another program's window.
    EnableWindow(mainWindow, TRUE);
    DestroyWindow(window);
    if (quit) {
        PostQuitMessage(int(message.wParam));
    }
}

TAboutForm::TAboutForm(HWND window, const void* createParams)
    : window_(window)
    , language_(*static_cast<const ostrevo::TLanguage*>(createParams))
    , face_(FormFace()) {}

LRESULT TAboutForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // Ends the modal loop, which destroys the window.
        closed_ = true;
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TAboutForm::OnCreate() {
    dpi_ = GetDpiForWindow(window_);
    for (const ControlSpec& spec : Controls) {
        CreateControl(window_, spec, {}, dpi_);
    }
    SetDlgItemTextW(window_, idMemoLicense, MemoText(language_).c_str());
    SetDlgItemTextW(window_, idLblProgSite, Utf16(ostrevo::AboutLinkText(language_)).c_str());
    SetWindowSubclass(GetDlgItem(window_, idLblProgSite), LinkProc, 0, DWORD_PTR(this));
    ApplyDpi(dpi_);
}

void TAboutForm::OnCommand(int id, int code) {
    if (id == idLblProgSite && code == STN_CLICKED) {
        LblProgSiteClick();
    }
}

LRESULT TAboutForm::OnCtlColorStatic(HDC dc, HWND control) {
    const bool link = GetDlgCtrlID(control) == idLblProgSite;
    SetTextColor(dc, link ? (linkHot_ ? LinkColour : TextColour) : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(255, 255, 255));
    return LRESULT(GetStockObject(WHITE_BRUSH));
}

void TAboutForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
    ApplyDpi(dpi);
    SetClientSize(window_, ClientWidth, ClientHeight, dpi, POINT{suggested.left, suggested.top});
}

bool TAboutForm::FormKeyPress(wchar_t key) {
    if (key == EscapeKey) {
        SendMessageW(window_, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

void TAboutForm::LblProgSiteMouseEnter() {
    // The hand pointer is the label's own (WM_SETCURSOR), so no pointer is
    // left changed whichever way the window closes; only the colour changes.
    linkHot_ = true;
    InvalidateRect(GetDlgItem(window_, idLblProgSite), nullptr, TRUE);
}

void TAboutForm::LblProgSiteMouseLeave() {
    linkHot_ = false;
    InvalidateRect(GetDlgItem(window_, idLblProgSite), nullptr, TRUE);
}

void TAboutForm::LblProgSiteClick() {
    ShellExecuteW(window_, L"open", Utf16(ostrevo::identity::SiteUrl).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

void TAboutForm::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    memoFont_ = PixelFont(face_.c_str(), FontHeight, dpi);
    linkFont_ = PixelFont(face_.c_str(), FontHeight, dpi, true);
    SendDlgItemMessageW(window_, idMemoLicense, WM_SETFONT, WPARAM(memoFont_.get()), TRUE);
    SendDlgItemMessageW(window_, idLblProgSite, WM_SETFONT, WPARAM(linkFont_.get()), TRUE);
    for (const ControlSpec& spec : Controls) {
        PlaceControl(window_, spec, dpi);
    }
    FitMemoToWholeLines();
}

void TAboutForm::FitMemoToWholeLines() {
    // The memo's lines start at its edge, and its 49 px show only whole
    // lines: the third (the credit) waits below rather than showing the tops
    // of its letters.
    HWND memo = GetDlgItem(window_, idMemoLicense);
    RECT client{};
    GetClientRect(memo, &client);
    // Measured on a memory DC: the window is not shown yet.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, memoFont_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    const LONG line = std::max<LONG>(1, metrics.tmHeight);
    client.bottom = std::max<LONG>(1, client.bottom / line) * line;
    SendMessageW(memo, EM_SETRECTNP, 0, LPARAM(&client));
}

void TAboutForm::PlaceOver(HWND mainWindow) {
    ApplyDpi(GetDpiForWindow(window_));
    const SIZE size = WindowSize(window_, ClientWidth, ClientHeight, dpi_);
    RECT main{};
    GetWindowRect(mainWindow, &main);
    POINT origin{(main.left + main.right - size.cx) / 2, (main.top + main.bottom - size.cy) / 2};
    // Never left of or above the desktop, so the title bar stays reachable.
    origin.x = std::max<LONG>(origin.x, GetSystemMetrics(SM_XVIRTUALSCREEN));
    origin.y = std::max<LONG>(origin.y, GetSystemMetrics(SM_YVIRTUALSCREEN));
    SetClientSize(window_, ClientWidth, ClientHeight, dpi_, origin);
}

LRESULT CALLBACK TAboutForm::LinkProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form) {
    auto* about = reinterpret_cast<TAboutForm*>(form);
    switch (message) {
    case WM_MOUSEMOVE:
        if (!about->linkHot_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, label, 0};
            TrackMouseEvent(&track);
            about->LblProgSiteMouseEnter();
        }
        break;
    case WM_MOUSELEAVE:
        about->LblProgSiteMouseLeave();
        break;
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    case WM_NCDESTROY:
        RemoveWindowSubclass(label, LinkProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

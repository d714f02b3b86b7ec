#include "win/Main.h"

#include "calc/form_model.h"
#include "calc/key_filter.h"
#include "calc/texts.h"
#include "ostrevo/identity.h"
#include "win/About.h"
#include "win/Pair.h"
#include "win/circuit_picture.h"
#include "win/form_face.h"
#include "win/form_window.h"
#include "win/layout.h"
#include "win/text.h"
#include "win/window_ids.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <string_view>

using namespace ostrevo::win;

namespace {

constexpr int ClientWidth = 708;
constexpr int ClientHeight = 360;
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int ControlFontHeight = 16;
constexpr Rect96 CircuitPlace{0, 119, 421, 237};

// Labels clip rather than wrap a caption too wide for them. Every control but
// the second and third mode item starts a group of its own, so the arrow keys
// move only between the mode items.
constexpr DWORD Label = WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD Input = WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD Button = WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD ModeItem = BS_AUTORADIOBUTTON;
// Word-wrapped and read-only; no scroll bar, as the results are a few lines.
constexpr DWORD Results = WS_GROUP | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

// In the form's class order, which is also the tab order (Tab walks the order
// of creation; labels are no tab stops). Each caption comes just before its
// input, so accessibility tools name the input after it. The labels reach
// the inputs and the form's edge: room for a face a little wider than
// Verdana where the system lacks it.
constexpr std::array<ControlSpec, 17> Controls{{
    {idBtnCalc, WC_BUTTONW, Button, 0, {427, 319, 126, 33}},
    {idLblOutputVoltage1, WC_STATICW, Label, 0, {371, 18, 205, 18}},
    {idEditOutputVoltage, WC_EDITW, Input, WS_EX_CLIENTEDGE, {582, 21, 80, 26}},
    {idLblOutputVoltage2, WC_STATICW, Label, 0, {673, 22, 11, 18}},
    {idLblR1Res1, WC_STATICW, Label, 0, {371, 50, 155, 18}},
    {idEditR1Res, WC_EDITW, Input, WS_EX_CLIENTEDGE, {582, 51, 80, 26}},
    {idLblR1Res2, WC_STATICW, Label, 0, {673, 53, 30, 18}},
    {idLblR2Res1, WC_STATICW, Label, 0, {371, 82, 155, 18}},
    {idEditR2Res, WC_EDITW, Input, WS_EX_CLIENTEDGE, {582, 81, 80, 26}},
    {idLblR2Res2, WC_STATICW, Label, 0, {673, 85, 30, 18}},
    {idMemoResult, WC_EDITW, Results, WS_EX_CLIENTEDGE, {427, 113, 281, 196}},
    {idImgCircuit, WC_STATICW, WS_GROUP | SS_BITMAP, 0, CircuitPlace},
    {idRdGrpCalcType, WC_BUTTONW, WS_GROUP | BS_GROUPBOX, 0, {8, 8, 329, 105}},
    {idRdGrpCalcTypeItem0, WC_BUTTONW, WS_GROUP | WS_TABSTOP | ModeItem, 0, {16, 30, 313, 24}},
    {idRdGrpCalcTypeItem1, WC_BUTTONW, ModeItem, 0, {16, 58, 313, 24}},
    {idRdGrpCalcTypeItem2, WC_BUTTONW, ModeItem, 0, {16, 86, 313, 24}},
    {idBtnAbout, WC_BUTTONW, Button, 0, {568, 319, 132, 33}},
}};

// The inputs by TCalcField, the mode items by TCalcType, and the labels
// before and after each input: the core says which is which.
constexpr std::array<int, 3> Inputs{idEditOutputVoltage, idEditR1Res, idEditR2Res};
constexpr std::array<int, 3> ModeItems{idRdGrpCalcTypeItem0, idRdGrpCalcTypeItem1,
                                       idRdGrpCalcTypeItem2};
constexpr std::array<int, 3> FieldLabels{idLblOutputVoltage1, idLblR1Res1, idLblR2Res1};
constexpr std::array<int, 3> UnitLabels{idLblOutputVoltage2, idLblR1Res2, idLblR2Res2};

// The icon of each notice kind, indexed by TNoticeKind (whose values start at 1).
constexpr std::array<UINT, 5> NoticeIcons{0, MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING,
                                          MB_ICONINFORMATION};

// A menu's text with its access key on the first letter, as Windows marks
// it; an item with a shortcut names it after a tab, where menus show it.
std::wstring MenuText(ostrevo::TTextKey key, ostrevo::TLanguage language,
                      std::wstring_view shortcut = {}) {
    std::wstring text = L"&" + Utf16(ostrevo::Text(key, language));
    if (!shortcut.empty()) {
        text += L'\t';
        text += shortcut;
    }
    return text;
}

// The menu bar: Calculation (Find pairs, Exit) and Help (About). It lies in
// the window's frame, outside the form's client area.
HMENU CreateMainMenu(ostrevo::TLanguage language) {
    HMENU calculation = CreatePopupMenu();
    AppendMenuW(calculation, MF_STRING, idMnuFindPairs,
                MenuText(ostrevo::tkFindPairsItem, language, L"Ctrl+P").c_str());
    AppendMenuW(calculation, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(calculation, MF_STRING, idMnuExit, MenuText(ostrevo::tkExitItem, language).c_str());
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, idMnuAbout, MenuText(ostrevo::tkAboutItem, language).c_str());
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, UINT_PTR(calculation),
                MenuText(ostrevo::tkCalculationMenu, language).c_str());
    AppendMenuW(bar, MF_POPUP, UINT_PTR(help), MenuText(ostrevo::tkHelpMenu, language).c_str());
    return bar;
}

} // namespace

bool TMainForm::Register(HINSTANCE instance) {
    return RegisterFormClass(instance, MainFormClass, FormWindowProc<TMainForm>);
}

HWND TMainForm::Create(HINSTANCE instance, ostrevo::TLanguage language) {
    // Created on the primary monitor, so its DPI is the one the layout is
    // scaled for before the window is first shown.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The window owns its menu and destroys it with itself.
    HMENU menu = CreateMainMenu(language);
    HWND window = CreateWindowExW(0, MainFormClass, L"", FormStyle, monitor.rcWork.left,
                                  monitor.rcWork.top, 0, 0, nullptr, menu, instance, &language);
    if (window == nullptr) {
        DestroyMenu(menu);
        return nullptr;
    }
    const SIZE size = WindowSize(window, ClientWidth, ClientHeight, GetDpiForWindow(window));
    const RECT& work = monitor.rcWork;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - size.cx) / 2,
                 work.top + (work.bottom - work.top - size.cy) / 2, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

HACCEL TMainForm::CreateAccelerators() {
    std::array<ACCEL, 1> keys{{{FCONTROL | FVIRTKEY, 'P', idMnuFindPairs}}};
    return CreateAcceleratorTableW(keys.data(), int(keys.size()));
}

TMainForm* TMainForm::FromWindow(HWND window) {
    return reinterpret_cast<TMainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TMainForm::TMainForm(HWND window, const void* createParams)
    : window_(window)
    , language_(*static_cast<const ostrevo::TLanguage*>(createParams))
    , face_(FormFace()) {}

std::wstring TMainForm::UiText(ostrevo::TTextKey key) const {
    return Utf16(ostrevo::Text(key, language_));
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam));
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam));
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETTINGCHANGE:
        OnSettingChange(reinterpret_cast<const wchar_t*>(lParam));
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TMainForm::OnCreate() {
    dpi_ = GetDpiForWindow(window_);
    for (const ControlSpec& spec : Controls) {
        HWND control = CreateControl(window_, spec, {}, dpi_);
        if (spec.id == idEditOutputVoltage || spec.id == idEditR1Res || spec.id == idEditR2Res) {
            SetWindowSubclass(control, InputProc, 0, DWORD_PTR(this));
        } else if (spec.id == idMemoResult) {
            SetWindowSubclass(control, MemoProc, 0, DWORD_PTR(this));
        }
    }
    noticeOwner_.reset(CreateWindowExW(0, WC_STATICW, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr,
                                       nullptr, nullptr, nullptr));
    ApplyDpi(dpi_);
    ReadDecimalSeparator();
    FormCreate();
    // The Calculate button is first in tab order, so it has the focus.
    focus_ = Control(idBtnCalc);
}

void TMainForm::FormCreate() {
    SetWindowTextW(window_, Utf16(ostrevo::ProductTitle).c_str());
    SetDlgItemTextW(window_, idRdGrpCalcType, UiText(ostrevo::tkCalcTypeTitle).c_str());
    for (const ostrevo::TCalcType mode : ostrevo::CalcTypes) {
        SetDlgItemTextW(window_, ModeItems[std::size_t(mode)],
                        UiText(ostrevo::ModeLayout(mode).caption).c_str());
    }
    for (const ostrevo::TCalcField field : ostrevo::CalcFields) {
        const ostrevo::TFieldTexts texts = ostrevo::FieldTexts(field);
        SetDlgItemTextW(window_, FieldLabels[std::size_t(field)], UiText(texts.label).c_str());
        SetDlgItemTextW(window_, UnitLabels[std::size_t(field)], UiText(texts.unit).c_str());
    }
    SetDlgItemTextW(window_, idBtnCalc, UiText(ostrevo::tkCalcButton).c_str());
    SetDlgItemTextW(window_, idBtnAbout, UiText(ostrevo::tkAboutButton).c_str());

    const ostrevo::TCalcType start = ostrevo::StartCalcType;
    CheckRadioButton(window_, ModeItems.front(), ModeItems.back(), ModeItems[std::size_t(start)]);
    for (const ostrevo::TCalcField field : ostrevo::CalcFields) {
        EnableWindow(Control(Inputs[std::size_t(field)]), ostrevo::FieldEnabled(start, field));
    }
}

void TMainForm::OnActivate(WORD state) {
    // The window keeps the control that had the focus when it went to the
    // background and gives the focus back to it, as a dialog box does.
    if (state == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    } else if (focus_ != nullptr && IsWindowEnabled(focus_)) {
        SetFocus(focus_);
    } else {
        SetFocus(Control(idBtnCalc));
    }
}

void TMainForm::OnCommand(int id, int code) {
    switch (id) {
    case idBtnCalc:
        if (code == BN_CLICKED) {
            BtnCalcClick();
        }
        break;
    case idBtnAbout:
        if (code == BN_CLICKED) {
            BtnAboutClick();
        }
        break;
    // From the menu (code 0) or its shortcut (code 1).
    case idMnuFindPairs:
        MnuFindPairsClick();
        break;
    case idMnuExit:
        MnuExitClick();
        break;
    case idMnuAbout:
        BtnAboutClick();
        break;
    case idRdGrpCalcTypeItem0:
    case idRdGrpCalcTypeItem1:
    case idRdGrpCalcTypeItem2:
        if (code == BN_CLICKED) {
            RdGrpCalcTypeClick();
        }
        break;
    default:
        break;
    }
}

LRESULT TMainForm::OnCtlColorStatic(HDC dc) {
    // Labels, the mode items, the read-only results and disabled inputs sit
    // on the form's white, in the window-text colour.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(255, 255, 255));
    return LRESULT(GetStockObject(WHITE_BRUSH));
}

void TMainForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // The layout keeps its size in 96-DPI units: the client area is scaled
    // anew rather than taken from the suggestion, which rounds the frame.
    ApplyDpi(dpi);
    SetClientSize(window_, ClientWidth, ClientHeight, dpi, POINT{suggested.left, suggested.top});
}

void TMainForm::OnSettingChange(const wchar_t* area) {
    if (area != nullptr && lstrcmpW(area, L"intl") == 0) {
        ReadDecimalSeparator();
    }
}

void TMainForm::OnDestroy() {
    // The results and the picture go with the window, and the pair window,
    // which it does not own; the program ends with it.
    if (pairWindow_ != nullptr) {
        DestroyWindow(pairWindow_);
        pairWindow_ = nullptr;
    }
    PostQuitMessage(0);
}

void TMainForm::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    UniqueFont font = PixelFont(face_.c_str(), ControlFontHeight, dpi);
    SetFontOfChildren(window_, font.get());
    controlFont_ = std::move(font);
    for (const ControlSpec& spec : Controls) {
        PlaceControl(window_, spec, dpi);
    }
    // The picture control takes a bitmap it does not own: the old one is
    // deleted only once the new one is in place.
    UniqueBitmap picture =
        LoadCircuitPicture(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)),
                           dpi, CircuitPlace.width, CircuitPlace.height);
    auto* previous = reinterpret_cast<HBITMAP>(SendDlgItemMessageW(
        window_, idImgCircuit, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture.get())));
    // Version 6 of the static control may keep a copy of a 32-bit bitmap and
    // hand that back here; the copy is its caller's to delete.
    if (previous != nullptr && previous != circuit_.get()) {
        DeleteObject(previous);
    }
    circuit_ = std::move(picture);
}

void TMainForm::ReadDecimalSeparator() {
    std::array<wchar_t, 8> point{};
    const int length =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point.data(), int(point.size()));
    // The length counts the terminating null.
    const std::u16string_view localePoint(reinterpret_cast<const char16_t*>(point.data()),
                                          std::size_t(length > 0 ? length - 1 : 0));
    separator_ = wchar_t(ostrevo::InputDecimalSeparator(localePoint));
}

std::optional<ostrevo::TCalcType> TMainForm::CalcType() const {
    for (const ostrevo::TCalcType mode : ostrevo::CalcTypes) {
        if (IsDlgButtonChecked(window_, ModeItems[std::size_t(mode)]) == BST_CHECKED) {
            return mode;
        }
    }
    return std::nullopt;
}

void TMainForm::RdGrpCalcTypeClick() {
    const std::optional<ostrevo::TCalcType> mode = CalcType();
    for (const ostrevo::TCalcField field : ostrevo::CalcFields) {
        HWND input = Control(Inputs[std::size_t(field)]);
        const bool enabled = ostrevo::FieldEnabled(mode, field);
        EnableWindow(input, enabled);
        if (!enabled) {
            SetWindowTextW(input, L"");
        }
    }
}

wchar_t TMainForm::EditOutputVoltageKeyPress(wchar_t typed) const {
    return wchar_t(ostrevo::FilterNumberKey(char16_t(typed), char16_t(separator_)));
}

void TMainForm::BtnCalcClick() {
    HWND memo = Control(idMemoResult);
    SetWindowTextW(memo, L"");

    const std::string voltage = Utf8(WindowText(Control(idEditOutputVoltage)));
    const std::string r1 = Utf8(WindowText(Control(idEditR1Res)));
    const std::string r2 = Utf8(WindowText(Control(idEditR2Res)));
    // Errors go on to the general error box; the results box stays empty.
    const ostrevo::TCalcButtonResult result =
        ostrevo::PressCalculate(CalcType(), {voltage, r1, r2}, char(separator_), language_);

    std::string lines;
    for (const std::string& line : result.lines) {
        if (!lines.empty()) {
            lines += "\r\n";
        }
        lines += line;
    }
    SetWindowTextW(memo, Utf16(lines).c_str());
    if (result.notice) {
        ShowNotice(*result.notice);
    }
    SendMessageW(memo, WM_VSCROLL, SB_TOP, 0);
}

void TMainForm::ShowNotice(const ostrevo::TNoticeView& notice) {
    const UINT buttons = notice.buttons == ostrevo::nbYesNo ? MB_YESNO : MB_OK;
    // The hidden owner sits where the main window is, so the box opens over
    // it; the box is modal to that owner only, so the main window stays
    // usable. The answer is not needed.
    RECT frame{};
    GetWindowRect(window_, &frame);
    SetWindowPos(noticeOwner_.get(), nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    MessageBoxW(noticeOwner_.get(), Utf16(notice.text).c_str(), Utf16(notice.caption).c_str(),
                NoticeIcons.at(std::size_t(notice.kind)) | buttons);
}

void TMainForm::BtnAboutClick() {
    TAboutForm::ShowModal(window_, language_);
}

void TMainForm::MnuFindPairsClick() {
    // Made on first use: the main window starts without it.
    if (pairWindow_ == nullptr) {
        pairWindow_ = TPairForm::Create(window_, language_);
        if (pairWindow_ == nullptr) {
            return;
        }
    }
    TPairForm::FromWindow(pairWindow_)
        ->Open(Utf8(WindowText(Control(idEditOutputVoltage))),
               Utf8(WindowText(Control(idEditR1Res))), char(separator_));
}

void TMainForm::MnuExitClick() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

void TMainForm::RestoreInstance() {
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_RESTORE);
    } else if (!IsWindowVisible(window_)) {
        ShowWindow(window_, SW_SHOW);
    }
    // Stay-on-top for a moment lifts the window above every other, then it
    // goes back among the ordinary windows, still in front.
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    // With the About window open, that is the one to activate.
    HWND active = GetLastActivePopup(window_);
    SetForegroundWindow(active);
    SetActiveWindow(active);
}

LRESULT CALLBACK TMainForm::InputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form) {
    switch (message) {
    case WM_CHAR: {
        // Ctrl+V arrives as character 22 and is swallowed like any other
        // character the filter refuses; Shift+Insert and the context menu
        // paste unfiltered, as the Qt window lets them.
        const wchar_t kept =
            reinterpret_cast<const TMainForm*>(form)->EditOutputVoltageKeyPress(wchar_t(wParam));
        if (kept == L'\0') {
            return 0;
        }
        return DefSubclassProc(edit, message, WPARAM(kept), lParam);
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, InputProc, id);
        return DefSubclassProc(edit, message, wParam, lParam);
    default:
        return DefSubclassProc(edit, message, wParam, lParam);
    }
}

LRESULT CALLBACK TMainForm::MemoProc(HWND memo, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR) {
    switch (message) {
    case WM_GETDLGCODE:
        // A multi-line edit keeps Tab and Enter for itself; the read-only
        // results hand them on, so Tab leaves the box as from any control.
        return DefSubclassProc(memo, message, wParam, lParam) &
               ~LRESULT(DLGC_WANTTAB | DLGC_WANTALLKEYS);
    case WM_NCDESTROY:
        RemoveWindowSubclass(memo, MemoProc, id);
        return DefSubclassProc(memo, message, wParam, lParam);
    default:
        return DefSubclassProc(memo, message, wParam, lParam);
    }
}

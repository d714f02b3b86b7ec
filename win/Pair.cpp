#include "win/Pair.h"

#include "design/fields.h"
#include "design/operating_point.h"
#include "design/regulator_list_file.h"
#include "forms/field_keys.h"
#include "forms/point_form.h"
#include "present/pair_csv.h"
#include "present/pair_table.h"
#include "present/quantity_format.h"
#include "present/sentences.h"
#include "present/verdict_table.h"
#include "series/preferred_series.h"
#include "win/circuit_picture.h"
#include "win/clipboard.h"
#include "win/form_face.h"
#include "win/layout.h"
#include "win/text.h"
#include "win/window_ids.h"

#include <commdlg.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>

using namespace ostrevo::win;
using ostrevo::design::Field;
using ostrevo::design::PairColumn;
using ostrevo::design::PairColumns;
using ostrevo::design::PairWindowFields;
using ostrevo::design::PointFormFields;

namespace {

// Designed at 96 DPI to open whole on a 1366 x 768 screen at 100 % and on
// 1920 x 1080 at 150 %: the pair's fields at the left, each with its label
// before and its sentence after it, the table below them with the copy
// buttons; at the right a tab control over panels, the operating point's
// (its fields, the verdicts of the chosen pair and their notes) and the
// circuit's. The window grows from there: the width it gains goes to the
// table, the height to the table and the panels.
constexpr int ClientWidth = 1180;
constexpr int ClientHeight = 640;
constexpr int MinimumClientWidth = 1100;
constexpr int MinimumClientHeight = 560;
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW;
constexpr int ControlFontHeight = 13;
constexpr int MessageFontHeight = 12;
constexpr int Margin = 8;
constexpr int RowPitch = 28;
constexpr int InputHeight = 24;
constexpr int ListHeight = 240; // a combo box with its list dropped
constexpr int MessageTop = 6;   // in its row: the first line beside the label
constexpr int TabsWidth = 508;  // the tab control, at the right

// A column of fields: where its labels, inputs and sentences sit.
struct FieldColumn {
    int labelLeft;
    int labelWidth;
    int inputLeft;
    int inputWidth;
    int messageLeft;
    int messageWidth;
};
// The pair's on the form, as far as the tab control at the least width;
// the operating point's on its panel.
constexpr FieldColumn PairFieldColumn{Margin, 264, 276, 120, 402, 174};
constexpr FieldColumn PointFieldColumn{Margin, 224, 236, 100, 342, 142};

// On the circuit's panel.
constexpr Rect96 CircuitPlace{Margin, Margin, 421, 237};
constexpr int VerdictLineHeight = 16;
constexpr int VerdictLines = 7; // every check a line
constexpr int VerdictGap = 14;  // between the verdicts' columns
// On the operating point's panel, under its fields; the notes below them
// take the rest of the panel's height and scroll.
constexpr int VerdictTop = Margin + int(PointFormFields.size()) * RowPitch + 4;
constexpr int VerdictHeight = VerdictLineHeight * (VerdictLines + 1) + 4;
constexpr int NotesTop = VerdictTop + VerdictHeight + 6;
// Check, typical, worst, limit and verdict.
constexpr std::size_t VerdictColumns = 5;
constexpr COLORREF PairValueColour = RGB(0x00, 0x55, 0xAA);
constexpr int TableTop = Margin + int(PairWindowFields.size()) * RowPitch + 8;
constexpr int ButtonHeight = 28;
constexpr int CopyWidth = 120;
constexpr int CopyCsvWidth = 170;
constexpr int CascadeStep = 40; // below the main window's title bar
constexpr int CellPadding = 24; // around a cell's text: the list's own margins

constexpr DWORD Label = WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD Message = WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr DWORD Input = WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD Selector = WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD Table = WS_GROUP | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
constexpr DWORD Button = WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;

// The answer of the worker thread is waiting.
constexpr UINT WM_PAIR_ANSWER = WM_APP + 1;

// A query that took longer than this runs off the window's thread: a frame
// at 60 Hz, so typing never waits for a search.
constexpr std::chrono::milliseconds GuiThreadBudget{16};

// Every field of the window: the pair's, then the operating point's.
constexpr std::array<Field, PairWindowFields.size() + PointFormFields.size()> WindowFields = [] {
    std::array<Field, PairWindowFields.size() + PointFormFields.size()> fields{};
    std::size_t i = 0;
    for (const Field field : PairWindowFields) {
        fields[i++] = field;
    }
    for (const Field field : PointFormFields) {
        fields[i++] = field;
    }
    return fields;
}();

constexpr int Row(Field field) {
    for (std::size_t i = 0; i < WindowFields.size(); ++i) {
        if (WindowFields[i] == field) {
            return int(i);
        }
    }
    return -1;
}

static_assert(idEditResistorRating - idCmbRegulator + 1 == int(WindowFields.size()),
              "one input a field, in the window's order");
static_assert(Row(Field::Regulator) == idCmbRegulator - idCmbRegulator &&
                  Row(Field::Vout) == idEditVout - idCmbRegulator &&
                  Row(Field::Series) == idCmbSeries - idCmbRegulator &&
                  Row(Field::Count) == idEditCount - idCmbRegulator &&
                  Row(Field::R2) == idEditR2 - idCmbRegulator &&
                  Row(Field::Package) == idCmbPackage - idCmbRegulator,
              "the controls' numbers follow the fields' order");
static_assert(idPairFieldLabels - idCmbRegulator >= int(WindowFields.size()) &&
                  idPairFieldMessages - idPairFieldLabels >= int(WindowFields.size()),
              "the labels' and sentences' numbers do not overlap");

std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

bool IsPointField(Field field) {
    return std::find(PointFormFields.begin(), PointFormFields.end(), field) !=
           PointFormFields.end();
}

bool IsSelector(Field field) {
    return field == Field::Regulator || field == Field::Series || field == Field::Package;
}

const FieldColumn& ColumnOf(Field field) {
    return IsPointField(field) ? PointFieldColumn : PairFieldColumn;
}

// The field's row within its column.
int RowInColumn(Field field) {
    return IsPointField(field) ? Row(field) - int(PairWindowFields.size()) : Row(field);
}

int InputId(Field field) {
    return idCmbRegulator + Row(field);
}

int LabelId(Field field) {
    return idPairFieldLabels + Row(field);
}

int MessageId(Field field) {
    return idPairFieldMessages + Row(field);
}

// The field whose input has this number, if one has.
std::optional<Field> FieldOfInput(int id) {
    const int row = id - idCmbRegulator;
    if (row < 0 || row >= int(WindowFields.size())) {
        return std::nullopt;
    }
    return WindowFields[std::size_t(row)];
}

// Label, input and sentence a row, in the fields' order: the order of
// creation is the tab order, and each label comes just before its input so
// that accessibility tools name the input after it. The table and the
// buttons follow, then what the window only shows.
std::vector<ControlSpec> ControlSpecs() {
    std::vector<ControlSpec> specs;
    for (const Field field : WindowFields) {
        const FieldColumn& column = ColumnOf(field);
        const int top = Margin + RowInColumn(field) * RowPitch;
        specs.push_back({LabelId(field),
                         WC_STATICW,
                         Label,
                         0,
                         {column.labelLeft, top + MessageTop, column.labelWidth, 18}});
        if (IsSelector(field)) {
            specs.push_back({InputId(field),
                             WC_COMBOBOXW,
                             Selector,
                             0,
                             {column.inputLeft, top + 2, column.inputWidth, ListHeight}});
        } else {
            specs.push_back({InputId(field),
                             WC_EDITW,
                             Input,
                             WS_EX_CLIENTEDGE,
                             {column.inputLeft, top + 2, column.inputWidth, InputHeight}});
        }
        specs.push_back(
            {MessageId(field),
             WC_STATICW,
             Message,
             0,
             {column.messageLeft, top + MessageTop, column.messageWidth, RowPitch - MessageTop}});
    }
    specs.push_back({idTblPairs,
                     WC_LISTVIEWW,
                     Table,
                     WS_EX_CLIENTEDGE,
                     {Margin, TableTop, ClientWidth - TabsWidth - 3 * Margin, 200}});
    specs.push_back({idBtnCopy, WC_BUTTONW, Button, 0, {Margin, 0, CopyWidth, ButtonHeight}});
    specs.push_back({idBtnCopyCsv,
                     WC_BUTTONW,
                     Button,
                     0,
                     {Margin + CopyWidth + Margin, 0, CopyCsvWidth, ButtonHeight}});
    specs.push_back({idImgPairCircuit, WC_STATICW, WS_GROUP | SS_BITMAP, 0, CircuitPlace});
    // The verdicts' columns are placed as wide as their texts once shown.
    for (int column = 0; column < int(VerdictColumns); ++column) {
        // The figures line up at the right, the words at the left.
        const DWORD align = column >= 1 && column <= 3 ? SS_RIGHT : SS_LEFT;
        specs.push_back({idLblVerdictHeadings + column,
                         WC_STATICW,
                         WS_GROUP | align | SS_NOPREFIX,
                         0,
                         {Margin, VerdictTop, 0, VerdictLineHeight}});
        specs.push_back(
            {idLblVerdictColumns + column,
             WC_STATICW,
             WS_GROUP | align | SS_NOPREFIX,
             0,
             {Margin, VerdictTop + VerdictLineHeight + 4, 0, VerdictLineHeight * VerdictLines}});
    }
    // Read-only text that scrolls where the panel is short of its lines.
    specs.push_back({idLblVerdictNotes,
                     WC_EDITW,
                     WS_GROUP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                     0,
                     {Margin, NotesTop, TabsWidth - 3 * Margin, 100}});
    return specs;
}

// The panels behind the tab control's pages, in the pages' order.
enum class Panel { Form, Point, Circuit };
constexpr std::array<int, 2> PanelIds{idPanelPoint, idPanelCircuit};
constexpr std::array<ostrevo::TTextKey, 2> PageNames{ostrevo::tkOperatingPointPanel,
                                                     ostrevo::tkCircuitName};

Panel PanelOf(int id) {
    if (id == idImgPairCircuit) {
        return Panel::Circuit;
    }
    const int row = id >= idPairFieldMessages ? id - idPairFieldMessages
                    : id >= idPairFieldLabels ? id - idPairFieldLabels
                                              : id - idCmbRegulator;
    const bool pointField = row >= int(PairWindowFields.size()) && row < int(WindowFields.size()) &&
                            id >= idCmbRegulator &&
                            id < idPairFieldMessages + int(WindowFields.size());
    const bool verdicts = id >= idLblVerdictHeadings && id <= idLblVerdictNotes;
    return pointField || verdicts ? Panel::Point : Panel::Form;
}

// The panels' window class: white, a parent of controls that Tab walks
// into, handing what its controls tell it to the form.
constexpr wchar_t PanelClass[] = L"Ostrevo.Panel";

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return SendMessageW(GetParent(panel), message, wParam, lParam);
    default:
        return DefWindowProcW(panel, message, wParam, lParam);
    }
}

bool IsMessage(int id) {
    return (id >= idPairFieldMessages && id < idPairFieldMessages + int(WindowFields.size())) ||
           id == idLblVerdictNotes;
}

// Spaces around a typed figure are no part of it.
std::string Trimmed(std::string text) {
    const auto blank = [](char ch) {
        return ch == ' ' || ch == '\t';
    };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    text.erase(text.begin(), first);
    return text;
}

// Lines for a static control; an empty one keeps its place, so that the
// columns' lines stay side by side.
std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += lines[i];
    }
    return text;
}

CircuitKind KindOf(ostrevo::design::PairCircuit circuit) {
    switch (circuit) {
    case ostrevo::design::PairCircuit::AcrossR2:
        return CircuitKind::Feedback;
    case ostrevo::design::PairCircuit::Negative:
        return CircuitKind::Negative;
    case ostrevo::design::PairCircuit::AcrossR1:
        break;
    }
    return CircuitKind::Main;
}

} // namespace

bool TPairForm::Register(HINSTANCE instance) {
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof(panel);
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    panel.lpszClassName = PanelClass;
    return RegisterClassExW(&panel) != 0 &&
           RegisterFormClass(instance, PairFormClass, FormWindowProc<TPairForm>);
}

HWND TPairForm::Create(HWND mainWindow, ostrevo::TLanguage language) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(mainWindow, GWLP_HINSTANCE));
    // On the main window's monitor, so its DPI is the one the layout is
    // scaled for before the window is first shown.
    HMONITOR monitorHandle = MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(monitorHandle, &monitor);
    const RECT& work = monitor.rcWork;
    // A window of its own, not owned: the main window may come in front of
    // it, and Ctrl+P there brings it back.
    HWND window = CreateWindowExW(0, PairFormClass, L"", FormStyle, work.left, work.top, 0, 0,
                                  nullptr, nullptr, instance, &language);
    if (window == nullptr) {
        return nullptr;
    }
    // The designed size where the screen has room; a smaller screen gets a
    // smaller window. Cascaded below the main window's title bar, as far as
    // the screen lets it: the main window stays in reach of the mouse.
    const UINT dpi = GetDpiForWindow(window);
    const SIZE designed = WindowSize(window, ClientWidth, ClientHeight, dpi);
    const int width = std::min<int>(designed.cx, work.right - work.left);
    const int height = std::min<int>(designed.cy, work.bottom - work.top);
    RECT main{};
    GetWindowRect(mainWindow, &main);
    const int step = Scale(CascadeStep, dpi);
    const int left = std::max<int>(work.left, std::min<int>(main.left + step, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>(main.top + step, work.bottom - height));
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
}

TPairForm* TPairForm::FromWindow(HWND window) {
    return reinterpret_cast<TPairForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

TPairForm::TPairForm(HWND window, const void* createParams)
    : window_(window)
    , language_(*static_cast<const ostrevo::TLanguage*>(createParams))
    , face_(FormFace()) {}

std::wstring TPairForm::UiText(ostrevo::TTextKey key) const {
    return Utf16(ostrevo::Text(key, language_));
}

LRESULT TPairForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        // Closing hides the window: it is the program's one, made once, and
        // comes back with the main window's figures.
        ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_PAIR_ANSWER:
        OnAnswer();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TPairForm::OnCreate() {
    dpi_ = GetDpiForWindow(window_);
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // Each panel is made where its first control comes in the tab order:
    // the operating point's fields follow the pair's, before the table.
    for (const ControlSpec& spec : ControlSpecs()) {
        const Panel panel = PanelOf(spec.id);
        const int panelId = panel == Panel::Point ? idPanelPoint : idPanelCircuit;
        if (panel != Panel::Form && GetDlgItem(window_, panelId) == nullptr) {
            // The first page shows as the window opens.
            CreateWindowExW(WS_EX_CONTROLPARENT, PanelClass, L"",
                            WS_CHILD | WS_CLIPSIBLINGS | (panel == Panel::Point ? WS_VISIBLE : 0),
                            0, 0, 0, 0, window_, reinterpret_cast<HMENU>(INT_PTR(panelId)),
                            instance, nullptr);
        }
        CreateControl(Parent(spec.id), spec, {}, dpi_);
    }
    // The tab control lies under its panels and takes no focus: Ctrl+Tab and
    // Ctrl+Page Down turn its pages.
    HWND tabs = CreateWindowExW(
        0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0, 0,
        0, window_, reinterpret_cast<HMENU>(INT_PTR(idTabPanels)), instance, nullptr);
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (std::size_t page = 0; page < PageNames.size(); ++page) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(L"");
        TabCtrl_InsertItem(tabs, int(page), &item);
    }
    HWND table = Control(idTblPairs);
    ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                                 LVS_EX_DOUBLEBUFFER);
    for (const PairColumn column : PairColumns) {
        LVCOLUMNW heading{};
        heading.mask = LVCF_FMT | LVCF_WIDTH;
        // The figures line up at the right; the resistors read from the
        // left, and so does the worst case, whose two figures have the same
        // width in every row.
        heading.fmt =
            column == PairColumn::R1 || column == PairColumn::R2 || column == PairColumn::WorstCase
                ? LVCFMT_LEFT
                : LVCFMT_RIGHT;
        heading.cx = Scale(80, dpi_);
        ListView_InsertColumn(table, int(column), &heading);
    }

    HWND series = Control(InputId(Field::Series));
    for (const ostrevo::ESeries each : ostrevo::design::PairFormSeries) {
        SendMessageW(series, CB_ADDSTRING, 0, LPARAM(Utf16(ostrevo::SeriesName(each)).c_str()));
    }
    for (const Field field : WindowFields) {
        if (!IsSelector(field)) {
            SetWindowSubclass(Control(InputId(field)), InputProc, 0, DWORD_PTR(this));
        }
    }
    FillRegulators({});
    ShowTexts();
    ApplyDpi(dpi_);

    const ostrevo::design::PairFormTexts start = ostrevo::design::PairFormStart({}, {});
    filling_ = true;
    SendMessageW(series, CB_SELECTSTRING, WPARAM(-1),
                 LPARAM(Utf16(start[Index(Field::Series)]).c_str()));
    SetWindowTextW(Control(InputId(Field::Count)), Utf16(start[Index(Field::Count)]).c_str());
    filling_ = false;
    focus_ = Control(idEditVout);
}

void TPairForm::ShowTexts() {
    SetWindowTextW(window_, UiText(ostrevo::tkPairWindowTitle).c_str());
    for (std::size_t page = 0; page < PageNames.size(); ++page) {
        std::wstring name = UiText(PageNames[page]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = name.data();
        TabCtrl_SetItem(Control(idTabPanels), int(page), &item);
    }
    for (const Field field : WindowFields) {
        SetWindowTextW(Control(LabelId(field)),
                       UiText(ostrevo::design::PairFieldLabel(field)).c_str());
    }
    HWND table = Control(idTblPairs);
    for (const PairColumn column : PairColumns) {
        std::wstring text = Utf16(ostrevo::design::PairHeading(column, language_));
        LVCOLUMNW heading{};
        heading.mask = LVCF_TEXT;
        heading.pszText = text.data();
        ListView_SetColumn(table, int(column), &heading);
    }
    // The table's name for assistive tools.
    SetWindowTextW(table, UiText(ostrevo::tkPairTableName).c_str());
    SetWindowTextW(Control(idBtnCopy), UiText(ostrevo::tkCopyRowsItem).c_str());
    SetWindowTextW(Control(idBtnCopyCsv), UiText(ostrevo::tkCopyCsvItem).c_str());
}

void TPairForm::Open(const std::string& vout, const std::string& r1, char separator) {
    if (!IsWindowVisible(window_)) {
        separator_ = separator;
        // What the main window holds replaces what was typed here before.
        filling_ = true;
        if (!vout.empty()) {
            SetWindowTextW(Control(idEditVout), Utf16(vout).c_str());
        }
        if (!r1.empty()) {
            SetWindowTextW(Control(idEditR1), Utf16(r1).c_str());
        }
        filling_ = false;
        ShowRegulator();
        FieldChanged();
        ShowWindow(window_, SW_SHOW);
        focus_ = Control(idEditVout);
        SetFocus(focus_);
        SendMessageW(focus_, EM_SETSEL, 0, -1);
    }
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_RESTORE);
    }
    SetForegroundWindow(window_);
}

void TPairForm::OnActivate(WORD state) {
    // The window gives the focus back to the control that had it, as a
    // dialog box does.
    if (state == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    } else if (focus_ != nullptr) {
        SetFocus(focus_);
    }
}

void TPairForm::OnCommand(int id, int code) {
    switch (id) {
    case IDOK:
        // Enter takes the user from the fields to the answer.
        FocusTable();
        break;
    case IDCANCEL:
        // Escape, from anywhere in the window.
        SendMessageW(window_, WM_CLOSE, 0, 0);
        break;
    case idBtnCopy:
        if (code == BN_CLICKED) {
            BtnCopyClick();
        }
        break;
    case idBtnCopyCsv:
        if (code == BN_CLICKED) {
            BtnCopyCsvClick();
        }
        break;
    case idCmbSeries:
        if (code == CBN_SELCHANGE) {
            FieldChanged();
        }
        break;
    case idCmbRegulator:
        if (code == CBN_SELCHANGE) {
            CmbRegulatorChange();
        }
        break;
    case idCmbPackage:
        if (code == CBN_SELCHANGE) {
            // The package's θJA greyed in its field, and the checks with it.
            ShowRegulator();
            ShowVerdicts();
        }
        break;
    default:
        if (const std::optional<Field> field = FieldOfInput(id);
            field && code == EN_CHANGE && !filling_) {
            // The point's fields ask no new search: the verdicts of the pair
            // chosen follow them, and so do the values in the picture.
            if (IsPointField(*field)) {
                ShowCircuit();
                ShowVerdicts();
            } else {
                FieldChanged();
            }
        }
        break;
    }
}

LRESULT TPairForm::OnNotify(const NMHDR& header) {
    if (header.idFrom == UINT_PTR(idTabPanels) && header.code == TCN_SELCHANGE) {
        ShowPage(TabCtrl_GetCurSel(header.hwndFrom));
        return 0;
    }
    if (header.idFrom != UINT_PTR(idTblPairs)) {
        return 0;
    }
    switch (header.code) {
    case LVN_GETDISPINFOW:
        TblPairsGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item);
        return 0;
    case LVN_COLUMNCLICK:
        TblPairsColumnClick(reinterpret_cast<const NMLISTVIEW*>(&header)->iSubItem);
        return 0;
    case LVN_KEYDOWN:
        TblPairsKeyDown(reinterpret_cast<const NMLVKEYDOWN*>(&header)->wVKey);
        return 0;
    case LVN_ITEMCHANGED: {
        // Only a change of what is selected changes the pair shown; the
        // focus moving does not.
        const auto& change = *reinterpret_cast<const NMLISTVIEW*>(&header);
        if (!choosing_ && ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) != 0) {
            ShowCircuit();
            ShowVerdicts();
        }
        return 0;
    }
    case LVN_ODSTATECHANGED:
        if (!choosing_) {
            ShowCircuit();
            ShowVerdicts();
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT TPairForm::OnCtlColorStatic(HDC dc) {
    // Labels and sentences sit on the form's white, as the main window's do.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, RGB(255, 255, 255));
    return LRESULT(GetStockObject(WHITE_BRUSH));
}

void TPairForm::OnSize() {
    PlaceGrowing();
}

void TPairForm::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // Every field and some of the table and the notes.
    const SIZE least = WindowSize(window_, MinimumClientWidth, MinimumClientHeight, dpi_);
    info.ptMinTrackSize = POINT{least.cx, least.cy};
}

void TPairForm::ShowPage(int page) {
    for (std::size_t each = 0; each < PanelIds.size(); ++each) {
        ShowWindow(Control(PanelIds[each]), int(each) == page ? SW_SHOWNA : SW_HIDE);
    }
}

bool TPairForm::TranslatePageKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        return false;
    }
    const bool back = message.wParam == VK_PRIOR ||
                      (message.wParam == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    if (message.wParam != VK_TAB && message.wParam != VK_NEXT && message.wParam != VK_PRIOR) {
        return false;
    }
    HWND tabs = Control(idTabPanels);
    const int pages = TabCtrl_GetItemCount(tabs);
    const int page = (TabCtrl_GetCurSel(tabs) + (back ? pages - 1 : 1)) % pages;
    TabCtrl_SetCurSel(tabs, page);
    ShowPage(page);
    return true;
}

HWND TPairForm::Control(int id) const {
    return GetDlgItem(Parent(id), id);
}

HWND TPairForm::Parent(int id) const {
    switch (PanelOf(id)) {
    case Panel::Point:
        return GetDlgItem(window_, idPanelPoint);
    case Panel::Circuit:
        return GetDlgItem(window_, idPanelCircuit);
    case Panel::Form:
        break;
    }
    return window_;
}

void TPairForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
    ApplyDpi(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TPairForm::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    UniqueFont font = PixelFont(face_.c_str(), ControlFontHeight, dpi);
    SetFontOfChildren(window_, font.get());
    controlFont_ = std::move(font);
    messageFont_ = PixelFont(face_.c_str(), MessageFontHeight, dpi);
    pictureFont_ = PixelFont(face_.c_str(), 12, dpi, true);
    headingFont_ = PixelFont(face_.c_str(), ControlFontHeight, dpi, true);
    for (const ControlSpec& spec : ControlSpecs()) {
        if (IsMessage(spec.id)) {
            SendMessageW(Control(spec.id), WM_SETFONT, WPARAM(messageFont_.get()), TRUE);
        }
        if (spec.id >= idLblVerdictHeadings && spec.id < idLblVerdictHeadings + 10) {
            SendMessageW(Control(spec.id), WM_SETFONT, WPARAM(headingFont_.get()), TRUE);
        }
        if (spec.id != idTblPairs && spec.id != idBtnCopy && spec.id != idBtnCopyCsv &&
            spec.id != idLblVerdictNotes) {
            PlaceControl(Parent(spec.id), spec, dpi);
        }
    }
    PlaceGrowing();
    FitSentences();
    FitVerdicts();
    FitColumns();
    LoadCircuit();
}

void TPairForm::PlaceGrowing() {
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = Scale(Margin, dpi_);
    const auto place = [](HWND control, int left, int top, int width, int height) {
        SetWindowPos(control, nullptr, left, top, std::max(0, width), std::max(0, height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The tab control at the right, as high as the window; its panels over
    // its pages' room.
    const int tabsWidth = Scale(TabsWidth, dpi_);
    const int tabsLeft = std::max<int>(client.right - margin - tabsWidth,
                                       Scale(MinimumClientWidth - Margin - TabsWidth, dpi_));
    HWND tabs = Control(idTabPanels);
    place(tabs, tabsLeft, margin, tabsWidth, client.bottom - 2 * margin);
    RECT page{0, 0, tabsWidth, client.bottom - 2 * margin};
    TabCtrl_AdjustRect(tabs, FALSE, &page);
    for (const int id : PanelIds) {
        place(Control(id), tabsLeft + page.left, margin + page.top, page.right - page.left,
              page.bottom - page.top);
    }
    place(Control(idLblVerdictNotes), margin, Scale(NotesTop, dpi_),
          page.right - page.left - 2 * margin,
          page.bottom - page.top - Scale(NotesTop, dpi_) - margin);
    // The table takes what is left of the width and the height.
    const int buttonHeight = Scale(ButtonHeight, dpi_);
    const int tableTop = Scale(TableTop, dpi_);
    const int buttonTop = std::max<int>(client.bottom - margin - buttonHeight, tableTop + margin);
    place(Control(idTblPairs), margin, tableTop, tabsLeft - 2 * margin,
          buttonTop - margin - tableTop);
    place(Control(idBtnCopy), margin, buttonTop, Scale(CopyWidth, dpi_), buttonHeight);
    place(Control(idBtnCopyCsv), Scale(Margin + CopyWidth + Margin, dpi_), buttonTop,
          Scale(CopyCsvWidth, dpi_), buttonHeight);
}

ostrevo::design::PairFormTexts TPairForm::FieldTexts() const {
    ostrevo::design::PairFormTexts texts;
    for (const Field field : WindowFields) {
        if (field == Field::Series) {
            const auto chosen = SendMessageW(Control(InputId(field)), CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && std::size_t(chosen) < ostrevo::design::PairFormSeries.size()) {
                texts[Index(field)] = std::string(
                    ostrevo::SeriesName(ostrevo::design::PairFormSeries[std::size_t(chosen)]));
            }
        } else if (field == Field::Regulator) {
            const std::size_t chosen = std::size_t(std::max(0, regulatorIndex_));
            texts[Index(field)] = chosen < choices_.size() ? choices_[chosen].name : "";
        } else if (field == Field::Package) {
            texts[Index(field)] = Utf8(PackageText());
        } else {
            texts[Index(field)] = Trimmed(Utf8(WindowText(Control(InputId(field)))));
        }
    }
    return texts;
}

void TPairForm::FieldChanged() {
    const std::uint64_t generation = ++generation_;
    const ostrevo::design::PairFormReading reading =
        ostrevo::design::ReadPairForm(FieldTexts(), fromFile_, language_, separator_);
    ShowSentences(reading);
    if (!reading.query) {
        if (worker_) {
            worker_->drop();
        }
        ShowOutcome(ostrevo::design::PairDesign{});
        return;
    }
    if (lastQueryTime_ < GuiThreadBudget) {
        const auto start = std::chrono::steady_clock::now();
        PairWorker::Outcome outcome = ostrevo::design::DesignPairs(*reading.query);
        lastQueryTime_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now() - start);
        ShowOutcome(std::move(outcome));
        return;
    }
    // Too slow to keep typing smooth: the worker answers, and only the answer
    // to the fields as they stand last is shown.
    if (!worker_) {
        worker_ = std::make_unique<PairWorker>(window_, WM_PAIR_ANSWER);
    }
    worker_->ask(generation, *reading.query);
}

void TPairForm::OnAnswer() {
    if (!worker_) {
        return;
    }
    std::optional<PairWorker::Answer> answer = worker_->take();
    if (!answer) {
        return;
    }
    lastQueryTime_ = answer->took;
    if (answer->generation == generation_) {
        ShowOutcome(std::move(answer->outcome));
    }
}

void TPairForm::ShowSentences(const ostrevo::design::PairFormReading& reading) {
    for (const Field field : PairWindowFields) {
        // The regulator's sentence is the list file's, kept until the next.
        if (field != Field::Regulator) {
            SetWindowTextW(Control(MessageId(field)), L"");
        }
    }
    const std::string warning =
        std::string(ostrevo::Text(ostrevo::tkWarningLabel, language_)) + ": ";
    for (const auto& sentence : reading.warnings) {
        ShowSentence(sentence.field, warning + sentence.text);
    }
    for (const auto& sentence : reading.refusals) {
        ShowSentence(sentence.field, sentence.text);
    }
    FitSentences();
}

void TPairForm::ShowSentence(Field field, const std::string& text) {
    SetWindowTextW(Control(MessageId(field)), Utf16(text).c_str());
}

void TPairForm::FitSentences() {
    // A long sentence wraps into the rows below it as far as they are
    // silent; a row with a sentence of its own stops it, and so does the end
    // of its column. Empty ones hide, so they cover nothing.
    HDC dc = GetDC(window_);
    const HGDIOBJ previous = SelectObject(dc, messageFont_.get());
    const auto fit = [&](int first, int rows, const FieldColumn& column, int bottom) {
        for (int row = 0; row < rows; ++row) {
            HWND message = Control(idPairFieldMessages + first + row);
            const std::wstring text = WindowText(message);
            if (text.empty()) {
                ShowWindow(message, SW_HIDE);
                continue;
            }
            int free = 1;
            while (row + free < rows &&
                   GetWindowTextLengthW(Control(idPairFieldMessages + first + row + free)) == 0) {
                ++free;
            }
            const int top96 = Margin + row * RowPitch + MessageTop;
            // The last row may reach down to what lies below the column.
            const int room96 = row + free == rows ? bottom - top96 : free * RowPitch - MessageTop;
            RECT needed{0, 0, Scale(column.messageWidth, dpi_), 0};
            DrawTextW(dc, text.c_str(), int(text.size()), &needed,
                      DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
            const int height = std::min<int>(needed.bottom, Scale(room96, dpi_));
            SetWindowPos(message, nullptr, 0, 0, Scale(column.messageWidth, dpi_), height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ShowWindow(message, SW_SHOWNA);
        }
    };
    fit(0, int(PairWindowFields.size()), PairFieldColumn, TableTop - 2);
    fit(int(PairWindowFields.size()), int(PointFormFields.size()), PointFieldColumn,
        VerdictTop - 2);
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
}

void TPairForm::ShowOutcome(PairWorker::Outcome outcome) {
    if (auto* refusal = std::get_if<ostrevo::design::Refusal>(&outcome)) {
        const auto sentence = ostrevo::design::RefusalSentence(*refusal, language_, separator_);
        ShowSentence(sentence.field, sentence.text);
        FitSentences();
        design_ = {};
    } else {
        design_ = std::move(std::get<ostrevo::design::PairDesign>(outcome));
    }
    // New rows, in the order chosen last; nothing of them is chosen yet, so
    // the picture shows the first.
    Arrange();
    FillTable();
}

void TPairForm::Arrange() {
    // The engine's rank first; a chosen column reorders it stably, so rows
    // equal in that column keep their rank in either direction.
    order_.resize(design_.rows.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    if (sortColumn_ < 0) {
        return;
    }
    const PairColumn column = PairColumns[std::size_t(sortColumn_)];
    std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const int order =
            ostrevo::design::ComparePairRows(design_.rows[a], design_.rows[b], column);
        return descending_ ? order > 0 : order < 0;
    });
}

void TPairForm::FillTable() {
    HWND table = Control(idTblPairs);
    choosing_ = true;
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    choosing_ = false;
    ListView_SetItemCountEx(table, int(order_.size()), 0);
    InvalidateRect(table, nullptr, TRUE);
    FitColumns();
    ShowCircuit();
    ShowVerdicts();
}

void TPairForm::FitColumns() {
    // Each column as wide as its heading or its widest cell, measured in
    // the list's own font.
    HWND table = Control(idTblPairs);
    HDC dc = GetDC(table);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(table, WM_GETFONT, 0, 0)));
    const auto width = [dc](const std::string& text) {
        const std::wstring wide = Utf16(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
        return int(size.cx);
    };
    const int padding = Scale(CellPadding, dpi_);
    for (const PairColumn column : PairColumns) {
        int widest = width(ostrevo::design::PairHeading(column, language_));
        for (const ostrevo::design::PairRow& row : design_.rows) {
            widest = std::max(widest,
                              width(ostrevo::design::PairCell(row, column, language_, separator_)));
        }
        ListView_SetColumnWidth(table, int(column), widest + padding);
    }
    SelectObject(dc, previous);
    ReleaseDC(table, dc);
}

void TPairForm::TblPairsGetDispInfo(LVITEMW& item) {
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
        std::size_t(item.iItem) >= order_.size() || item.iSubItem < 0 ||
        std::size_t(item.iSubItem) >= PairColumns.size()) {
        return;
    }
    cell_ = Utf16(ostrevo::design::PairCell(design_.rows[order_[std::size_t(item.iItem)]],
                                            PairColumns[std::size_t(item.iSubItem)], language_,
                                            separator_));
    item.pszText = cell_.data();
}

void TPairForm::TblPairsColumnClick(int column) {
    if (column < 0 || std::size_t(column) >= PairColumns.size()) {
        return;
    }
    // A second click on the same heading turns the order round.
    descending_ = column == sortColumn_ && !descending_;
    sortColumn_ = column;
    const std::vector<std::size_t> selected = SelectedPairs();
    Arrange();
    ShowSortArrow();
    HWND table = Control(idTblPairs);
    InvalidateRect(table, nullptr, TRUE);
    choosing_ = true;
    SelectPairs(selected);
    choosing_ = false;
    ShowCircuit();
    ShowVerdicts();
}

void TPairForm::ShowSortArrow() {
    HWND header = ListView_GetHeader(Control(idTblPairs));
    for (int column = 0; column < int(PairColumns.size()); ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == sortColumn_) {
            item.fmt |= descending_ ? HDF_SORTDOWN : HDF_SORTUP;
        }
        Header_SetItem(header, column, &item);
    }
}

void TPairForm::TblPairsKeyDown(WORD key) {
    if ((GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        return;
    }
    if (key == 'A') {
        SelectAllRows();
    } else if (key == 'C' || key == VK_INSERT) {
        BtnCopyClick();
    }
}

void TPairForm::SelectAllRows() {
    ListView_SetItemState(Control(idTblPairs), -1, LVIS_SELECTED, LVIS_SELECTED);
}

void TPairForm::FocusTable() {
    HWND table = Control(idTblPairs);
    SetFocus(table);
    if (ListView_GetSelectedCount(table) == 0 && !order_.empty()) {
        ListView_SetItemState(table, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

std::vector<std::size_t> TPairForm::SelectedPairs() const {
    std::vector<std::size_t> pairs;
    HWND table = Control(idTblPairs);
    for (int item = ListView_GetNextItem(table, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(table, item, LVNI_SELECTED)) {
        if (std::size_t(item) < order_.size()) {
            pairs.push_back(order_[std::size_t(item)]);
        }
    }
    return pairs;
}

void TPairForm::SelectPairs(const std::vector<std::size_t>& pairs) {
    HWND table = Control(idTblPairs);
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED);
    for (std::size_t shown = 0; shown < order_.size(); ++shown) {
        if (std::find(pairs.begin(), pairs.end(), order_[shown]) != pairs.end()) {
            ListView_SetItemState(table, int(shown), LVIS_SELECTED, LVIS_SELECTED);
        }
    }
}

std::vector<const ostrevo::design::PairRow*> TPairForm::ChosenRows() const {
    std::vector<const ostrevo::design::PairRow*> rows;
    HWND table = Control(idTblPairs);
    for (int item = ListView_GetNextItem(table, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(table, item, LVNI_SELECTED)) {
        if (std::size_t(item) < order_.size()) {
            rows.push_back(&design_.rows[order_[std::size_t(item)]]);
        }
    }
    if (rows.empty()) {
        for (const std::size_t index : order_) {
            rows.push_back(&design_.rows[index]);
        }
    }
    return rows;
}

const ostrevo::design::PairRow* TPairForm::PictureRow() const {
    const int selected = ListView_GetNextItem(Control(idTblPairs), -1, LVNI_SELECTED);
    if (selected >= 0 && std::size_t(selected) < order_.size()) {
        return &design_.rows[order_[std::size_t(selected)]];
    }
    return order_.empty() ? nullptr : &design_.rows[order_.front()];
}

void TPairForm::BtnCopyClick() {
    const std::vector<const ostrevo::design::PairRow*> rows = ChosenRows();
    SetClipboardText(window_, Utf16(ostrevo::design::PairTableText(rows, language_, separator_)));
}

void TPairForm::BtnCopyCsvClick() {
    // The command line's csv, in the engine's rank whatever the sorting.
    SetClipboardText(window_, Utf16(ostrevo::design::PairCsv(design_)));
}

void TPairForm::ShowCircuit() {
    if (!circuitBase_) {
        return;
    }
    BITMAP base{};
    GetObjectW(circuitBase_.get(), sizeof(base), &base);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = base.bmWidth;
    info.bmiHeader.biHeight = -base.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture || bits == nullptr) {
        return;
    }
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldSource = SelectObject(source, circuitBase_.get());
    const HGDIOBJ oldTarget = SelectObject(target, picture.get());
    BitBlt(target, 0, 0, base.bmWidth, base.bmHeight, source, 0, 0, SRCCOPY);
    // The pair checked: one the user typed, else the row chosen.
    const ostrevo::design::PointFormReading reading = ostrevo::design::ReadPointForm(
        FieldTexts(), fromFile_, PictureRow(), language_, separator_);
    if (reading.pair) {
        using ostrevo::design::FormatEngineering;
        using ostrevo::design::Unit;
        const HGDIOBJ oldFont = SelectObject(target, pictureFont_.get());
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, PairValueColour);
        for (const auto& [value, room] :
             {std::pair{reading.pair->r1, ostrevo::design::CircuitR1Room},
              std::pair{reading.pair->r2, ostrevo::design::CircuitR2Room}}) {
            const std::wstring text =
                Utf16(FormatEngineering(value, Unit::Ohm, language_, separator_));
            RECT place{Scale(room.x, dpi_), Scale(room.y, dpi_), Scale(room.x + room.width, dpi_),
                       Scale(room.y + room.height, dpi_)};
            DrawTextW(target, text.c_str(), int(text.size()), &place,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        SelectObject(target, oldFont);
    }
    SelectObject(target, oldTarget);
    SelectObject(source, oldSource);
    DeleteDC(target);
    DeleteDC(source);
    GdiFlush();
    // GDI writes text with a zero alpha; the picture is opaque throughout,
    // and a 32-bit bitmap with holes in its alpha would show them.
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (std::size_t pixel = 0; pixel < std::size_t(base.bmWidth) * std::size_t(base.bmHeight);
         ++pixel) {
        pixels[pixel] |= 0xFF000000u;
    }
    auto* previous = reinterpret_cast<HBITMAP>(
        SendMessageW(Control(idImgPairCircuit), STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture.get())));
    // Version 6 of the static control may keep a copy of a 32-bit bitmap and
    // hand that back here; the copy is its caller's to delete.
    if (previous != nullptr && previous != circuit_.get()) {
        DeleteObject(previous);
    }
    circuit_ = std::move(picture);
}

void TPairForm::ShowVerdicts() {
    for (const Field field : PointFormFields) {
        SetWindowTextW(Control(MessageId(field)), L"");
    }
    std::array<std::string, VerdictColumns> headings{};
    std::array<std::vector<std::string>, VerdictColumns> columns{};
    std::vector<std::string> notes;
    const ostrevo::design::PointFormReading reading = ostrevo::design::ReadPointForm(
        FieldTexts(), fromFile_, PictureRow(), language_, separator_);
    for (const auto& sentence : reading.refusals) {
        ShowSentence(sentence.field, sentence.text);
    }
    if (reading.query) {
        const auto outcome = ostrevo::design::EvaluateOperatingPoint(*reading.query);
        if (const auto* point = std::get_if<ostrevo::design::OperatingPoint>(&outcome)) {
            const ostrevo::design::VerdictTable table = ostrevo::design::OperatingPointTable(
                *reading.query, *point, language_, separator_, ostrevo::design::InputNames::Fields);
            headings = table.headings;
            for (const ostrevo::design::VerdictLine& line : table.lines) {
                std::size_t column = 0;
                for (const std::string* text :
                     {&line.name, &line.typical, &line.worst, &line.limit, &line.verdictWord}) {
                    columns[column++].push_back(*text);
                }
            }
            notes = table.notes;
        }
    }
    for (std::size_t column = 0; column < VerdictColumns; ++column) {
        SetWindowTextW(Control(idLblVerdictHeadings + int(column)),
                       Utf16(headings[column]).c_str());
        SetWindowTextW(Control(idLblVerdictColumns + int(column)),
                       Utf16(JoinedLines(columns[column])).c_str());
    }
    SetWindowTextW(Control(idLblVerdictNotes), Utf16(JoinedLines(notes)).c_str());
    FitSentences();
    FitVerdicts();
}

void TPairForm::FitVerdicts() {
    // Each column as wide as its heading or its widest line, side by side
    // from the left of the panel; whatever the panel has not room for is
    // cut at its right edge.
    HDC dc = GetDC(window_);
    const auto widest = [dc](HWND control, HFONT font) {
        const HGDIOBJ previous = SelectObject(dc, font);
        RECT needed{0, 0, 0, 0};
        const std::wstring text = WindowText(control);
        DrawTextW(dc, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_NOPREFIX);
        SelectObject(dc, previous);
        return int(needed.right);
    };
    RECT panel{};
    GetClientRect(Control(idPanelPoint), &panel);
    const int right = panel.right - Scale(Margin, dpi_);
    int left = Scale(Margin, dpi_);
    for (int column = 0; column < int(VerdictColumns); ++column) {
        HWND heading = Control(idLblVerdictHeadings + column);
        HWND lines = Control(idLblVerdictColumns + column);
        const int width = std::min(
            std::max(widest(heading, headingFont_.get()), widest(lines, controlFont_.get())),
            std::max(0, right - left));
        SetWindowPos(heading, nullptr, left, Scale(VerdictTop, dpi_), width,
                     Scale(VerdictLineHeight, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(lines, nullptr, left, Scale(VerdictTop + VerdictLineHeight + 4, dpi_), width,
                     Scale(VerdictLineHeight * VerdictLines, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
        left += width + Scale(VerdictGap, dpi_);
    }
    ReleaseDC(window_, dc);
}

void TPairForm::FillRegulators(const std::string& chosen) {
    choices_ = ostrevo::design::PairRegulatorChoices(fromFile_, language_);
    HWND selector = Control(idCmbRegulator);
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    regulatorIndex_ = 0;
    std::vector<std::wstring> entries;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        entries.push_back(Utf16(choices_[i].text));
        if (ostrevo::design::SameRegulatorName(choices_[i].name, chosen)) {
            regulatorIndex_ = int(i);
        }
    }
    entries.push_back(UiText(ostrevo::tkOpenListFileItem));
    // The field keeps its width; its list opens as wide as its entries.
    HDC dc = GetDC(selector);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(selector, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& entry : entries) {
        SendMessageW(selector, CB_ADDSTRING, 0, LPARAM(entry.c_str()));
        SIZE size{};
        GetTextExtentPoint32W(dc, entry.c_str(), int(entry.size()), &size);
        widest = std::max(widest, int(size.cx));
    }
    SelectObject(dc, previous);
    ReleaseDC(selector, dc);
    SendMessageW(selector, CB_SETDROPPEDWIDTH,
                 WPARAM(widest + GetSystemMetrics(SM_CXVSCROLL) + Scale(CellPadding, dpi_)), 0);
    SendMessageW(selector, CB_SETCURSEL, WPARAM(regulatorIndex_), 0);
}

void TPairForm::CmbRegulatorChange() {
    const auto index = int(SendMessageW(Control(idCmbRegulator), CB_GETCURSEL, 0, 0));
    if (index == int(choices_.size())) {
        OpenListFile();
        return;
    }
    if (index < 0 || index > int(choices_.size())) {
        return;
    }
    regulatorIndex_ = index;
    ShowRegulatorMessage({});
    ShowRegulator();
    FieldChanged();
}

void TPairForm::OpenListFile() {
    // Back to the regulator chosen before while the dialog is open: a
    // cancelled or refused file changes nothing.
    SendMessageW(Control(idCmbRegulator), CB_SETCURSEL, WPARAM(regulatorIndex_), 0);
    // The filter's name is the catalog's text, its pattern what that text
    // names in parentheses.
    const std::wstring name = UiText(ostrevo::tkListFileFilter);
    const std::size_t open = name.rfind(L'(');
    const std::size_t close = name.rfind(L')');
    std::wstring filter = name + L'\0';
    filter += open != std::wstring::npos && close != std::wstring::npos && open < close
                  ? name.substr(open + 1, close - open - 1)
                  : std::wstring(L"*.*");
    filter += L'\0';
    filter += L'\0';
    std::wstring title = UiText(ostrevo::tkOpenListFileItem);
    if (!title.empty() && title.back() == L'\u2026') {
        title.pop_back();
    }
    std::wstring path(MAX_PATH * 4, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = DWORD(path.size());
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return;
    }
    path.resize(std::wcslen(path.c_str()));
    const std::string fileName = Utf8(path.substr(dialog.nFileOffset));

    std::string bytes;
    bool read = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        read = true;
        char chunk[4096];
        DWORD got = 0;
        while (read && (read = ReadFile(file, chunk, sizeof(chunk), &got, nullptr) != FALSE) &&
               got > 0) {
            bytes.append(chunk, got);
        }
        CloseHandle(file);
    }
    if (!read) {
        const DWORD error = GetLastError();
        wchar_t* reason = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
        std::string why = reason != nullptr ? Utf8(reason) : std::to_string(error);
        LocalFree(reason);
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.')) {
            why.pop_back();
        }
        ShowRegulatorMessage(
            ostrevo::ExpandText(ostrevo::Text(ostrevo::tkCannotReadFile, language_),
                                {{"file", fileName}, {"reason", why}}));
        return;
    }
    auto models = ostrevo::design::ReadRegulatorList(bytes);
    if (const auto* error = std::get_if<ostrevo::design::ListFileError>(&models)) {
        ShowRegulatorMessage(ostrevo::design::ListFileErrorText(*error, fileName, language_));
        return;
    }
    fromFile_ = std::get<std::vector<ostrevo::design::RegulatorModel>>(std::move(models));
    ShowRegulatorMessage({});
    // The file's first regulator is what the user opened it for.
    FillRegulators(fromFile_.empty() ? std::string() : fromFile_.front().name);
    ShowRegulator();
    FieldChanged();
}

void TPairForm::ShowRegulatorMessage(const std::string& text) {
    ShowSentence(Field::Regulator, text);
    FitSentences();
}

std::wstring TPairForm::PackageText() const {
    HWND selector = Control(idCmbPackage);
    const auto chosen = SendMessageW(selector, CB_GETCURSEL, 0, 0);
    if (chosen < 0) {
        return {};
    }
    std::wstring text(std::size_t(SendMessageW(selector, CB_GETLBTEXTLEN, WPARAM(chosen), 0)) + 1,
                      L'\0');
    SendMessageW(selector, CB_GETLBTEXT, WPARAM(chosen), LPARAM(text.data()));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

void TPairForm::ShowRegulator() {
    regulator_ = ostrevo::design::PairFormRegulator(FieldTexts(), fromFile_);
    // The packages the model has, keeping the one chosen where it has it.
    HWND packages = Control(idCmbPackage);
    const std::wstring package = PackageText();
    SendMessageW(packages, CB_RESETCONTENT, 0, 0);
    int chosen = 0;
    int index = 0;
    for (const std::string& choice : ostrevo::design::PointPackageChoices(regulator_)) {
        const std::wstring text = Utf16(choice);
        SendMessageW(packages, CB_ADDSTRING, 0, LPARAM(text.c_str()));
        if (text == package) {
            chosen = index;
        }
        ++index;
    }
    SendMessageW(packages, CB_SETCURSEL, WPARAM(chosen), 0);
    const std::string chosenPackage = Utf8(PackageText());
    for (const Field field : WindowFields) {
        const int shown = ostrevo::design::PairFieldShown(field, regulator_) ? SW_SHOWNA : SW_HIDE;
        ShowWindow(Control(InputId(field)), shown);
        ShowWindow(Control(LabelId(field)), shown);
        if (shown == SW_HIDE) {
            ShowWindow(Control(MessageId(field)), SW_HIDE);
        }
        if (IsSelector(field)) {
            continue;
        }
        // The model's figures greyed inside the fields it fills; what the
        // user types overrides them.
        const std::string placeholder =
            IsPointField(field)
                ? ostrevo::design::PointFieldPlaceholder(field, separator_, regulator_,
                                                         chosenPackage)
                : ostrevo::design::PairFieldPlaceholder(field, separator_, regulator_);
        SendMessageW(Control(InputId(field)), EM_SETCUEBANNER, FALSE,
                     LPARAM(Utf16(placeholder).c_str()));
    }
    if (!circuitBase_ || KindOf(ostrevo::design::PairCircuitOf(regulator_)) != circuitKind_) {
        LoadCircuit();
    } else {
        ShowCircuit();
    }
}

void TPairForm::LoadCircuit() {
    circuitKind_ = KindOf(ostrevo::design::PairCircuitOf(regulator_));
    circuitBase_ =
        LoadCircuitPicture(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)),
                           circuitKind_, dpi_, CircuitPlace.width, CircuitPlace.height);
    ShowCircuit();
}

LRESULT CALLBACK TPairForm::InputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form) {
    switch (message) {
    case WM_CHAR: {
        // The main form's rule widened to what the field reads; Ctrl+V
        // arrives as character 22 and passes, as every control character.
        const auto* pair = reinterpret_cast<const TPairForm*>(form);
        const std::optional<Field> field = FieldOfInput(GetDlgCtrlID(edit));
        if (!field) {
            break;
        }
        const char16_t kept =
            ostrevo::design::FilterFieldKey(*field, char16_t(wParam), char16_t(pair->separator_));
        if (kept == u'\0') {
            return 0;
        }
        return DefSubclassProc(edit, message, WPARAM(kept), lParam);
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, InputProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

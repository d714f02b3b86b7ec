#include "win/Pair.h"

#include "design/fields.h"
#include "design/pair_csv.h"
#include "design/pair_table.h"
#include "design/quantity_format.h"
#include "series/preferred_series.h"
#include "win/circuit_picture.h"
#include "win/clipboard.h"
#include "win/layout.h"
#include "win/text.h"
#include "win/window_ids.h"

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
using ostrevo::design::PairFormFields;

namespace {

// Designed at 96 DPI: the fields in rows on the left, each with its label
// before and its sentence after it, the circuit at the right of the top,
// the table below over the whole width, the copy buttons under it.
constexpr int ClientWidth = 1072;
constexpr int ClientHeight = 640;
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW;
constexpr int ControlFontHeight = 13;
constexpr int MessageFontHeight = 12;
constexpr int Margin = 8;
constexpr int RowPitch = 30;
constexpr int LabelLeft = Margin;
constexpr int LabelWidth = 176;
constexpr int InputLeft = 190;
constexpr int InputWidth = 120;
constexpr int InputHeight = 24;
constexpr int SeriesListHeight = 200; // the combo box with its list dropped
constexpr int MessageLeft = 318;
constexpr int MessageWidth = 312;
constexpr int MessageTop = 7; // in its row: the first line beside the label
constexpr Rect96 CircuitPlace{642, Margin, 421, 237};
// Left of the picture's R1 and R2 labels, where the drawing leaves room.
constexpr Rect96 R1ValueRoom{120, 80, 105, 20};
constexpr Rect96 R2ValueRoom{120, 170, 105, 20};
constexpr COLORREF PairValueColour = RGB(0x00, 0x55, 0xAA);
constexpr int TableTop = Margin + int(PairFormFields.size()) * RowPitch + 6;
constexpr int ButtonHeight = 28;
constexpr int CopyWidth = 120;
constexpr int CopyCsvWidth = 170;
constexpr int MinimumTableHeight = 100;
constexpr int CascadeStep = 40; // below the main window's title bar
constexpr int CellPadding = 24; // around a cell's text: the list's own margins

constexpr DWORD Label = WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD Message = WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr DWORD Input = WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD SeriesList = WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD Table = WS_GROUP | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
constexpr DWORD Button = WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;

// The answer of the worker thread is waiting.
constexpr UINT WM_PAIR_ANSWER = WM_APP + 1;

// A query that took longer than this runs off the window's thread: a frame
// at 60 Hz, so typing never waits for a search.
constexpr std::chrono::milliseconds GuiThreadBudget{16};

static_assert(idEditCount - idEditVout + 1 == int(PairFormFields.size()),
              "one input a field, in the form's order");

std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

// The field's place in the form: its row, and the offset of its controls'
// numbers.
int Row(Field field) {
    const auto found = std::find(PairFormFields.begin(), PairFormFields.end(), field);
    return int(found - PairFormFields.begin());
}

int InputId(Field field) {
    return idEditVout + Row(field);
}

int LabelId(Field field) {
    return idPairFieldLabels + Row(field);
}

int MessageId(Field field) {
    return idPairFieldMessages + Row(field);
}

// Label, input and sentence a row, in the fields' order: the order of
// creation is the tab order, and each label comes just before its input so
// that accessibility tools name the input after it. The table and the
// buttons follow.
std::vector<ControlSpec> ControlSpecs() {
    std::vector<ControlSpec> specs;
    for (const Field field : PairFormFields) {
        const int top = Margin + Row(field) * RowPitch;
        specs.push_back(
            {LabelId(field), WC_STATICW, Label, 0, {LabelLeft, top + 7, LabelWidth, 18}});
        if (field == Field::Series) {
            specs.push_back({InputId(field),
                             WC_COMBOBOXW,
                             SeriesList,
                             0,
                             {InputLeft, top + 3, InputWidth, SeriesListHeight}});
        } else {
            // How many pairs is a whole number: the edit takes digits only.
            const DWORD style = field == Field::Count ? Input | ES_NUMBER : Input;
            specs.push_back({InputId(field),
                             WC_EDITW,
                             style,
                             WS_EX_CLIENTEDGE,
                             {InputLeft, top + 3, InputWidth, InputHeight}});
        }
        specs.push_back({MessageId(field),
                         WC_STATICW,
                         Message,
                         0,
                         {MessageLeft, top + MessageTop, MessageWidth, RowPitch - MessageTop}});
    }
    specs.push_back({idTblPairs,
                     WC_LISTVIEWW,
                     Table,
                     WS_EX_CLIENTEDGE,
                     {Margin, TableTop, ClientWidth - 2 * Margin, 200}});
    specs.push_back({idBtnCopy, WC_BUTTONW, Button, 0, {Margin, 0, CopyWidth, ButtonHeight}});
    specs.push_back({idBtnCopyCsv,
                     WC_BUTTONW,
                     Button,
                     0,
                     {Margin + CopyWidth + Margin, 0, CopyCsvWidth, ButtonHeight}});
    specs.push_back({idImgPairCircuit, WC_STATICW, WS_GROUP | SS_BITMAP, 0, CircuitPlace});
    return specs;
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

} // namespace

bool TPairForm::Register(HINSTANCE instance) {
    return RegisterFormClass(instance, PairFormClass, FormWindowProc<TPairForm>);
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
    // shorter table. Cascaded below the main window's title bar, as far as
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
    , language_(*static_cast<const ostrevo::TLanguage*>(createParams)) {}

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
    for (const ControlSpec& spec : ControlSpecs()) {
        CreateControl(window_, spec, {}, dpi_);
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
    ShowTexts();
    ApplyDpi(dpi_);

    const ostrevo::design::PairFormTexts start = ostrevo::design::PairFormStart({}, {});
    filling_ = true;
    SendMessageW(series, CB_SELECTSTRING, WPARAM(-1),
                 LPARAM(Utf16(start[Index(Field::Series)]).c_str()));
    SetDlgItemTextW(window_, InputId(Field::Count), Utf16(start[Index(Field::Count)]).c_str());
    filling_ = false;
    focus_ = Control(idEditVout);
}

void TPairForm::ShowTexts() {
    SetWindowTextW(window_, UiText(ostrevo::tkPairWindowTitle).c_str());
    for (const Field field : PairFormFields) {
        SetDlgItemTextW(window_, LabelId(field),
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
    SetDlgItemTextW(window_, idBtnCopy, UiText(ostrevo::tkCopyRowsItem).c_str());
    SetDlgItemTextW(window_, idBtnCopyCsv, UiText(ostrevo::tkCopyCsvItem).c_str());
}

void TPairForm::Open(const std::string& vout, const std::string& r1, char separator) {
    if (!IsWindowVisible(window_)) {
        separator_ = separator;
        for (const Field field : PairFormFields) {
            const std::string placeholder =
                ostrevo::design::PairFieldPlaceholder(field, separator_);
            if (field != Field::Series) {
                SendDlgItemMessageW(window_, InputId(field), EM_SETCUEBANNER, FALSE,
                                    LPARAM(Utf16(placeholder).c_str()));
            }
        }
        // What the main window holds replaces what was typed here before.
        filling_ = true;
        if (!vout.empty()) {
            SetDlgItemTextW(window_, idEditVout, Utf16(vout).c_str());
        }
        if (!r1.empty()) {
            SetDlgItemTextW(window_, idEditR1, Utf16(r1).c_str());
        }
        filling_ = false;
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
    default:
        if (id >= idEditVout && id <= idEditCount && code == EN_CHANGE && !filling_) {
            FieldChanged();
        }
        break;
    }
}

LRESULT TPairForm::OnNotify(const NMHDR& header) {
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
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
        ShowCircuit();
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
    PlaceTable();
}

void TPairForm::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // The top row as designed, and some of the table.
    const SIZE least = WindowSize(window_, ClientWidth,
                                  TableTop + MinimumTableHeight + 2 * Margin + ButtonHeight, dpi_);
    info.ptMinTrackSize = POINT{least.cx, least.cy};
}

void TPairForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
    ApplyDpi(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TPairForm::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    UniqueFont font = PixelFont(L"Verdana", ControlFontHeight, dpi);
    SetFontOfChildren(window_, font.get());
    controlFont_ = std::move(font);
    messageFont_ = PixelFont(L"Verdana", MessageFontHeight, dpi);
    pictureFont_ = PixelFont(L"Verdana", 12, dpi, true);
    for (const ControlSpec& spec : ControlSpecs()) {
        if (spec.id >= idPairFieldMessages && spec.id < idPairFieldMessages + 20) {
            SendDlgItemMessageW(window_, spec.id, WM_SETFONT, WPARAM(messageFont_.get()), TRUE);
        }
        if (spec.id != idTblPairs && spec.id != idBtnCopy && spec.id != idBtnCopyCsv) {
            PlaceControl(window_, spec, dpi);
        }
    }
    FitSentences();
    PlaceTable();
    circuitBase_ =
        LoadCircuitPicture(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)),
                           dpi, CircuitPlace.width, CircuitPlace.height);
    FitColumns();
    ShowCircuit();
}

void TPairForm::PlaceTable() {
    RECT client{};
    GetClientRect(window_, &client);
    const int margin = Scale(Margin, dpi_);
    const int buttonHeight = Scale(ButtonHeight, dpi_);
    const int buttonTop = std::max<int>(client.bottom - margin - buttonHeight,
                                        Scale(TableTop + MinimumTableHeight, dpi_) + margin);
    const int tableTop = Scale(TableTop, dpi_);
    SetWindowPos(Control(idTblPairs), nullptr, margin, tableTop, client.right - 2 * margin,
                 buttonTop - margin - tableTop, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Control(idBtnCopy), nullptr, margin, buttonTop, Scale(CopyWidth, dpi_),
                 buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(Control(idBtnCopyCsv), nullptr, Scale(Margin + CopyWidth + Margin, dpi_),
                 buttonTop, Scale(CopyCsvWidth, dpi_), buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

ostrevo::design::PairFormTexts TPairForm::FieldTexts() const {
    ostrevo::design::PairFormTexts texts;
    for (const Field field : PairFormFields) {
        if (field == Field::Series) {
            const auto chosen = SendDlgItemMessageW(window_, InputId(field), CB_GETCURSEL, 0, 0);
            if (chosen >= 0 && std::size_t(chosen) < ostrevo::design::PairFormSeries.size()) {
                texts[Index(field)] = std::string(
                    ostrevo::SeriesName(ostrevo::design::PairFormSeries[std::size_t(chosen)]));
            }
        } else {
            texts[Index(field)] = Trimmed(Utf8(WindowText(Control(InputId(field)))));
        }
    }
    return texts;
}

void TPairForm::FieldChanged() {
    const std::uint64_t generation = ++generation_;
    const ostrevo::design::PairFormReading reading =
        ostrevo::design::ReadPairForm(FieldTexts(), language_, separator_);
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
    for (const Field field : PairFormFields) {
        SetDlgItemTextW(window_, MessageId(field), L"");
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
    SetDlgItemTextW(window_, MessageId(field), Utf16(text).c_str());
}

void TPairForm::FitSentences() {
    // A long sentence wraps into the rows below it as far as they are
    // silent; a row with a sentence of its own stops it. Empty ones hide, so
    // they cover nothing.
    HDC dc = GetDC(window_);
    const HGDIOBJ previous = SelectObject(dc, messageFont_.get());
    const int rows = int(PairFormFields.size());
    for (int row = 0; row < rows; ++row) {
        HWND message = Control(idPairFieldMessages + row);
        const std::wstring text = WindowText(message);
        if (text.empty()) {
            ShowWindow(message, SW_HIDE);
            continue;
        }
        int free = 1;
        while (row + free < rows &&
               GetWindowTextLengthW(Control(idPairFieldMessages + row + free)) == 0) {
            ++free;
        }
        // The last row may reach down to the table.
        const int room96 = free * RowPitch - MessageTop + (row + free == rows ? 6 : 0);
        RECT needed{0, 0, Scale(MessageWidth, dpi_), 0};
        DrawTextW(dc, text.c_str(), int(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        const int height = std::min<int>(needed.bottom, Scale(room96, dpi_));
        SetWindowPos(message, nullptr, 0, 0, Scale(MessageWidth, dpi_), height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(message, SW_SHOWNA);
    }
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
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(table, int(order_.size()), 0);
    InvalidateRect(table, nullptr, TRUE);
    FitColumns();
    ShowCircuit();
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
    SelectPairs(selected);
    ShowCircuit();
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
    if (const ostrevo::design::PairRow* pair = PictureRow()) {
        using ostrevo::design::FormatEngineering;
        using ostrevo::design::Unit;
        const HGDIOBJ oldFont = SelectObject(target, pictureFont_.get());
        SetBkMode(target, TRANSPARENT);
        SetTextColor(target, PairValueColour);
        for (const auto& [value, room] :
             {std::pair{pair->r1, R1ValueRoom}, std::pair{pair->r2, R2ValueRoom}}) {
            const std::wstring text =
                Utf16(FormatEngineering(value, Unit::Ohm, language_, separator_));
            RECT place{Scale(room.left, dpi_), Scale(room.top, dpi_),
                       Scale(room.left + room.width, dpi_), Scale(room.top + room.height, dpi_)};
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
    auto* previous = reinterpret_cast<HBITMAP>(SendDlgItemMessageW(
        window_, idImgPairCircuit, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture.get())));
    // Version 6 of the static control may keep a copy of a 32-bit bitmap and
    // hand that back here; the copy is its caller's to delete.
    if (previous != nullptr && previous != circuit_.get()) {
        DeleteObject(previous);
    }
    circuit_ = std::move(picture);
}

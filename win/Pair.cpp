/*
 * Runs the pair window: what is typed, chosen or clicked in its controls goes to controller_, and
 * the texts, rows and drawings that come back are shown. An edit passes from OnCommand to
 * FieldEdited, which calls Ask when the controller wants a new query and ShowPoint when the rows
 * can stay. Ask is answered on the spot or through worker_, whose WM_PAIR_ANSWER leads to
 * OnAnswer; either way FillTable follows, then ShowPoint, which ends by asking for the statistics.
 * While filling_ is true, notifications caused by the code's own writing are not taken for the
 * user's. Controls must be built before they are addressed, and fonts made before texts are
 * fitted.
 */
#include "win/Pair.h"

#include "forms/field_keys.h"
#include "win/clipboard.h"
#include "win/form_face.h"
#include "win/layout.h"
#include "win/open_file_dialog.h"
#include "win/pair_layout.h"
#include "win/pair_table_view.h"
#include "win/statistics_picture.h"
#include "win/text.h"
#include "win/window_ids.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <utility>

using namespace ostrevo::win;
using namespace ostrevo::win::pair_layout;
using ostrevo::design::Field;
using ostrevo::design::PairWindowAll;
using ostrevo::design::StatisticsField;
using ostrevo::design::StatisticsPanelFields;

namespace {

constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW;

// The answer of the worker thread is waiting.
constexpr UINT WM_PAIR_ANSWER = WM_APP + 1;

// Lines for a static control; an empty one keeps its place, so that the
// columns' lines stay side by side.
std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes in front of a line, never after it, so {"a", "", "b"} becomes
        // "a\r\n\r\nb" with nothing trailing, and an empty list gives an empty text.
        text += (i > 0 ? "\r\n" : "") + lines[i];
    }
    return text;
}

// The switch has no default, so a compiler that checks enumerations can point out a circuit added
// later; until it gets a case, such a circuit falls through to Main, as AcrossR1 does by its
// break.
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

// The width of a text in the font a window or a control draws it in.
int TextWidth(HDC dc, const std::wstring& text) {
    // The caller must have selected the font into dc beforehand, because the measurement uses
    // whatever font the dc holds. The size starts at zero, so a failed call counts as no width.
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return int(size.cx);
}

} // namespace

bool TPairForm::Register(HINSTANCE instance) {
    // The panel class comes first, and the form class is registered only if that succeeded. Both
    // must exist before Create, which names PairFormClass.
    return RegisterPanelClass(instance) &&
           RegisterFormClass(instance, PairFormClass, FormWindowProc<TPairForm>);
}

HWND TPairForm::Create(HWND mainWindow, ostrevo::TLanguage language) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(mainWindow, GWLP_HINSTANCE));
    // A window of its own, not owned: the main window may come in front of
    // it, and Ctrl+P there brings it back. Made on the main window's
    // monitor, so its DPI is the one the layout is scaled for.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The window starts hidden and without size at the corner of the work area; PlaceNewWindow
    // gives it its real place afterwards. Passing the address of the parameter is enough, since
    // the creation messages that carry it are sent before CreateWindowExW returns.
    HWND window = CreateWindowExW(0, PairFormClass, L"", FormStyle, monitor.rcWork.left,
                                  monitor.rcWork.top, 0, 0, nullptr, nullptr, instance, &language);
    if (window != nullptr) {
        PlaceNewWindow(window, mainWindow);
    }
    return window;
}

// The object's pointer lives in the window's user data, so this holds only for a window of
// PairFormClass. A slot that was never set reads as zero and gives null.
TPairForm* TPairForm::FromWindow(HWND window) {
    return reinterpret_cast<TPairForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// No control exists yet; OnCreate builds them. The comma is only a starting value for the
// separator, which Open replaces with the caller's before the window is shown.
TPairForm::TPairForm(HWND window, const void* createParams)
    : window_(window)
    , language_(*static_cast<const ostrevo::TLanguage*>(createParams))
    , face_(FormFace())
    , controller_(language_, ',') {}

std::wstring TPairForm::UiText(ostrevo::TTextKey key) const {
    return Utf16(ostrevo::Text(key, language_));
}

HWND TPairForm::Control(int id) const {
    return ControlOf(window_, id);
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
        PlaceGrowing(window_, dpi_);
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
        // Returning here keeps the message from DefWindowProcW, which would destroy the window.
        // Escape takes the same way, as OnCommand sends WM_CLOSE for it.
        return 0;
    case WM_PAIR_ANSWER:
        OnAnswer();
        return 0;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        // TRUE tells the control that its owner has done the drawing.
        return TRUE;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TPairForm::OnCreate() {
    dpi_ = GetDpiForWindow(window_);
    BuildControls(window_, dpi_, language_);
    AddPairColumns(Control(idTblPairs), controller_, dpi_);
    // Only fields that are typed into get the key filter; a selector takes no free text. The
    // object's own address travels as the subclass data, which is how InputProc finds the
    // controller.
    for (const Field field : PairWindowAll) {
        if (!ostrevo::design::IsPairSelector(field)) {
            SetWindowSubclass(Control(InputId(field)), InputProc, 0, DWORD_PTR(this));
        }
    }
    SetWindowSubclass(Control(idEditMaxError), InputProc, 0, DWORD_PTR(this));
    for (const StatisticsField field : StatisticsPanelFields) {
        SetWindowSubclass(Control(StatInputId(field)), InputProc, 0, DWORD_PTR(this));
    }
    ShowTexts();
    ApplyDpi(dpi_);
    // The fields as the controller starts them.
    filling_ = true;
    // Setting an edit control's text sends EN_CHANGE to the window at once. With filling_ raised
    // OnCommand ignores it, so the controller's own starting texts do not come back to it as
    // edits.
    for (const Field field : PairWindowAll) {
        if (!ostrevo::design::IsPairSelector(field)) {
            SetWindowTextW(Control(InputId(field)), Utf16(controller_.text(field)).c_str());
        }
    }
    SetWindowTextW(Control(idEditMaxError), Utf16(controller_.text(Field::MaxError)).c_str());
    for (const StatisticsField field : StatisticsPanelFields) {
        SetWindowTextW(Control(StatInputId(field)),
                       Utf16(controller_.statisticsText(field)).c_str());
    }
    filling_ = false;
    // This has to follow ApplyDpi, because the width of the regulator list is measured in the font
    // the selector has by then.
    FillSelectors();
    partsBinTip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   0, 0, 0, 0, window_, nullptr, nullptr, nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId a window handle instead of a number, and TTF_SUBCLASS lets the tip
    // watch the label's mouse messages itself, so nothing has to be relayed to it. ShowPartsBin
    // must give the same hwnd and uId to reach this tool again.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = UINT_PTR(Control(idLblPartsBin));
    tool.lpszText = partsBinNotes_.data();
    SendMessageW(partsBinTip_, TTM_ADDTOOLW, 0, LPARAM(&tool));
    ShowPartsBin();
    // The window is still hidden, so the focus is only noted here; OnActivate hands it over when
    // the window becomes active.
    focus_ = Control(idEditVout);
}

// These texts depend on the language alone and are written once, from OnCreate. Those that follow
// the controller's state are written by ShowSentences, ShowVerdicts, ShowStatistics and
// ShowPartsBinLine.
void TPairForm::ShowTexts() {
    SetWindowTextW(window_, UiText(ostrevo::tkPairWindowTitle).c_str());
    for (const Field field : PairWindowAll) {
        SetWindowTextW(Control(LabelId(field)),
                       UiText(ostrevo::design::PairFieldLabel(field)).c_str());
    }
    for (const StatisticsField field : StatisticsPanelFields) {
        SetWindowTextW(Control(StatLabelId(field)),
                       UiText(ostrevo::design::StatisticsFieldLabel(field)).c_str());
    }
    // The table's name for assistive tools.
    SetWindowTextW(Control(idTblPairs), UiText(ostrevo::tkPairTableName).c_str());
    SetWindowTextW(Control(idLblParts), UiText(ostrevo::tkPairPartsLabel).c_str());
    SetWindowTextW(Control(idLblMaxError),
                   UiText(ostrevo::design::PairFieldLabel(Field::MaxError)).c_str());
    SetWindowTextW(Control(idBtnStockFile), UiText(ostrevo::tkStockFileButton).c_str());
    SetWindowTextW(Control(idBtnPreferFile), UiText(ostrevo::tkPreferFileButton).c_str());
    SetWindowTextW(Control(idBtnDropPartsBin), UiText(ostrevo::tkDropPartsBinButton).c_str());
    SetWindowTextW(Control(idBtnCopy), UiText(ostrevo::tkCopyRowsItem).c_str());
    SetWindowTextW(Control(idBtnCopyCsv), UiText(ostrevo::tkCopyCsvItem).c_str());
}

void TPairForm::Open(const std::string& vout, const std::string& r1, char separator) {
    // The caller's figures are taken only when the window was hidden. If it is already on the
    // screen it is merely brought forward, and what the user has typed in it stays.
    if (!IsWindowVisible(window_)) {
        controller_.setSeparator(separator);
        // What the main window holds replaces what was typed here before.
        filling_ = true;
        for (const auto& [field, text] :
             {std::pair{Field::Vout, &vout}, std::pair{Field::R1, &r1}}) {
            // An empty text leaves the field as it was: with vout "5" and r1 empty, Vout becomes 5
            // and R1 keeps its earlier content.
            if (!text->empty()) {
                SetWindowTextW(Control(InputId(field)), Utf16(*text).c_str());
                // The guard silences the EN_CHANGE of the line above, so the controller must be
                // told directly. This also leaves one Ask for both fields instead of one for each.
                controller_.setText(field, *text);
            }
        }
        filling_ = false;
        ShowFields();
        Ask();
        ShowWindow(window_, SW_SHOW);
        focus_ = Control(idEditVout);
        SetFocus(focus_);
        // The whole text is selected, so the first key typed replaces it.
        SendMessageW(focus_, EM_SETSEL, 0, -1);
    }
    // A minimized window still counts as visible, so it skips the block above and is restored here
    // with its fields untouched.
    if (IsIconic(window_)) {
        ShowWindow(window_, SW_RESTORE);
    }
    SetForegroundWindow(window_);
}

void TPairForm::OnActivate(WORD state) {
    // The window gives the focus back to the control that had it, as a
    // dialog box does.
    if (state == WA_INACTIVE) {
        // The focus may be nowhere or outside this window at this moment. Only a descendant of the
        // window is remembered; otherwise the control noted earlier stays the one to return to.
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused)) {
            focus_ = focused;
        }
    } else if (focus_ != nullptr) {
        SetFocus(focus_);
    }
}

// IDOK and IDCANCEL are the ids that dialog key handling sends for Enter and Escape, and they are
// tested without a notification code. The regulator and parts selectors have handlers of their
// own, tested ahead of the general lookup by FieldOfInput.
void TPairForm::OnCommand(int id, int code) {
    if (id == IDOK) {
        // Enter takes the user from the fields to the answer.
        FocusTable();
    } else if (id == IDCANCEL) {
        // Escape, from anywhere in the window.
        SendMessageW(window_, WM_CLOSE, 0, 0);
    } else if (id == idBtnCopy && code == BN_CLICKED) {
        BtnCopyClick();
    } else if (id == idBtnCopyCsv && code == BN_CLICKED) {
        BtnCopyCsvClick();
    } else if (id == idCmbRegulator && code == CBN_SELCHANGE) {
        // Needs no look at filling_: a combo box sends CBN_SELCHANGE for the user's choice, not
        // for a selection set by CB_SETCURSEL.
        CmbRegulatorChange();
    } else if (id == idCmbParts && code == CBN_SELCHANGE) {
        CmbPartsChange();
    } else if (id == idBtnStockFile && code == BN_CLICKED) {
        OpenPartsBin(ostrevo::design::PartsBinUse::Stock);
    } else if (id == idBtnPreferFile && code == BN_CLICKED) {
        OpenPartsBin(ostrevo::design::PartsBinUse::Prefer);
    } else if (id == idBtnDropPartsBin && code == BN_CLICKED) {
        BtnDropPartsBinClick();
    } else if (const std::optional<Field> field = FieldOfInput(id);
               field && !filling_ && (code == EN_CHANGE || code == CBN_SELCHANGE)) {
        FieldEdited(*field);
    } else if (const std::optional<StatisticsField> statistics = StatisticsFieldOfInput(id);
               statistics && !filling_ && code == EN_CHANGE) {
        StatisticsEdited(*statistics);
    }
}

void TPairForm::FieldEdited(Field field) {
    std::wstring text = WindowText(Control(InputId(field)));
    if (ostrevo::design::IsPairSelector(field)) {
        // A selector's text is its chosen entry.
        HWND selector = Control(InputId(field));
        const auto chosen = SendMessageW(selector, CB_GETCURSEL, 0, 0);
        // The buffer holds the entry and its terminator: an entry of 3 characters gets 4. With
        // nothing chosen the index is -1, the length query fails with a negative result, and the
        // maximum turns that into a buffer of one character.
        text.assign(std::size_t(std::max<LRESULT>(
                        0, SendMessageW(selector, CB_GETLBTEXTLEN, WPARAM(chosen), 0))) +
                        1,
                    L'\0');
        SendMessageW(selector, CB_GETLBTEXT, WPARAM(chosen), LPARAM(text.data()));
        // Cuts the terminator off again, so 4 characters become 3. With nothing chosen the text
        // becomes empty, whatever the buffer holds.
        text.resize(chosen >= 0 ? std::wcslen(text.c_str()) : 0);
    }
    // The controller decides how far an edit reaches. Query means the rows themselves must be
    // found again; otherwise the table stays, and only what is shown for the chosen pair is
    // refreshed.
    if (controller_.setText(field, Utf8(text)) == ostrevo::design::PairEffect::Query) {
        Ask();
    } else {
        if (field == Field::Package) {
            ShowFields(); // the package's θJA greyed in its field
        }
        ShowPoint();
    }
}

// NMHDR is the first member of the larger notification structures, so once the sender and the code
// are known the header can be read as the structure that code brings. Notifications from controls
// other than the tabs and the table are answered with 0.
LRESULT TPairForm::OnNotify(const NMHDR& header) {
    if (header.idFrom == UINT_PTR(idTabPanels) && header.code == TCN_SELCHANGE) {
        ShowPage(window_, TabCtrl_GetCurSel(header.hwndFrom));
        return 0;
    }
    if (header.idFrom != UINT_PTR(idTblPairs)) {
        return 0;
    }
    switch (header.code) {
    case LVN_GETDISPINFOW:
        // This one notification is answered by writing into its structure, hence the const_cast.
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
        // A virtual list reports a change to a range of rows, such as a Shift+click, by
        // LVN_ODSTATECHANGED and other changes by LVN_ITEMCHANGED, so both lead here. Without the
        // guard, clearing or restoring the selection in code would overwrite the controller's
        // choice.
        if (!filling_) {
            RowsChosen();
        }
        return 0;
    default:
        return 0;
    }
}

LRESULT TPairForm::OnCtlColorStatic(HDC dc) {
    // Labels and sentences sit on the form's white, as the main window's do.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // The colour behind the letters has to match the brush returned below, or each text would
    // stand in a box of another shade. The brush is a stock object, so nobody has to delete it.
    SetBkColor(dc, RGB(255, 255, 255));
    return LRESULT(GetStockObject(WHITE_BRUSH));
}

void TPairForm::OnGetMinMaxInfo(MINMAXINFO& info) const {
    // Every field and some of the table and the notes.
    const SIZE least = WindowSize(window_, MinimumClientWidth, MinimumClientHeight, dpi_);
    // The tracking limit counts the frame and the title bar, so the minimum client area goes
    // through WindowSize first.
    info.ptMinTrackSize = POINT{least.cx, least.cy};
}

void TPairForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
    // This comes before the move because resizing sends WM_SIZE, whose handler lays the window out
    // with dpi_; the new value and the new fonts must be in place by then.
    ApplyDpi(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TPairForm::TranslatePageKey(const MSG& message) {
    return TurnPage(window_, message);
}

void TPairForm::ApplyDpi(UINT dpi) {
    dpi_ = dpi;
    // Controls do not own the font they are given. The new one is handed out while controlFont_
    // still holds the old one, and only the move below releases the old one.
    UniqueFont font = PixelFont(face_.c_str(), ControlFontHeight, dpi);
    SetFontOfChildren(window_, font.get());
    controlFont_ = std::move(font);
    messageFont_ = PixelFont(face_.c_str(), MessageFontHeight, dpi);
    pictureFont_ = PixelFont(face_.c_str(), PictureFontHeight, dpi, true);
    headingFont_ = PixelFont(face_.c_str(), ControlFontHeight, dpi, true);
    for (const ControlSpec& spec : ControlSpecs()) {
        // The common font has just gone to the children, so the sentences and the verdict headings
        // get their own fonts after it; the other way round they would lose them.
        if (IsMessage(spec.id)) {
            SendMessageW(Control(spec.id), WM_SETFONT, WPARAM(messageFont_.get()), TRUE);
        }
        // The heading labels have consecutive ids, one a column. ShowVerdicts counts on the same
        // numbering when it adds the column to the first id.
        if (spec.id >= idLblVerdictHeadings && spec.id < idLblVerdictHeadings + VerdictColumns) {
            SendMessageW(Control(spec.id), WM_SETFONT, WPARAM(headingFont_.get()), TRUE);
        }
        // These four are not given the fixed place of their spec here; the growing part of the
        // layout is left to PlaceGrowing, which WM_SIZE calls as well.
        if (spec.id != idTblPairs && spec.id != idBtnCopy && spec.id != idBtnCopyCsv &&
            spec.id != idLblVerdictNotes) {
            PlaceControl(ParentOf(window_, spec.id), spec, dpi);
        }
    }
    PlaceGrowing(window_, dpi);
    FitSentences(window_, messageFont_.get(), dpi_);
    FitVerdicts(window_, headingFont_.get(), controlFont_.get(), dpi_);
    FitPairColumns(Control(idTblPairs), controller_, dpi_);
    // The picture is loaded for one DPI and drawn on with pictureFont_, so it is made again last,
    // when both are up to date.
    LoadCircuit();
}

void TPairForm::Ask() {
    // A question comes back only when the worker has to answer it. No value means the controller
    // has already dealt with the query, and the table can be filled at once.
    std::optional<ostrevo::design::PairQuestion> question = controller_.ask();
    if (question) {
        // Too slow to keep typing smooth: the worker answers, and only the
        // answer to the fields as they stand last is shown.
        if (!worker_) {
            worker_ = std::make_unique<PairWorker>(window_, WM_PAIR_ANSWER);
        }
        // The generation travels with the query and comes back with the answer. If the fields are
        // asked about again as generation 8 while 7 is still being worked on, it is how
        // controller_.take can tell that answer 7 is late.
        worker_->ask(question->generation, std::move(question->query));
        ShowSentences();
        return;
    }
    ShowSentences();
    FillTable();
}

void TPairForm::OnAnswer() {
    // One message serves both kinds of answer, so both are looked for each time, and either may be
    // missing. A message can also find nothing, when an earlier one has already taken what it
    // announced.
    std::optional<PairWorker::Answer> answer = worker_ ? worker_->take() : std::nullopt;
    if (answer &&
        controller_.take({answer->generation, std::move(answer->outcome), answer->took})) {
        ShowSentences();
        FillTable();
    }
    std::optional<ostrevo::design::StatisticsAnswer> statistics =
        worker_ ? worker_->takeStatistics() : std::nullopt;
    if (statistics && controller_.takeStatistics(std::move(*statistics))) {
        ShowStatistics();
    }
}

void TPairForm::ShowSentences() {
    for (const Field field : PairWindowAll) {
        SetWindowTextW(Control(MessageId(field)), Utf16(controller_.sentence(field)).c_str());
    }
    ShowPartsBinLine();
    // Fitting measures the sentences as they now stand, so it follows the last of the texts.
    FitSentences(window_, messageFont_.get(), dpi_);
}

void TPairForm::FillTable() {
    HWND table = Control(idTblPairs);
    filling_ = true;
    // Index -1 addresses every row. The list remembers its selection by row number, so a selected
    // row 3 would otherwise stay selected while standing for a different pair.
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemCountEx(table, int(controller_.rowCount()), 0);
    filling_ = false;
    ShowNewValuesColumn(table, controller_);
    // The list stores no cell texts. Repainting makes it ask for the visible ones again through
    // TblPairsGetDispInfo.
    InvalidateRect(table, nullptr, TRUE);
    FitPairColumns(Control(idTblPairs), controller_, dpi_);
    ShowPoint();
}

void TPairForm::TblPairsGetDispInfo(LVITEMW& item) {
    // A request without text, or for a cell outside the present table, is left unanswered. With 10
    // rows the valid numbers are 0 to 9, and the sign is tested before the conversion to an
    // unsigned type.
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
        std::size_t(item.iItem) >= controller_.rowCount() || item.iSubItem < 0 ||
        std::size_t(item.iSubItem) >= controller_.shownColumnCount()) {
        return;
    }
    const auto row = std::size_t(item.iItem);
    const auto column = std::size_t(item.iSubItem);
    // The text is kept in a member because the list reads it through pszText after this method has
    // returned. It lasts until the next cell is asked for.
    cell_ = Utf16(controller_.cell(row, column));
    item.pszText = cell_.data();
}

void TPairForm::TblPairsColumnClick(int column) {
    if (column < 0 || std::size_t(column) >= controller_.shownColumnCount()) {
        return;
    }
    // The new order must exist before the selection is set again. The list holds row numbers, the
    // controller the chosen pairs: one that moves from row 4 to row 0 has to be selected at 0.
    controller_.clickHeading(std::size_t(column));
    HWND table = Control(idTblPairs);
    ShowSortArrow(table, controller_);
    InvalidateRect(table, nullptr, TRUE);
    filling_ = true;
    ShowChosenRows(table, controller_);
    filling_ = false;
    ShowPoint();
}

void TPairForm::RowsChosen() {
    // The selection is read afresh as a whole rather than pieced together from notifications,
    // since a single click can send several of them.
    const ListChoice choice = ChosenInList(Control(idTblPairs));
    controller_.chooseRows(choice.rows, choice.current);
    ShowPoint();
}

void TPairForm::TblPairsKeyDown(WORD key) {
    // The high bit of GetKeyState says that the key is down; the low bit is only its toggle state.
    if ((GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        return;
    }
    // Letter keys report the code of the capital letter, whatever Shift or Caps Lock do.
    if (key == 'A') {
        ListView_SetItemState(Control(idTblPairs), -1, LVIS_SELECTED, LVIS_SELECTED);
    } else if (key == 'C' || key == VK_INSERT) {
        BtnCopyClick();
    }
}

void TPairForm::FocusTable() {
    HWND table = Control(idTblPairs);
    SetFocus(table);
    // An existing selection is kept; otherwise the first row is chosen. filling_ is not raised
    // here on purpose of effect: the change has to reach RowsChosen, so that the controller and
    // the point follow.
    if (ListView_GetSelectedCount(table) == 0 && controller_.rowCount() > 0) {
        ListView_SetItemState(table, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void TPairForm::BtnCopyClick() {
    SetClipboardText(window_, Utf16(controller_.copyRowsText()));
}

void TPairForm::BtnCopyCsvClick() {
    SetClipboardText(window_, Utf16(controller_.copyCsvText()));
}

void TPairForm::ShowPoint() {
    // Runs whenever the chosen pair or its operating point may have changed. Only the sentences of
    // these fields are rewritten, and the circuit, the verdicts and the statistics follow in turn.
    for (const Field field : ostrevo::design::OperatingPointFields) {
        SetWindowTextW(Control(MessageId(field)), Utf16(controller_.sentence(field)).c_str());
    }
    FitSentences(window_, messageFont_.get(), dpi_);
    ShowCircuit();
    ShowVerdicts();
    // The pair checked is the pair whose boards are drawn.
    AskStatistics();
}

void TPairForm::ShowCircuit() {
    // There may be no base picture, either because none is loaded yet or because loading failed.
    // The control then keeps what it shows.
    if (!circuitBase_) {
        return;
    }
    const std::optional<ostrevo::design::PictureLegs> legs = controller_.pictureLegs();
    // The legs are drawn into a new bitmap and the base stays untouched, so the next pair starts
    // from a clear picture. Without legs an empty drawing is used.
    UniqueBitmap picture = PictureWithLegs(circuitBase_.get(), pictureFont_.get(), dpi_,
                                           legs ? ostrevo::design::DrawCircuitLegs(*legs)
                                                : ostrevo::design::CircuitLegsDrawing{});
    if (!picture) {
        return;
    }
    auto* previous = reinterpret_cast<HBITMAP>(
        SendMessageW(Control(idImgPairCircuit), STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture.get())));
    // Version 6 of the static control may keep a copy of a 32-bit bitmap and
    // hand that back here; the copy is its caller's to delete.
    if (previous != nullptr && previous != circuit_.get()) {
        DeleteObject(previous);
    }
    // The old bitmap is released only now that the control has been given the new one. The test
    // above leaves circuit_ out, because this move deletes it and it must not be deleted twice.
    circuit_ = std::move(picture);
}

void TPairForm::ShowVerdicts() {
    std::array<std::vector<std::string>, VerdictColumns> columns{};
    const std::optional<ostrevo::design::VerdictTable> table = controller_.verdicts();
    if (table) {
        for (const ostrevo::design::VerdictLine& line : table->lines) {
            std::size_t column = 0;
            for (const std::string* text :
                 {&line.name, &line.typical, &line.worst, &line.limit, &line.verdictWord}) {
                // The five texts go to columns 0 to 4 in the order listed, so VerdictColumns must
                // not be less than five, and the headings must come in the same order.
                columns[column++].push_back(*text);
            }
        }
    }
    // Without a table the loop still runs and writes empty texts, so the verdicts of an earlier
    // pair do not stay on the screen.
    for (std::size_t column = 0; column < VerdictColumns; ++column) {
        SetWindowTextW(Control(idLblVerdictHeadings + int(column)),
                       table ? Utf16(table->headings[column]).c_str() : L"");
        SetWindowTextW(Control(idLblVerdictColumns + int(column)),
                       Utf16(JoinedLines(columns[column])).c_str());
    }
    SetWindowTextW(Control(idLblVerdictNotes),
                   table ? Utf16(JoinedLines(table->notes)).c_str() : L"");
    FitVerdicts(window_, headingFont_.get(), controlFont_.get(), dpi_);
}

void TPairForm::StatisticsEdited(StatisticsField field) {
    controller_.setStatisticsText(field, Utf8(WindowText(Control(StatInputId(field)))));
    AskStatistics();
}

void TPairForm::AskStatistics() {
    // No value means there is nothing to send to the worker. The worker is the same one Ask uses,
    // made by whichever of the two needs it first.
    std::optional<ostrevo::design::StatisticsQuestion> question = controller_.askStatistics();
    if (question) {
        if (!worker_) {
            worker_ = std::make_unique<PairWorker>(window_, WM_PAIR_ANSWER);
        }
        worker_->askStatistics(std::move(*question));
    }
    // Shown whether or not a question went out: after one, the panel changes to its waiting state;
    // without one, it shows what the controller already has.
    ShowStatistics();
}

void TPairForm::ShowStatistics() {
    for (const StatisticsField field : StatisticsPanelFields) {
        SetWindowTextW(Control(StatMessageId(field)),
                       Utf16(controller_.statisticsSentence(field)).c_str());
    }
    FitSentences(window_, messageFont_.get(), dpi_);
    SetWindowTextW(Control(idLblStatStatus), Utf16(controller_.statisticsStatus()).c_str());
    const auto& plot = controller_.statisticsPlot();
    SetWindowTextW(Control(idLblStatFigures),
                   plot ? Utf16(JoinedLines(plot->figures)).c_str() : L"");
    // The figures of the boards being drawn again are greyed until they come.
    EnableWindow(Control(idLblStatFigures),
                 controller_.statisticsState() != ostrevo::design::StatisticsState::Computing);
    std::vector<std::string> rows;
    for (const auto& [label, value] : controller_.statisticsRows()) {
        rows.push_back(label + ": " + value);
    }
    SetWindowTextW(Control(idLblStatRows), Utf16(JoinedLines(rows)).c_str());
    // The background is not erased, because OnDrawItem paints the frame through a buffer; erasing
    // first would flicker.
    InvalidateRect(Control(idImgStatPlot), nullptr, FALSE);
    InvalidateRect(Control(idImgStatShares), nullptr, FALSE);
}

void TPairForm::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const auto& plot = controller_.statisticsPlot();
    // While new boards are being computed the earlier plot, if there is one, is still drawn,
    // marked as stale. Without a plot the drawing functions get null or an empty list.
    const bool stale = controller_.statisticsState() == ostrevo::design::StatisticsState::Computing;
    if (item.CtlID == UINT(idImgStatPlot)) {
        DrawBuffered(item, [&](HDC dc, const RECT& frame) {
            DrawStatisticsPlot(dc, frame, plot ? &*plot : nullptr, stale, messageFont_.get(), dpi_);
        });
    } else if (item.CtlID == UINT(idImgStatShares)) {
        DrawBuffered(item, [&](HDC dc, const RECT& frame) {
            DrawShareBars(dc, frame,
                          plot ? plot->shares : std::vector<ostrevo::design::PlotShare>{}, stale,
                          messageFont_.get(), dpi_);
        });
    }
}

void TPairForm::FillSelectors() {
    filling_ = true;
    HWND series = Control(idCmbSeries);
    SendMessageW(series, CB_RESETCONTENT, 0, 0);
    for (const ostrevo::ESeries each : controller_.seriesChoices()) {
        const std::wstring name = Utf16(ostrevo::SeriesName(each));
        SendMessageW(series, CB_ADDSTRING, 0, LPARAM(name.c_str()));
    }
    // The selection goes by text, not by position; -1 starts the search at the first entry.
    SendMessageW(series, CB_SELECTSTRING, WPARAM(-1),
                 LPARAM(Utf16(controller_.text(Field::Series)).c_str()));
    HWND parts = Control(idCmbParts);
    SendMessageW(parts, CB_RESETCONTENT, 0, 0);
    for (const int each : controller_.partsChoices()) {
        SendMessageW(parts, CB_ADDSTRING, 0, LPARAM(std::to_wstring(each).c_str()));
        if (each == controller_.parts()) {
            // The entry just added is the last one, so its index is the count less one: after the
            // third entry the count is 3 and the index 2.
            SendMessageW(parts, CB_SETCURSEL, WPARAM(SendMessageW(parts, CB_GETCOUNT, 0, 0) - 1),
                         0);
        }
    }
    // The regulators, then the item that opens a list file. The field keeps
    // its width; its list opens as wide as its entries.
    HWND selector = Control(idCmbRegulator);
    SendMessageW(selector, CB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> entries;
    for (const ostrevo::design::RegulatorChoice& choice : controller_.regulatorChoices()) {
        entries.push_back(Utf16(choice.text));
    }
    // The extra item stands after the regulators: with 12 of them at 0 to 11 it has index 12.
    // CmbRegulatorChange passes only the index on, so this order must agree with the controller's.
    entries.push_back(UiText(ostrevo::tkOpenListFileItem));
    HDC dc = GetDC(selector);
    // A fresh dc holds the system font. The selector's own is put in for measuring, and the
    // previous one is put back before the dc is released.
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(selector, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& entry : entries) {
        SendMessageW(selector, CB_ADDSTRING, 0, LPARAM(entry.c_str()));
        widest = std::max(widest, TextWidth(dc, entry));
    }
    SelectObject(dc, previous);
    ReleaseDC(selector, dc);
    // The width leaves room for a scroll bar beside the longest entry: 200 pixels of text and a
    // bar of 17 give 217, plus the scaled padding.
    SendMessageW(selector, CB_SETDROPPEDWIDTH,
                 WPARAM(widest + GetSystemMetrics(SM_CXVSCROLL) + Scale(CellPadding, dpi_)), 0);
    SendMessageW(selector, CB_SETCURSEL, WPARAM(controller_.regulatorIndex()), 0);
    filling_ = false;
}

void TPairForm::CmbRegulatorChange() {
    const auto index = int(SendMessageW(Control(idCmbRegulator), CB_GETCURSEL, 0, 0));
    // The controller judges the index. Only a regulator really chosen changes the fields and asks
    // again; the item for a list file leaves that to OpenListFile, which does it if the file is
    // accepted.
    switch (controller_.chooseRegulator(index)) {
    case ostrevo::design::RegulatorPick::Chosen:
        ShowFields();
        Ask();
        break;
    case ostrevo::design::RegulatorPick::OpenListFile:
        OpenListFile();
        break;
    case ostrevo::design::RegulatorPick::Ignored:
        break;
    }
}

void TPairForm::CmbPartsChange() {
    const auto index = SendMessageW(Control(idCmbParts), CB_GETCURSEL, 0, 0);
    const auto choices = controller_.partsChoices();
    // Without a selection the index is negative, and it is tested before the conversion that would
    // turn it into a huge number. When setParts returns false nothing is asked.
    if (index >= 0 && std::size_t(index) < choices.size() &&
        controller_.setParts(choices[std::size_t(index)])) {
        Ask();
    }
}

void TPairForm::OpenPartsBin(ostrevo::design::PartsBinUse use) {
    const std::optional<OpenedFile> file =
        AskOpenFile(window_,
                    use == ostrevo::design::PartsBinUse::Stock ? ostrevo::tkStockFileButton
                                                               : ostrevo::tkPreferFileButton,
                    {ostrevo::tkPartsBinFilter, ostrevo::tkAllFilesFilter}, language_);
    if (!file) {
        return;
    }
    // No file at all means the dialog was cancelled, and nothing changes. A file without bytes
    // could not be read; the controller is told why, and the window is refreshed as after a
    // successful opening.
    if (file->bytes) {
        controller_.openPartsBin(use, *file->bytes, file->name);
    } else {
        controller_.partsBinUnreadable(use, file->name, file->failure);
    }
    ShowPartsBin();
    Ask();
}

void TPairForm::BtnDropPartsBinClick() {
    controller_.dropPartsBin();
    // The button greys under the keyboard: the keyboard goes back to the
    // button that opens a file, as a dialog box moves it.
    if (GetFocus() == Control(idBtnDropPartsBin)) {
        SetFocus(Control(idBtnStockFile));
    }
    ShowPartsBin();
    Ask();
}

void TPairForm::ShowPartsBin() {
    using ostrevo::design::PartsBinUse;
    EnableWindow(Control(idBtnStockFile), controller_.partsBinOffered(PartsBinUse::Stock));
    EnableWindow(Control(idBtnPreferFile), controller_.partsBinOffered(PartsBinUse::Prefer));
    EnableWindow(Control(idBtnDropPartsBin), controller_.partsBinUse() != PartsBinUse::None);
    // The bound's label and field are shown or hidden together. SW_SHOWNA shows them without
    // activating anything, so the keyboard stays where it is.
    const bool bounded = controller_.fieldShown(Field::MaxError);
    ShowWindow(Control(idLblMaxError), bounded ? SW_SHOWNA : SW_HIDE);
    ShowWindow(Control(idEditMaxError), bounded ? SW_SHOWNA : SW_HIDE);
    ShowPartsBinLine();
    // A line a note; the tip wraps only at a width of its own.
    partsBinNotes_.clear();
    for (const std::string& note : controller_.partsBinNotes()) {
        partsBinNotes_ += (partsBinNotes_.empty() ? L"" : L"\r\n") + Utf16(note);
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window_;
    tool.uId = UINT_PTR(Control(idLblPartsBin));
    tool.lpszText = partsBinNotes_.data();
    // A tip breaks its text at line ends only once a maximum width is set. It is set each time
    // because dpi_ may have changed since.
    SendMessageW(partsBinTip_, TTM_SETMAXTIPWIDTH, 0, Scale(600, dpi_));
    SendMessageW(partsBinTip_, TTM_UPDATETIPTEXTW, 0, LPARAM(&tool));
    for (const Field field : PairWindowAll) {
        EnableWindow(Control(InputId(field)), controller_.fieldEnabled(field));
    }
}

// What the parts bin read, and the bound's refusal under it: the bound's
// field has no sentence of its own beside it.
void TPairForm::ShowPartsBinLine() {
    std::string line = controller_.partsBinText();
    if (const std::string bound = controller_.sentence(Field::MaxError); !bound.empty()) {
        // The break is added only when there is a first line to part from, so a refusal on its own
        // does not start with an empty line.
        line += (line.empty() ? "" : "\r\n") + bound;
    }
    SetWindowTextW(Control(idLblPartsBin), Utf16(line).c_str());
    // The bound stands for the resistors' tolerance until it is typed.
    SendMessageW(Control(idEditMaxError), EM_SETCUEBANNER, FALSE,
                 LPARAM(Utf16(controller_.placeholder(Field::MaxError)).c_str()));
}

void TPairForm::OpenListFile() {
    // Back to the regulator chosen before while the dialog is open: a
    // cancelled or refused file changes nothing.
    SendMessageW(Control(idCmbRegulator), CB_SETCURSEL, WPARAM(controller_.regulatorIndex()), 0);
    const std::optional<OpenedFile> file = AskListFile(window_, language_);
    if (!file) {
        return;
    }
    if (!file->bytes) {
        controller_.listFileUnreadable(file->name, file->failure);
    } else if (controller_.openListFile(*file->bytes, file->name)) {
        // An accepted file changes the regulators on offer, so the selector is rebuilt first, then
        // the fields of the one now chosen, and only then is the query asked.
        FillSelectors();
        ShowFields();
        Ask();
        return;
    }
    // Reached when the file could not be read or was refused. The regulator and the table stay,
    // and only the sentences are written again.
    ShowSentences();
}

void TPairForm::ShowFields() {
    // The packages the model has, the one the controller keeps chosen.
    filling_ = true;
    HWND packages = Control(idCmbPackage);
    SendMessageW(packages, CB_RESETCONTENT, 0, 0);
    // The first package is the fallback when none matches the controller's text. With three
    // choices and a match on the third, index has counted to 2 and that is what gets selected.
    int chosen = 0;
    int index = 0;
    for (const std::string& choice : controller_.packageChoices()) {
        SendMessageW(packages, CB_ADDSTRING, 0, LPARAM(Utf16(choice).c_str()));
        if (choice == controller_.text(Field::Package)) {
            chosen = index;
        }
        ++index;
    }
    SendMessageW(packages, CB_SETCURSEL, WPARAM(chosen), 0);
    filling_ = false;
    for (const Field field : PairWindowAll) {
        const int shown = controller_.fieldShown(field) ? SW_SHOWNA : SW_HIDE;
        ShowWindow(Control(InputId(field)), shown);
        ShowWindow(Control(LabelId(field)), shown);
        if (!ostrevo::design::IsPairSelector(field)) {
            // The model's figures greyed inside the fields it fills; what
            // the user types overrides them.
            SendMessageW(Control(InputId(field)), EM_SETCUEBANNER, FALSE,
                         LPARAM(Utf16(controller_.placeholder(field)).c_str()));
        }
    }
    for (const StatisticsField field : StatisticsPanelFields) {
        // FALSE makes the grey text disappear as soon as the field has the focus, even before
        // anything is typed.
        SendMessageW(Control(StatInputId(field)), EM_SETCUEBANNER, FALSE,
                     LPARAM(Utf16(controller_.statisticsPlaceholder(field)).c_str()));
    }
    FitSentences(window_, messageFont_.get(), dpi_);
    // The picture depends on the kind of circuit, not on the figures, so it is loaded again only
    // when the kind differs from the one loaded or no picture is there.
    if (!circuitBase_ || KindOf(controller_.circuit()) != circuitKind_) {
        LoadCircuit();
    }
}

void TPairForm::LoadCircuit() {
    // The kind is noted along with the picture, since ShowFields compares against it to decide
    // whether to load again.
    circuitKind_ = KindOf(controller_.circuit());
    circuitBase_ =
        LoadCircuitPicture(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)),
                           circuitKind_, dpi_, CircuitPlace.width, CircuitPlace.height);
    ShowCircuit();
}

LRESULT CALLBACK TPairForm::InputProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR form) {
    if (message == WM_CHAR) {
        // The main form's rule widened to what the field reads; Ctrl+V
        // arrives as character 22 and passes, as every control character.
        const auto* pair = reinterpret_cast<const TPairForm*>(form);
        const auto separator = char16_t(pair->controller_.separator());
        const int control = GetDlgCtrlID(edit);
        std::optional<char16_t> kept;
        if (const std::optional<Field> field = FieldOfInput(control)) {
            kept = ostrevo::design::FilterFieldKey(*field, char16_t(wParam), separator);
        } else if (const std::optional<StatisticsField> statistics =
                       StatisticsFieldOfInput(control)) {
            kept = ostrevo::design::FilterStatisticsKey(*statistics, char16_t(wParam), separator);
        }
        // There are three outcomes: no value leaves the key to the edit control unchanged, a zero
        // character swallows it, and any other character is delivered in place of the one typed.
        if (kept) {
            return *kept == u'\0' ? 0 : DefSubclassProc(edit, message, WPARAM(*kept), lParam);
        }
    } else if (message == WM_NCDESTROY) {
        // The subclass has to be taken off before the control is gone. The message still goes on
        // to the control below.
        RemoveWindowSubclass(edit, InputProc, id);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

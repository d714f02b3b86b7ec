/*
 * Builds and arranges the controls of the pair window: a form with fields and a table at the left,
 * and a tab control with three panels at the right. Control numbers run in blocks that follow the
 * design's field order, so a field, its row, its controls and the panel they sit on are worked out
 * from one another by arithmetic. The panel class has to be registered before the controls are
 * built, and they have to exist before they are placed or fitted. Sizes are kept in 96-dpi units
 * and scaled where a window is moved or measured. Sentences and verdicts are fitted again from the
 * texts their controls hold at that moment.
 */
#include "win/pair_layout.h"

#include "win/text.h"

#include <commctrl.h>

#include <algorithm>

namespace ostrevo::win::pair_layout {

using design::Field;
using design::PairWindowAll;
using design::StatisticsField;
using design::StatisticsPanelFields;

namespace {

constexpr int InputHeight = 24;
constexpr int ListHeight = 240; // a combo box with its list dropped

// WS_GROUP stands in every style here, so each control is a group of its own and the arrow keys,
// handled by IsDialogMessageW, do not wander from one control to the next. SS_NOPREFIX shows an
// ampersand in a text as it is.
constexpr DWORD Label = WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD Message = WS_GROUP | SS_LEFT | SS_NOPREFIX;
constexpr DWORD Input = WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD Selector = WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// With LVS_OWNERDATA the list stores no rows: it is told their number and asks its parent for each
// text as it draws.
constexpr DWORD Table = WS_GROUP | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
constexpr DWORD Button = WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD Scrolling = WS_GROUP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

// The field's index in the window's order, which is also its offset in each block of control
// numbers. A field not listed gives -1, which added to a block's first number would name the
// control just before the block.
constexpr int Row(Field field) {
    for (std::size_t i = 0; i < PairWindowAll.size(); ++i) {
        if (PairWindowAll[i] == field) {
            return int(i);
        }
    }
    return -1;
}

// InputId and FieldOfInput turn numbers into fields by subtraction alone, so a field added to
// PairWindowAll needs an input number at the same place in the block.
static_assert(idEditResistorRating - idCmbRegulator + 1 == int(PairWindowAll.size()),
              "one input a field, in the window's order");
// Six fields stand as samples here; the order of the others has to be kept by hand when a number
// or a field moves.
static_assert(Row(Field::Regulator) == idCmbRegulator - idCmbRegulator &&
                  Row(Field::Vout) == idEditVout - idCmbRegulator &&
                  Row(Field::Series) == idCmbSeries - idCmbRegulator &&
                  Row(Field::Count) == idEditCount - idCmbRegulator &&
                  Row(Field::R2) == idEditR2 - idCmbRegulator &&
                  Row(Field::Package) == idCmbPackage - idCmbRegulator,
              "the controls' numbers follow the fields' order");
// Each block must have room for one number a field before the next block begins, or FieldOfControl
// would take a label for an input.
static_assert(idPairFieldLabels - idCmbRegulator >= int(PairWindowAll.size()) &&
                  idPairFieldMessages - idPairFieldLabels >= int(PairWindowAll.size()),
              "the labels' and sentences' numbers do not overlap");

constexpr int StatRow(StatisticsField field) {
    for (std::size_t i = 0; i < StatisticsPanelFields.size(); ++i) {
        if (StatisticsPanelFields[i] == field) {
            return int(i);
        }
    }
    return -1;
}

static_assert(idEditStatDrift - idEditStatWindow + 1 == int(StatisticsPanelFields.size()) &&
                  StatRow(StatisticsField::Window) == 0 &&
                  StatRow(StatisticsField::Drift) == idEditStatDrift - idEditStatWindow,
              "one statistics input a field, in the panel's order");
static_assert(idStatFieldMessages + int(StatisticsPanelFields.size()) <= idLblStatStatus,
              "the statistics panel's numbers do not overlap");

// The field a label, an input or a sentence is for.
std::optional<Field> FieldOfControl(int id) {
    // The blocks are tried in turn and at most one matches. For idPairFieldLabels + 2 the first
    // pass gives a row past the last field, since the label block starts at least a full block
    // after idCmbRegulator; the second pass gives row 2.
    for (const int first : {idCmbRegulator, idPairFieldLabels, idPairFieldMessages}) {
        const int row = id - first;
        if (row >= 0 && row < int(PairWindowAll.size())) {
            return PairWindowAll[std::size_t(row)];
        }
    }
    return std::nullopt;
}

// Controls on a panel report to the panel, their parent, not to the form. These messages are
// passed on so that the form handles them as if the controls were its own children, and its answer
// goes back because a colour message returns the brush to paint with.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_DRAWITEM:
        return SendMessageW(GetParent(panel), message, wParam, lParam);
    default:
        return DefWindowProcW(panel, message, wParam, lParam);
    }
}

// Takes pixels, already scaled. In a small window the callers' subtractions can go below zero, so
// a negative width or height becomes 0.
void Place(HWND control, int left, int top, int width, int height) {
    SetWindowPos(control, nullptr, left, top, std::max(0, width), std::max(0, height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// A field's label, input and sentence in its column and row.
void AddField(std::vector<ControlSpec>& specs, const FieldColumn& column, int row, int label,
              int input, int message, bool selector) {
    // Rows are a fixed RowPitch apart, so row 2 starts at Margin + 2 * RowPitch. FitColumn
    // computes the same tops again, and the two must agree.
    const int top = Margin + row * RowPitch;
    specs.push_back(
        {label, WC_STATICW, Label, 0, {column.labelLeft, top + MessageTop, column.labelWidth, 18}});
    if (selector) {
        specs.push_back({input,
                         WC_COMBOBOXW,
                         Selector,
                         0,
                         {column.inputLeft, top + 2, column.inputWidth, ListHeight}});
    } else {
        specs.push_back({input,
                         WC_EDITW,
                         Input,
                         WS_EX_CLIENTEDGE,
                         {column.inputLeft, top + 2, column.inputWidth, InputHeight}});
    }
    specs.push_back(
        {message,
         WC_STATICW,
         Message,
         0,
         {column.messageLeft, top + MessageTop, column.messageWidth, RowPitch - MessageTop}});
}

// A column's sentences (the column's rows in order): a long one wraps into
// the rows below it as far as they are silent, down to `bottom` from the
// last row.
void FitColumn(HDC dc, const std::vector<HWND>& messages, const FieldColumn& column, int bottom,
               UINT dpi) {
    const std::size_t rows = messages.size();
    for (std::size_t row = 0; row < rows; ++row) {
        const std::wstring text = WindowText(messages[row]);
        if (text.empty()) {
            // An empty sentence is hidden so that its control does not cover the text wrapping
            // down from a row above.
            ShowWindow(messages[row], SW_HIDE);
            continue;
        }
        // Counts this row and the silent ones right below it. With texts in rows 0 and 2 of three,
        // row 0 gets free = 2 and a room of 2 * RowPitch - MessageTop, ending where row 2 starts;
        // row 2 reaches the end of the column and may go down to bottom.
        std::size_t free = 1;
        while (row + free < rows && GetWindowTextLengthW(messages[row + free]) == 0) {
            ++free;
        }
        const int top96 = Margin + int(row) * RowPitch + MessageTop;
        const int room96 = row + free == rows ? bottom - top96 : int(free) * RowPitch - MessageTop;
        // The width is fixed and the height left at 0: DT_CALCRECT draws nothing and sets the
        // bottom to the wrapped text's height, in the font the caller has selected into dc.
        RECT needed{0, 0, Scale(column.messageWidth, dpi), 0};
        DrawTextW(dc, text.c_str(), int(text.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        // Only the size changes, and the height is the smaller of what the text needs and what the
        // rows leave, so a sentence too long for its room is cut off, not drawn over the next one.
        SetWindowPos(messages[row], nullptr, 0, 0, Scale(column.messageWidth, dpi),
                     std::min<int>(needed.bottom, Scale(room96, dpi)),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(messages[row], SW_SHOWNA);
    }
}

// The parts selector and the parts bin's row, in the tab order after the
// pair's fields. What the bin read (a file's name and count, or why none)
// takes the rest of the row and a second line.
void AddParts(std::vector<ControlSpec>& specs) {
    const FieldColumn& column = PairFieldColumn;
    specs.push_back({idLblParts,
                     WC_STATICW,
                     Label,
                     0,
                     {column.labelLeft, PartsTop + MessageTop, column.labelWidth, 18}});
    specs.push_back({idCmbParts,
                     WC_COMBOBOXW,
                     Selector,
                     0,
                     {column.inputLeft, PartsTop + 2, PartsInputWidth, ListHeight}});
    specs.push_back({idLblMaxError,
                     WC_STATICW,
                     Label,
                     0,
                     {MaxErrorLabelLeft, PartsTop + MessageTop, MaxErrorLabelWidth, 18}});
    specs.push_back({idEditMaxError,
                     WC_EDITW,
                     Input,
                     WS_EX_CLIENTEDGE,
                     {MaxErrorLabelLeft + MaxErrorLabelWidth + 4, PartsTop + 2, MaxErrorInputWidth,
                      InputHeight}});
    // Moves along the row as the buttons are added and ends half a margin past the last one. The
    // text starts another half margin on, and its width is what remains up to the table's right
    // edge, ClientWidth - TabsWidth - 2 * Margin.
    int left = Margin;
    for (const auto& [id, width] :
         {std::pair{idBtnStockFile, StockFileWidth}, std::pair{idBtnPreferFile, PreferFileWidth},
          std::pair{idBtnDropPartsBin, DropPartsBinWidth}}) {
        specs.push_back({id, WC_BUTTONW, Button, 0, {left, PartsBinTop, width, ButtonHeight - 2}});
        left += width + Margin / 2;
    }
    // SS_NOTIFY: the mouse over it shows the file's notes.
    specs.push_back({idLblPartsBin,
                     WC_STATICW,
                     Message | SS_NOTIFY,
                     0,
                     {left + Margin / 2, PartsBinTop + 1,
                      ClientWidth - TabsWidth - 2 * Margin - left - Margin / 2, 2 * 14}});
}

} // namespace

// MaxError is answered apart because its label and input stand in the parts row, with numbers of
// their own outside the fields' blocks.
int InputId(Field field) {
    return field == Field::MaxError ? idEditMaxError : idCmbRegulator + Row(field);
}

int LabelId(Field field) {
    return field == Field::MaxError ? idLblMaxError : idPairFieldLabels + Row(field);
}

// Meant for the fields of PairWindowAll: AddParts makes no sentence control for MaxError, and
// there is no case for it here.
int MessageId(Field field) {
    return idPairFieldMessages + Row(field);
}

// The reverse of InputId. Unlike FieldOfControl it knows inputs alone, so the number of a label or
// a sentence gives none.
std::optional<Field> FieldOfInput(int id) {
    if (id == idEditMaxError) {
        return Field::MaxError;
    }
    const int row = id - idCmbRegulator;
    if (row < 0 || row >= int(PairWindowAll.size())) {
        return std::nullopt;
    }
    return PairWindowAll[std::size_t(row)];
}

const FieldColumn& ColumnOf(Field field) {
    return design::PairPanelOf(field) == design::PairPanel::Point ? PointFieldColumn
                                                                  : PairFieldColumn;
}

// PairWindowAll lists the pair's fields first and the operating point's after them, so the point's
// rows are counted from the end of the pair's. With eight pair fields, the field at index 8 would
// get row 0 of the point's column.
int RowInColumn(Field field) {
    return design::PairPanelOf(field) == design::PairPanel::Point
               ? Row(field) - int(design::PairWindowFields.size())
               : Row(field);
}

// The upper bounds are exclusive, so idLblStatStatus, which may directly follow the statistics
// sentences, is not counted as one.
bool IsMessage(int id) {
    return (id >= idPairFieldMessages && id < idPairFieldMessages + int(PairWindowAll.size())) ||
           (id >= idStatFieldMessages &&
            id < idStatFieldMessages + int(StatisticsPanelFields.size())) ||
           id == idLblVerdictNotes || id == idLblStatRows || id == idLblPartsBin;
}

int StatInputId(StatisticsField field) {
    return idEditStatWindow + StatRow(field);
}

int StatLabelId(StatisticsField field) {
    return idStatFieldLabels + StatRow(field);
}

int StatMessageId(StatisticsField field) {
    return idStatFieldMessages + StatRow(field);
}

std::optional<StatisticsField> StatisticsFieldOfInput(int id) {
    const int row = id - idEditStatWindow;
    if (row < 0 || row >= int(StatisticsPanelFields.size())) {
        return std::nullopt;
    }
    return StatisticsPanelFields[std::size_t(row)];
}

// Decides by number, so a new statistics or verdict control needs one inside the range tested
// here, or it ends up on the form. A field's label, input and sentence go to the same panel
// because FieldOfControl knows all three blocks.
Panel PanelOf(int id) {
    if (id == idImgPairCircuit) {
        return Panel::Circuit;
    }
    if (id >= idEditStatWindow && id <= idImgStatShares) {
        return Panel::Statistics;
    }
    if (id >= idLblVerdictHeadings && id <= idLblVerdictNotes) {
        return Panel::Point;
    }
    const std::optional<Field> field = FieldOfControl(id);
    return field && design::PairPanelOf(*field) == design::PairPanel::Point ? Panel::Point
                                                                            : Panel::Form;
}

// Gives null for a panel not made yet, which is why BuildControls creates the panel before it asks
// for the parent.
HWND ParentOf(HWND form, int id) {
    switch (PanelOf(id)) {
    case Panel::Point:
        return GetDlgItem(form, idPanelPoint);
    case Panel::Circuit:
        return GetDlgItem(form, idPanelCircuit);
    case Panel::Statistics:
        return GetDlgItem(form, idPanelStatistics);
    case Panel::Form:
        break;
    }
    return form;
}

// GetDlgItem looks at direct children only, so a control on a panel is not found from the form;
// the parent is worked out first.
HWND ControlOf(HWND form, int id) {
    return GetDlgItem(ParentOf(form, id), id);
}

// The order of this list is the order of creation, and so the tab order among controls with the
// same parent. A panel takes its place among the form's children at its first control, so Tab goes
// from the pair's fields through the parts row to the panels' fields, then to the table and the
// copy buttons.
std::vector<ControlSpec> ControlSpecs() {
    std::vector<ControlSpec> specs;
    for (const Field field : PairWindowAll) {
        if (field == design::OperatingPointFields.front()) {
            AddParts(specs);
        }
        AddField(specs, ColumnOf(field), RowInColumn(field), LabelId(field), InputId(field),
                 MessageId(field), design::IsPairSelector(field));
    }
    // The statistics panel's fields come after the operating point's in
    // the tab order, as its page after theirs.
    for (const StatisticsField field : StatisticsPanelFields) {
        AddField(specs, StatisticsFieldColumn, StatRow(field), StatLabelId(field),
                 StatInputId(field), StatMessageId(field), false);
    }
    // The plot and the foot are placed as the panel grows.
    const int statWidth = TabsWidth - 3 * Margin;
    specs.push_back({idLblStatStatus,
                     WC_STATICW,
                     WS_GROUP | SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                     0,
                     {Margin, StatStatusTop, statWidth, StatLineHeight}});
    specs.push_back({idImgStatPlot, WC_STATICW, WS_GROUP | SS_OWNERDRAW, 0,
                     Rect96{Margin, StatPlotTop, statWidth, 200}});
    // A top of 0 here and in the specs below stands until PlaceGrowing sets the real one from the
    // window's height.
    specs.push_back({idLblStatFigures, WC_STATICW, WS_GROUP | SS_LEFT | SS_NOPREFIX, 0,
                     Rect96{Margin, 0, StatFiguresWidth, StatLineHeight * StatFiguresLines}});
    specs.push_back({idLblStatRows, WC_EDITW, Scrolling, 0,
                     Rect96{Margin, 0, StatFiguresWidth, StatLineHeight * StatRowsLines}});
    specs.push_back({idImgStatShares, WC_STATICW, WS_GROUP | SS_OWNERDRAW, 0,
                     Rect96{2 * Margin + StatFiguresWidth, 0, statWidth - StatFiguresWidth - Margin,
                            StatFootHeight}});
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
    for (int column = 0; column < VerdictColumns; ++column) {
        // The figures line up at the right, the words at the left; a word
        // cut at the panel's edge stays on its line.
        const DWORD align = column >= 1 && column <= 3 ? SS_RIGHT : SS_LEFTNOWORDWRAP;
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
                     Scrolling,
                     0,
                     {Margin, NotesTop, TabsWidth - 3 * Margin, 100}});
    return specs;
}

// Has to succeed before BuildControls, which creates the panels by this class name. The white
// brush is a stock object, so nobody has to delete it.
bool RegisterPanelClass(HINSTANCE instance) {
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof(panel);
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    panel.lpszClassName = PanelClass;
    return RegisterClassExW(&panel) != 0;
}

// Shares out the client area: the tab control keeps its width at the right edge, while the table
// takes the remaining width and height.
void PlaceGrowing(HWND form, UINT dpi) {
    RECT client{};
    GetClientRect(form, &client);
    const int margin = Scale(Margin, dpi);
    const int tabsWidth = Scale(TabsWidth, dpi);
    // The left edge stops where it would be at the minimum client width, so in a narrower window
    // the tabs run off the right side and do not slide over the form's fields.
    const int tabsLeft = std::max<int>(client.right - margin - tabsWidth,
                                       Scale(MinimumClientWidth - Margin - TabsWidth, dpi));
    HWND tabs = GetDlgItem(form, idTabPanels);
    Place(tabs, tabsLeft, margin, tabsWidth, client.bottom - 2 * margin);
    RECT page{0, 0, tabsWidth, client.bottom - 2 * margin};
    // With FALSE the call shrinks the tab control's rectangle to the area under its tabs. The
    // result is relative to the control, so its place on the form is added when the panels are
    // set.
    TabCtrl_AdjustRect(tabs, FALSE, &page);
    for (const int id : PanelIds) {
        Place(GetDlgItem(form, id), tabsLeft + page.left, margin + page.top, page.right - page.left,
              page.bottom - page.top);
    }
    const int pageWidth = page.right - page.left;
    const int pageHeight = page.bottom - page.top;
    const int notesTop = Scale(NotesTop, dpi);
    // From here to the buttons the coordinates are relative to the page, because these controls
    // are children of the panels.
    Place(ControlOf(form, idLblVerdictNotes), margin, notesTop, pageWidth - 2 * margin,
          pageHeight - notesTop - margin);
    // The statistics' plot takes the page's height above its foot.
    const int footTop =
        std::max(pageHeight - margin - Scale(StatFootHeight, dpi), Scale(StatPlotTop + 40, dpi));
    const int plotTop = Scale(StatPlotTop, dpi);
    const int figuresWidth = Scale(StatFiguresWidth, dpi);
    const int figuresHeight = Scale(StatLineHeight * StatFiguresLines, dpi);
    // In a low window footTop stops 40 units below the plot's top, so the plot keeps those 40 less
    // a margin. The foot then runs past the page, and Place brings the heights that went negative
    // to 0.
    Place(ControlOf(form, idImgStatPlot), margin, plotTop, pageWidth - 2 * margin,
          footTop - margin - plotTop);
    Place(ControlOf(form, idLblStatFigures), margin, footTop, figuresWidth, figuresHeight);
    Place(ControlOf(form, idLblStatRows), margin, footTop + figuresHeight + Scale(4, dpi),
          figuresWidth, pageHeight - margin - footTop - figuresHeight - Scale(4, dpi));
    Place(ControlOf(form, idImgStatShares), 2 * margin + figuresWidth, footTop,
          pageWidth - 3 * margin - figuresWidth, pageHeight - margin - footTop);
    const int buttonHeight = Scale(ButtonHeight, dpi);
    const int tableTop = Scale(TableTop, dpi);
    // The lower limit of tableTop + margin makes the table's height below, buttonTop - margin -
    // tableTop, exactly 0 at the least.
    const int buttonTop = std::max<int>(client.bottom - margin - buttonHeight, tableTop + margin);
    Place(GetDlgItem(form, idTblPairs), margin, tableTop, tabsLeft - 2 * margin,
          buttonTop - margin - tableTop);
    Place(GetDlgItem(form, idBtnCopy), margin, buttonTop, Scale(CopyWidth, dpi), buttonHeight);
    Place(GetDlgItem(form, idBtnCopyCsv), Scale(Margin + CopyWidth + Margin, dpi), buttonTop,
          Scale(CopyCsvWidth, dpi), buttonHeight);
}

void BuildControls(HWND form, UINT dpi, TLanguage language) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE));
    for (const ControlSpec& spec : ControlSpecs()) {
        const Panel panel = PanelOf(spec.id);
        // A control on the form also gets the statistics panel's number here, but the test below
        // looks at panel first, so it is not used.
        const int panelId = panel == Panel::Point     ? idPanelPoint
                            : panel == Panel::Circuit ? idPanelCircuit
                                                      : idPanelStatistics;
        // A panel is made when the first control that belongs on it comes up. WS_EX_CONTROLPARENT
        // lets Tab go into its children, and its size stays 0 until PlaceGrowing.
        if (panel != Panel::Form && GetDlgItem(form, panelId) == nullptr) {
            // The first page shows as the window opens.
            CreateWindowExW(WS_EX_CONTROLPARENT, PanelClass, L"",
                            WS_CHILD | WS_CLIPSIBLINGS | (panel == Panel::Point ? WS_VISIBLE : 0),
                            0, 0, 0, 0, form, reinterpret_cast<HMENU>(INT_PTR(panelId)), instance,
                            nullptr);
        }
        CreateControl(ParentOf(form, spec.id), spec, {}, dpi);
    }
    // The tab control lies under its panels and takes no focus: Tab walks
    // the fields, Ctrl+Tab the pages.
    HWND tabs = CreateWindowExW(
        0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0, 0,
        0, form, reinterpret_cast<HMENU>(INT_PTR(idTabPanels)), instance, nullptr);
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Tabs are numbered as in PageNames and ShowPage picks from PanelIds by the same index, so
    // both arrays must keep one order.
    for (std::size_t page = 0; page < std::size(PageNames); ++page) {
        std::wstring name = Utf16(Text(PageNames[page], language));
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // pszText takes a writable pointer, so name is not const; the tab control copies the text,
        // and name may end with the loop's step.
        item.pszText = name.data();
        TabCtrl_InsertItem(tabs, int(page), &item);
    }
}

// Puts the new window a step right of and below the main one, kept inside the work area of the
// main window's monitor. On an area from 0 to 1920, a window 1000 wide beside a main window at
// 1200 would be held to a left of 920.
void PlaceNewWindow(HWND window, HWND mainWindow) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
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
}

// Shows one panel and hides the others but leaves the tab control's selection alone; SW_SHOWNA
// shows without activating.
void ShowPage(HWND form, int page) {
    for (std::size_t each = 0; each < std::size(PanelIds); ++each) {
        ShowWindow(GetDlgItem(form, PanelIds[each]), int(each) == page ? SW_SHOWNA : SW_HIDE);
    }
}

// True means the key is used up and must not be handled further. Ctrl+Tab and Ctrl+Page Down go
// forward, Ctrl+Shift+Tab and Ctrl+Page Up back; Shift makes no difference to the Page keys.
bool TurnPage(HWND form, const MSG& message) {
    if (message.message != WM_KEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000) == 0 ||
        (message.wParam != VK_TAB && message.wParam != VK_NEXT && message.wParam != VK_PRIOR)) {
        return false;
    }
    const bool back = message.wParam == VK_PRIOR ||
                      (message.wParam == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    HWND tabs = GetDlgItem(form, idTabPanels);
    const int pages = TabCtrl_GetItemCount(tabs);
    // Going back adds pages - 1 so that the remainder is never taken of a negative number. With
    // three pages, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
    const int page = (TabCtrl_GetCurSel(tabs) + (back ? pages - 1 : 1)) % pages;
    TabCtrl_SetCurSel(tabs, page);
    // TabCtrl_SetCurSel sends no selection notice to the form, so the panel is switched here.
    ShowPage(form, page);
    return true;
}

void FitSentences(HWND form, HFONT font, UINT dpi) {
    HDC dc = GetDC(form);
    const HGDIOBJ previous = SelectObject(dc, font);
    // FitColumn takes a sentence's index for its row, so each list is filled in the fields' order,
    // the one AddField used for the rows.
    std::vector<HWND> pair, point, statistics;
    for (const Field field : PairWindowAll) {
        (design::PairPanelOf(field) == design::PairPanel::Point ? point : pair)
            .push_back(ControlOf(form, MessageId(field)));
    }
    for (const StatisticsField field : StatisticsPanelFields) {
        statistics.push_back(ControlOf(form, StatMessageId(field)));
    }
    FitColumn(dc, pair, PairFieldColumn, TableTop - 2, dpi);
    FitColumn(dc, point, PointFieldColumn, VerdictTop - 2, dpi);
    FitColumn(dc, statistics, StatisticsFieldColumn, StatStatusTop - 2, dpi);
    // The font belongs to the caller; the old one goes back into dc before dc is released.
    SelectObject(dc, previous);
    ReleaseDC(form, dc);
}

// Gives each column the width of its widest text, heading or line, and sets the columns side by
// side. The panel's client width is the limit, so PlaceGrowing has to run first.
void FitVerdicts(HWND form, HFONT headingFont, HFONT lineFont, UINT dpi) {
    HDC dc = GetDC(form);
    const auto widest = [dc](HWND control, HFONT font) {
        const HGDIOBJ previous = SelectObject(dc, font);
        RECT needed{0, 0, 0, 0};
        const std::wstring text = WindowText(control);
        // Without DT_WORDBREAK only the text's own line breaks count, so the right edge is the
        // width of its longest line.
        DrawTextW(dc, text.c_str(), int(text.size()), &needed, DT_CALCRECT | DT_NOPREFIX);
        SelectObject(dc, previous);
        return int(needed.right);
    };
    RECT panel{};
    GetClientRect(GetDlgItem(form, idPanelPoint), &panel);
    const int right = panel.right - Scale(Margin, dpi);
    int left = Scale(Margin, dpi);
    for (int column = 0; column < VerdictColumns; ++column) {
        HWND heading = ControlOf(form, idLblVerdictHeadings + column);
        HWND lines = ControlOf(form, idLblVerdictColumns + column);
        // A column gets no more than the room left. With right at 400 and left at 350, a text 80
        // wide gets 50; left then lies past the edge, and the columns after it get a width of 0.
        const int width = std::min(std::max(widest(heading, headingFont), widest(lines, lineFont)),
                                   std::max(0, right - left));
        Place(heading, left, Scale(VerdictTop, dpi), width, Scale(VerdictLineHeight, dpi));
        Place(lines, left, Scale(VerdictTop + VerdictLineHeight + 4, dpi), width,
              Scale(VerdictLineHeight * VerdictLines, dpi));
        left += width + Scale(VerdictGap, dpi);
    }
    ReleaseDC(form, dc);
}

} // namespace ostrevo::win::pair_layout

#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "forms/pair_controller.h"
#include "forms/statistics_form.h"
#include "win/layout.h"
#include "win/window_ids.h"

#include <windows.h>

#include <optional>
#include <vector>

// Where the pair window's controls sit, designed at 96 DPI to open whole on
// a 1366 x 768 screen at 100 % and on 1920 x 1080 at 150 %: the pair's
// fields at the left, each with its label before and its sentence after
// it, the table below them with the copy buttons; at the right a tab control
// over three panels, the operating point's (its fields, the verdicts of the
// chosen pair and their notes), the circuit's and the boards' statistics
// (their fields, the plot, the figures and the variance shares). The window grows from
// there: the width it gains goes to the table, the height to the table and
// the panels. Which fields there are, in what order and on which panel, is
// the pair controller's.
namespace ostrevo::win::pair_layout {

inline constexpr int ClientWidth = 1220;
inline constexpr int ClientHeight = 640;
inline constexpr int MinimumClientWidth = 1140;
inline constexpr int MinimumClientHeight = 560;
inline constexpr int ControlFontHeight = 13;
inline constexpr int MessageFontHeight = 12;
inline constexpr int PictureFontHeight = 12;
inline constexpr int Margin = 8;
inline constexpr int RowPitch = 28;
inline constexpr int MessageTop = 6; // in its row: the first line beside the label
inline constexpr int TabsWidth = 540;
inline constexpr int CascadeStep = 40; // below the main window's title bar
inline constexpr int CellPadding = 24; // around a cell's text: the list's own margins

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
inline constexpr FieldColumn PairFieldColumn{Margin, 264, 276, 120, 402, 174};
inline constexpr FieldColumn PointFieldColumn{Margin, 224, 236, 100, 342, 174};
inline constexpr FieldColumn StatisticsFieldColumn = PointFieldColumn;

inline constexpr Rect96 CircuitPlace{Margin, Margin, 421, 237};
inline constexpr int VerdictLineHeight = 16;
inline constexpr int VerdictLines = 7; // every check a line
inline constexpr int VerdictGap = 10;  // between the verdicts' columns
// Check, typical, worst, limit and verdict.
inline constexpr int VerdictColumns = 5;
// On the operating point's panel, under its fields; the notes below them
// take the rest of the panel's height and scroll.
inline constexpr int VerdictTop = Margin + int(design::OperatingPointFields.size()) * RowPitch + 4;
inline constexpr int NotesTop = VerdictTop + VerdictLineHeight * (VerdictLines + 1) + 10;
// Under the pair's fields, two rows: the parts selector in the fields'
// column, then the parts bin's buttons with what was read beside them.
inline constexpr int PartsTop = Margin + int(design::PairWindowFields.size()) * RowPitch;
inline constexpr int PartsBinTop = PartsTop + RowPitch;
inline constexpr int PartsInputWidth = 60;
inline constexpr int MaxErrorLabelLeft = 344;
inline constexpr int MaxErrorLabelWidth = 200;
inline constexpr int MaxErrorInputWidth = 60;
inline constexpr int StockFileWidth = 150;
inline constexpr int PreferFileWidth = 196;
inline constexpr int DropPartsBinWidth = 100;
inline constexpr int TableTop = PartsBinTop + RowPitch + 8;
// On the statistics panel, under its fields: the panel's state, the plot
// taking the height the panel has, and at its foot the three figures over
// every figure (scrolling) at the left, the variance shares at the right.
inline constexpr int StatStatusTop = Margin + int(design::StatisticsPanelFields.size()) * RowPitch;
inline constexpr int StatLineHeight = 16;
inline constexpr int StatPlotTop = StatStatusTop + StatLineHeight + 6;
inline constexpr int StatFiguresLines = 3;
inline constexpr int StatRowsLines = 4;
inline constexpr int StatFootHeight = StatLineHeight * (StatFiguresLines + StatRowsLines) + 8;
inline constexpr int StatFiguresWidth = 300;
inline constexpr int ButtonHeight = 28;
inline constexpr int CopyWidth = 120;
inline constexpr int CopyCsvWidth = 170;

// The controls of a field: its input (a selector or an edit), the label
// before it and the sentence after it, numbered in the fields' order. The
// bound of the preferred values' rows, outside the fields' list, has an
// input and a label of its own beside the parts selector; its sentence goes
// with the parts bin's line.
int InputId(design::Field field);
int LabelId(design::Field field);
int MessageId(design::Field field);
// The field whose input has this number, if one has.
std::optional<design::Field> FieldOfInput(int id);
const FieldColumn& ColumnOf(design::Field field);
// The field's row within its column.
int RowInColumn(design::Field field);
bool IsMessage(int id);

// The same for the statistics panel's fields.
int StatInputId(design::StatisticsField field);
int StatLabelId(design::StatisticsField field);
int StatMessageId(design::StatisticsField field);
std::optional<design::StatisticsField> StatisticsFieldOfInput(int id);

// The panels behind the tab control's pages, in the pages' order.
enum class Panel { Form, Point, Circuit, Statistics };
inline constexpr int PanelIds[] = {idPanelPoint, idPanelCircuit, idPanelStatistics};
inline constexpr TTextKey PageNames[] = {tkOperatingPointPanel, tkCircuitName, tkStatisticsPanel};
Panel PanelOf(int id);
// A control of the window, on the form or on one of its panels, and the
// window it is a child of.
HWND ParentOf(HWND form, int id);
HWND ControlOf(HWND form, int id);

// Every control but the tab control and the panels: label, input and
// sentence a field, in the fields' order (the order of creation is the tab
// order, and each label comes just before its input so that accessibility
// tools name the input after it); the table and the buttons; then what the
// window only shows.
std::vector<ControlSpec> ControlSpecs();

// The panels' window class: white, a parent of controls that Tab walks
// into, handing what its controls tell it to the form.
inline constexpr wchar_t PanelClass[] = L"Ostrevo.Panel";
bool RegisterPanelClass(HINSTANCE instance);

// The tab control at the right, as high as the window, its panels over
// its pages' room, the notes down to the panel's foot; the table takes
// what is left of the width and the height, the copy buttons under it.
void PlaceGrowing(HWND form, UINT dpi);

// Makes every control and the tab control with its pages' names; each panel
// comes where its first control does in the tab order.
void BuildControls(HWND form, UINT dpi, TLanguage language);
// Sizes a new window as designed, as far as the work area lets it, and
// cascades it below the main window's title bar: the main window stays in
// reach of the mouse.
void PlaceNewWindow(HWND window, HWND mainWindow);
// Shows the panel of the page; turns the page for Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+Page Down and Ctrl+Page Up, true when the message was one of them.
void ShowPage(HWND form, int page);
bool TurnPage(HWND form, const MSG& message);

// A long sentence wraps into the rows below it as far as they are silent;
// a row with a sentence of its own stops it, and so does the end of its
// column. Empty ones hide, so they cover nothing.
void FitSentences(HWND form, HFONT font, UINT dpi);
// The verdicts' columns each as wide as its heading or its widest line,
// side by side from the left of the panel, cut at its right edge.
void FitVerdicts(HWND form, HFONT headingFont, HFONT lineFont, UINT dpi);

} // namespace ostrevo::win::pair_layout

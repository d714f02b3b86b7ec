/*
 * Carries the pair controller's state into the list view and reads the user's selection back out
 * of it. AddPairColumns comes first, because the functions for widths, arrow and new values
 * address columns by the index it gave them. ShowNewValuesColumn belongs before FitPairColumns and
 * ShowSortArrow, which walk as many columns as the controller says are shown. Nothing is kept
 * between calls.
 */
#include "win/pair_table_view.h"

#include "win/layout.h"
#include "win/pair_layout.h"
#include "win/text.h"

#include <commctrl.h>

#include <algorithm>

namespace ostrevo::win {

using design::PairColumn;

void AddPairColumns(HWND table, const design::PairController& controller, UINT dpi) {
    ListView_SetExtendedListViewStyle(table, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                                 LVS_EX_DOUBLEBUFFER);
    for (std::size_t column = 0; column < controller.columnCount(); ++column) {
        // The figures line up at the right; the resistors read from the
        // left, and so does the worst case, whose two figures have the same
        // width in every row.
        const PairColumn kind = design::PairColumns[column];
        const bool left =
            kind == PairColumn::R1 || kind == PairColumn::R2 || kind == PairColumn::WorstCase;
        // The insert message wants a writable buffer, so the text lives in a local string until
        // the list has taken its copy.
        std::wstring text = Utf16(controller.heading(column));
        LVCOLUMNW heading{};
        heading.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        heading.fmt = left ? LVCFMT_LEFT : LVCFMT_RIGHT;
        heading.cx = Scale(80, dpi);
        heading.pszText = text.data();
        ListView_InsertColumn(table, int(column), &heading);
    }
}

// Repeating the call changes nothing: the header's own count tells whether the extra column is
// there. With columnCount() at 9, a count of 9 means it is absent and 10 that it is last.
void ShowNewValuesColumn(HWND table, const design::PairController& controller) {
    const int shown = Header_GetItemCount(ListView_GetHeader(table));
    const int last = int(controller.columnCount());
    if (controller.newValuesShown() && shown == last) {
        std::wstring text = Utf16(controller.heading(controller.columnCount()));
        LVCOLUMNW heading{};
        // The width is left at zero, so the column shows nothing until FitPairColumns has run.
        heading.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        heading.fmt = LVCFMT_LEFT;
        heading.pszText = text.data();
        ListView_InsertColumn(table, last, &heading);
    } else if (!controller.newValuesShown() && shown > last) {
        ListView_DeleteColumn(table, last);
    }
}

void FitPairColumns(HWND table, const design::PairController& controller, UINT dpi) {
    HDC dc = GetDC(table);
    // A fresh DC has the system's default font; without the list's own, the widths would not match
    // what it draws.
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(table, WM_GETFONT, 0, 0)));
    const auto width = [dc](const std::string& text) {
        const std::wstring wide = Utf16(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
        return int(size.cx);
    };
    for (std::size_t column = 0; column < controller.shownColumnCount(); ++column) {
        int widest = width(controller.heading(column));
        for (std::size_t row = 0; row < controller.rowCount(); ++row) {
            widest = std::max(widest, width(controller.cell(row, column)));
        }
        ListView_SetColumnWidth(table, int(column), widest + Scale(pair_layout::CellPadding, dpi));
    }
    SelectObject(dc, previous);
    ReleaseDC(table, dc);
}

void ShowSortArrow(HWND table, const design::PairController& controller) {
    HWND header = ListView_GetHeader(table);
    for (int column = 0; column < int(controller.shownColumnCount()); ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        // Both bits go from each shown column, which takes the arrow off the one sorted before;
        // the alignment bits read above stay.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == controller.sortColumn()) {
            item.fmt |= controller.descending() ? HDF_SORTDOWN : HDF_SORTUP;
        }
        Header_SetItem(header, column, &item);
    }
}

void ShowChosenRows(HWND table, const design::PairController& controller) {
    // Index -1 means every item: old marks must go first, or rows chosen earlier would stay
    // selected.
    ListView_SetItemState(table, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (const std::size_t row : controller.selectedRows()) {
        ListView_SetItemState(table, int(row), LVIS_SELECTED, LVIS_SELECTED);
    }
    if (const std::optional<std::size_t> current = controller.currentRow()) {
        ListView_SetItemState(table, int(*current), LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

ListChoice ChosenInList(HWND table) {
    ListChoice choice;
    // Starting from -1 includes row 0, and the search goes downwards, so the rows come out in
    // ascending order.
    for (int item = ListView_GetNextItem(table, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(table, item, LVNI_SELECTED)) {
        choice.rows.push_back(std::size_t(item));
    }
    const int focused = ListView_GetNextItem(table, -1, LVNI_FOCUSED | LVNI_SELECTED);
    if (focused >= 0) {
        choice.current = std::size_t(focused);
    }
    return choice;
}

} // namespace ostrevo::win

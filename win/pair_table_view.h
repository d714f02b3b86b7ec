#pragma once

#include "forms/pair_controller.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

// The pair window's table, a virtual list view: its columns, their widths
// and sort arrow, and the rows chosen, each as the pair controller says.
namespace ostrevo::win {

void AddPairColumns(HWND table, const design::PairController& controller, UINT dpi);
// The new values' column after the others while the controller shows it.
void ShowNewValuesColumn(HWND table, const design::PairController& controller);
// Each column as wide as its heading or its widest cell, in the list's font.
void FitPairColumns(HWND table, const design::PairController& controller, UINT dpi);
void ShowSortArrow(HWND table, const design::PairController& controller);
// The controller's chosen rows and current row, where they stand now.
void ShowChosenRows(HWND table, const design::PairController& controller);

// The rows selected in the list, and the focused one while it is selected.
struct ListChoice {
    std::vector<std::size_t> rows;
    std::optional<std::size_t> current;
};
ListChoice ChosenInList(HWND table);

} // namespace ostrevo::win

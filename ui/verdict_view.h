#pragma once

#include "present/verdict_table.h"

#include <optional>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace ostrevo::ui {

// The chosen pair's checks as the pair window shows them: a line a check,
// its verdict's word coloured, the notes below the fields.

// Sets the view up for the checks: a line of text each, room for all of
// them without scrolling, the last column (the verdict) stretched.
void PrepareVerdictView(QTableView& view, QStandardItemModel& model);

// The checks, or nothing while the fields ask none.
void ShowVerdicts(QStandardItemModel& model, QLabel& notes,
                  const std::optional<design::VerdictTable>& table);

} // namespace ostrevo::ui

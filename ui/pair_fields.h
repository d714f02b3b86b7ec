#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/statistics_reader.h"

#include <array>

class QGridLayout;
class QLabel;
class QWidget;

namespace ostrevo::ui {

// One field of the pair window: its label, its control (a QLineEdit, or a
// QComboBox for a selector) and the sentence beside it.
struct PairFieldRow {
    QLabel* label = nullptr;
    QWidget* control = nullptr;
    QLabel* message = nullptr;
};

using PairFieldRows = std::array<PairFieldRow, design::FieldCount>;

// Builds a row for each field of the controller's list (PairWindowAll) in
// its panel's grid, in the list's order, which is also the order of Tab;
// the rows of the fields the window has not stay null. The controls are
// named after their field: "Edit" or "Cmb", "Lbl" and "Msg" before it.
PairFieldRows BuildPairFields(QGridLayout& pairGrid, QGridLayout& pointGrid);

// The labels in the language, each control named after its label for the
// accessibility tools.
void ShowPairFieldLabels(const PairFieldRows& rows, TLanguage language);

// The statistics panel's fields (StatisticsPanelFields) in its grid, built
// and named as the pair's ("EditSpec", "LblSpec", "MsgSpec"), Tab walking
// them in the list's order; the rows of the run's size and seed stay null.
using StatisticsFieldRows = std::array<PairFieldRow, design::StatisticsFieldCount>;
StatisticsFieldRows BuildStatisticsFields(QGridLayout& grid);
void ShowStatisticsFieldLabels(const StatisticsFieldRows& rows, TLanguage language);

} // namespace ostrevo::ui

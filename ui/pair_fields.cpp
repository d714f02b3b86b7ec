#include "ui/pair_fields.h"

#include "forms/pair_controller.h"
#include "forms/statistics_form.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace ostrevo::ui {

namespace {

// The label and the sentence of a field's control, all three named after
// the field: "Edit" or "Cmb", "Lbl" and "Msg" before its name.
PairFieldRow FieldRow(QWidget* control, const QString& prefix, const QString& name) {
    QWidget* panel = control->parentWidget();
    PairFieldRow made;
    made.control = control;
    made.control->setObjectName(prefix + name);
    made.label = new QLabel(panel);
    made.label->setObjectName(QStringLiteral("Lbl") + name);
    made.label->setBuddy(made.control);
    made.message = new QLabel(panel);
    made.message->setObjectName(QStringLiteral("Msg") + name);
    made.message->setWordWrap(true);
    made.message->setTextFormat(Qt::PlainText);
    return made;
}

// A row of the grid: the label, the control of that width, the sentence.
void PlaceRow(QGridLayout& grid, int row, const PairFieldRow& made, int controlWidth) {
    made.control->setFixedWidth(controlWidth);
    grid.addWidget(made.label, row, 0);
    grid.addWidget(made.control, row, 1);
    grid.addWidget(made.message, row, 2);
}

// Room for the ink too: an italic or a "W" reaches past the advance that
// the layout would give it.
void ShowLabel(const PairFieldRow& row, const QString& text) {
    row.label->setText(text);
    const QFontMetrics metrics(row.label->font());
    row.label->setMinimumWidth(
        std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1));
    row.control->setAccessibleName(text);
}

} // namespace

PairFieldRows BuildPairFields(QGridLayout& pairGrid, QGridLayout& pointGrid) {
    PairFieldRows built;
    std::array<int, 2> rows{};
    QWidget* previous = nullptr;
    for (const design::Field field : design::PairWindowAll) {
        const bool point = design::PairPanelOf(field) == design::PairPanel::Point;
        QGridLayout& grid = point ? pointGrid : pairGrid;
        QWidget* panel = grid.parentWidget();
        int& row = rows[point ? 1 : 0];
        const QString name = FromUtf8(design::PairFieldIdentifier(field));
        PairFieldRow& made = built[static_cast<std::size_t>(field)];
        if (design::IsPairSelector(field)) {
            made = FieldRow(new QComboBox(panel), QStringLiteral("Cmb"), name);
        } else {
            made = FieldRow(new QLineEdit(panel), QStringLiteral("Edit"), name);
        }
        if (field == design::Field::Regulator) {
            // The selector as wide as the row; its sentence, a list file's
            // refusal, on a line of its own.
            grid.addWidget(made.label, row, 0);
            grid.addWidget(made.control, row, 1, 1, 2);
            grid.addWidget(made.message, ++row, 0, 1, 3);
        } else {
            PlaceRow(grid, row, made, point ? 110 : 130);
        }
        ++row;
        if (previous) {
            QWidget::setTabOrder(previous, made.control);
        }
        previous = made.control;
    }
    // The rows at the top of their panels.
    pairGrid.setRowStretch(rows[0], 1);
    pointGrid.setRowStretch(rows[1], 1);
    return built;
}

void ShowPairFieldLabels(const PairFieldRows& rows, TLanguage language) {
    for (const design::Field field : design::PairWindowAll) {
        ShowLabel(rows[static_cast<std::size_t>(field)],
                  UiText(design::PairFieldLabel(field), language));
    }
}

StatisticsFieldRows BuildStatisticsFields(QGridLayout& grid) {
    StatisticsFieldRows built;
    int row = 0;
    QWidget* previous = nullptr;
    for (const design::StatisticsField field : design::StatisticsPanelFields) {
        PairFieldRow& made = built[static_cast<std::size_t>(field)];
        made = FieldRow(new QLineEdit(grid.parentWidget()), QStringLiteral("Edit"),
                        FromUtf8(design::StatisticsFieldIdentifier(field)));
        PlaceRow(grid, row++, made, 110);
        if (previous) {
            QWidget::setTabOrder(previous, made.control);
        }
        previous = made.control;
    }
    grid.setRowStretch(row, 1);
    return built;
}

void ShowStatisticsFieldLabels(const StatisticsFieldRows& rows, TLanguage language) {
    for (const design::StatisticsField field : design::StatisticsPanelFields) {
        ShowLabel(rows[static_cast<std::size_t>(field)],
                  UiText(design::StatisticsFieldLabel(field), language));
    }
}

} // namespace ostrevo::ui

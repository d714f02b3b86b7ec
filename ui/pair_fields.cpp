#include "ui/pair_fields.h"

#include "forms/pair_controller.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace ostrevo::ui {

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
            made.control = new QComboBox(panel);
            made.control->setObjectName(QStringLiteral("Cmb") + name);
        } else {
            made.control = new QLineEdit(panel);
            made.control->setObjectName(QStringLiteral("Edit") + name);
        }
        made.label = new QLabel(panel);
        made.label->setObjectName(QStringLiteral("Lbl") + name);
        made.label->setBuddy(made.control);
        made.message = new QLabel(panel);
        made.message->setObjectName(QStringLiteral("Msg") + name);
        made.message->setWordWrap(true);
        made.message->setTextFormat(Qt::PlainText);
        grid.addWidget(made.label, row, 0);
        if (field == design::Field::Regulator) {
            // The selector as wide as the row; its sentence, a list file's
            // refusal, on a line of its own.
            grid.addWidget(made.control, row, 1, 1, 2);
            grid.addWidget(made.message, ++row, 0, 1, 3);
        } else {
            made.control->setFixedWidth(point ? 110 : 130);
            grid.addWidget(made.control, row, 1);
            grid.addWidget(made.message, row, 2);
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
        const PairFieldRow& row = rows[static_cast<std::size_t>(field)];
        row.label->setText(UiText(design::PairFieldLabel(field), language));
        // Room for the ink too: an italic or a "W" reaches past the
        // advance that the layout would give it.
        const QFontMetrics metrics(row.label->font());
        row.label->setMinimumWidth(std::max(metrics.horizontalAdvance(row.label->text()),
                                            metrics.boundingRect(row.label->text()).right() + 1));
        row.control->setAccessibleName(row.label->text());
    }
}

} // namespace ostrevo::ui

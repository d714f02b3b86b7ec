/*
 * Sets up a table view for verdicts and fills it along with a label of notes. PrepareVerdictView
 * ties the view to the model and fixes its row and table heights; ShowVerdicts then rewrites only
 * the model, and the view follows through the model's signals. Without a table, both the model and
 * the label are left empty.
 */
#include "ui/verdict_view.h"

#include "ui/qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

namespace ostrevo::ui {

void PrepareVerdictView(QTableView& view, QStandardItemModel& model) {
    view.setModel(&model);
    view.verticalHeader()->setVisible(false);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.horizontalHeader()->setStretchLastSection(true);
    // Room for the seven checks and the headings, a line of text each.
    const int line = view.fontMetrics().height() + 4;
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(line);
    // With a font 16 pixels high a line is 20, so the view is 160 pixels plus its frame above and
    // below.
    view.setFixedHeight(line * 8 + 2 * view.frameWidth());
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ShowVerdicts(QStandardItemModel& model, QLabel& notes,
                  const std::optional<design::VerdictTable>& table) {
    // Clearing removes the headings along with the rows, so they are set anew on each call.
    model.clear();
    notes.clear();
    if (!table) {
        return;
    }
    QStringList headings;
    for (const std::string& heading : table->headings) {
        headings.append(FromUtf8(heading));
    }
    model.setHorizontalHeaderLabels(headings);
    for (const design::VerdictLine& line : table->lines) {
        QList<QStandardItem*> cells;
        // The order here is the order of the columns, so it has to match table->headings, and the
        // verdict's word must stay last for cells.back() to colour it.
        for (const std::string* text :
             {&line.name, &line.typical, &line.worst, &line.limit, &line.verdictWord}) {
            cells.append(new QStandardItem(FromUtf8(*text)));
        }
        // What fails stands out; the word says it too, for those who do not
        // see the colour.
        if (line.verdict == design::Verdict::Fails) {
            cells.back()->setForeground(QColor(0xC0, 0x00, 0x00));
        } else if (line.verdict == design::Verdict::Warning) {
            cells.back()->setForeground(QColor(0xA0, 0x50, 0x00));
        }
        // The model takes ownership of the items here and deletes them at the next clear().
        model.appendRow(cells);
    }
    QStringList lines;
    for (const std::string& note : table->notes) {
        lines.append(FromUtf8(note));
    }
    notes.setText(lines.join(QLatin1Char('\n')));
}

} // namespace ostrevo::ui

#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"
#include "design/pair_form.h"

#include <QDialog>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <variant>

class QLabel;
class QWidget;

namespace Ui {
class TPairForm;
}

namespace ostrevo::ui {
class PairTableModel;
}

// The pair finder: the wanted voltage and the regulator's figures above, the
// best standard pairs below, answered as the user types. The fields, their
// reading and the table's texts are the design library's; this window lays
// them out and keeps typing smooth. Panels for a regulator model and for the
// verdicts of an operating point join the top row beside the picture.
class TPairForm : public QDialog {
    Q_OBJECT

public:
    TPairForm(ostrevo::TLanguage language, QWidget* parent = nullptr);
    ~TPairForm() override;

    // Opens the window with the main window's voltage and R1 where it holds
    // them, with the decimal separator the main window types. An open window
    // keeps what the user typed and only comes to the front.
    void Open(const QString& vout, const QString& r1, QChar separator);

    // The whole table as the command line's csv, in the engine's rank.
    QString TableCsv() const;
    // The selected rows, or every row when none is, as text with headings.
    QString TableText() const;

    // A query that took longer than this runs off the window's thread: a
    // frame at 60 Hz, so typing never waits for a search. Zero sends every
    // query off it.
    void SetGuiThreadBudget(std::chrono::nanoseconds budget) { guiThreadBudget_ = budget; }

signals:
    // Rows (or a refusal) are on show for the fields as they stand now.
    void Answered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Outcome = std::variant<ostrevo::design::PairDesign, ostrevo::design::Refusal>;

    void ShowTexts();
    void FieldChanged();
    ostrevo::design::PairFormTexts FieldTexts() const;
    void ShowOutcome(Outcome outcome);
    void ShowSentences(const ostrevo::design::PairFormReading& reading);
    void ShowCircuit();
    void CopyRows();
    void CopyCsv();
    QWidget* FieldControl(ostrevo::design::Field field) const;
    QLabel* FieldMessage(ostrevo::design::Field field) const;

    std::unique_ptr<Ui::TPairForm> ui;
    const ostrevo::TLanguage language_;
    char separator_ = ',';
    ostrevo::ui::PairTableModel* model_ = nullptr;
    // The last query's cost on the window's thread decides where the next
    // one runs; a newer query makes an older one's answer stale.
    std::chrono::nanoseconds guiThreadBudget_ = std::chrono::milliseconds(16);
    std::chrono::nanoseconds lastQueryTime_{0};
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    QThreadPool worker_;
};

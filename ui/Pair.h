#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/pair_design.h"
#include "design/regulator_model.h"
#include "forms/pair_form.h"

#include <QDialog>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QWidget;

namespace Ui {
class TPairForm;
}

namespace ostrevo::ui {
class PairTableModel;
}

// The pair finder: the regulator and the wanted voltage above, with the
// operating point's panel beside them, the picture of the regulator's
// circuit and the chosen pair's verdicts on the right, the best standard
// pairs below, answered as the user types. The fields, their reading, the
// keys they take and every text and figure are the design library's; this
// window lays them out and keeps typing smooth.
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

    // The regulators of the list file opened last; none before one is.
    const std::vector<ostrevo::design::RegulatorModel>& ListFileRegulators() const {
        return fromFile_;
    }

signals:
    // Rows (or a refusal) are on show for the fields as they stand now.
    void Answered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Outcome = std::variant<ostrevo::design::PairDesign, ostrevo::design::Refusal>;

    void FindFields();
    void ShowTexts();
    void FieldChanged();
    void CmbRegulatorActivated(int index);
    void CmbPackageActivated();
    void OpenListFile();
    void FillRegulators(const std::string& chosen);
    void ShowRegulator();
    void ShowRegulatorMessage(const QString& text);
    ostrevo::design::PairFormTexts FieldTexts() const;
    void ShowOutcome(Outcome outcome);
    void ShowSentences(const ostrevo::design::PairFormReading& reading);
    void ShowCircuit();
    void ShowVerdicts();
    void CopyRows();
    void CopyCsv();
    // The pair the picture and the verdicts are for: the current row, else
    // the first; -1 when the table is empty.
    int ChosenRow() const;
    QWidget* FieldControl(ostrevo::design::Field field) const;
    QLabel* FieldMessage(ostrevo::design::Field field) const;
    bool FilterKey(QObject* watched, QEvent* event);

    std::unique_ptr<Ui::TPairForm> ui;
    const ostrevo::TLanguage language_;
    char separator_ = ',';
    ostrevo::ui::PairTableModel* model_ = nullptr;
    QStandardItemModel* verdicts_ = nullptr;
    // Each field's control, label and sentence, by Field; null where the
    // window has none.
    std::array<QWidget*, ostrevo::design::FieldCount> controls_{};
    std::array<QLabel*, ostrevo::design::FieldCount> labels_{};
    std::array<QLabel*, ostrevo::design::FieldCount> messages_{};
    // The list file's regulators, the selector's entries (its last item,
    // opening a file, excepted) and the model they name now.
    std::vector<ostrevo::design::RegulatorModel> fromFile_;
    std::vector<ostrevo::design::RegulatorChoice> choices_;
    std::optional<ostrevo::design::RegulatorModel> regulator_;
    int regulatorIndex_ = 0;
    // The last query's cost on the window's thread decides where the next
    // one runs; a newer query makes an older one's answer stale.
    std::chrono::nanoseconds guiThreadBudget_ = std::chrono::milliseconds(16);
    std::chrono::nanoseconds lastQueryTime_{0};
    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    QThreadPool worker_;
};

#pragma once

#include "calc/texts.h"
#include "design/fields.h"
#include "design/regulator_model.h"
#include "forms/pair_controller.h"
#include "ui/pair_fields.h"

#include <QDialog>
#include <QThreadPool>

#include <chrono>
#include <memory>
#include <vector>

class QStandardItemModel;
class QWidget;

namespace Ui {
class TPairForm;
}

namespace ostrevo::ui {
class PairTableView;
}

// The pair finder: the regulator and the wanted voltage above, with two
// pages beside them: the operating point's panel with the picture of the
// regulator's circuit and the chosen pair's verdicts, and the chosen pair's
// board statistics with their histogram; the best standard pairs below,
// answered as the user types. A view over the controller
// (forms/pair_controller.h), which decides what the window shows; this
// builds the controls from its fields, hands it what the user does, runs
// its questions on a worker and draws its answers.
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

    // A query that took longer than this runs off the window's thread; zero
    // sends every query off it.
    void SetGuiThreadBudget(std::chrono::nanoseconds budget) {
        controller_.setGuiThreadBudget(budget);
    }

    // The regulators of the list file opened last; none before one is.
    const std::vector<ostrevo::design::RegulatorModel>& ListFileRegulators() const {
        return controller_.listFileRegulators();
    }

signals:
    // Rows (or a refusal) are on show for the fields as they stand now.
    void Answered();

private:
    void ConnectFields();
    void ShowTexts();
    void FieldEdited(ostrevo::design::Field field, const QString& text);
    void CmbRegulatorActivated(int index);
    void OpenListFile();
    void CmbPartsActivated(int index);
    void OpenPartsBin(ostrevo::design::PartsBinUse use);
    void BtnClearPartsBinClick();
    void ShowPartsBin();
    void FillRegulators();
    void ShowFields();
    void ShowSentences();
    void Ask();
    void ShowAnswer();
    void ShowPoint();
    void StatisticsEdited(ostrevo::design::StatisticsField field, const QString& text);
    void AskStatistics();
    void ShowStatistics();
    template <typename Control> Control* FieldControl(ostrevo::design::Field field) const;

    std::unique_ptr<Ui::TPairForm> ui;
    ostrevo::design::PairController controller_;
    ostrevo::ui::PairTableView* pairs_ = nullptr;
    QStandardItemModel* verdicts_ = nullptr;
    // Each field's label, control and sentence, by Field.
    ostrevo::ui::PairFieldRows fields_;
    ostrevo::ui::StatisticsFieldRows statisticsFields_;
    QThreadPool worker_;
    // The boards are drawn apart from the search, so that neither drops the
    // other's question.
    QThreadPool statisticsWorker_;
};

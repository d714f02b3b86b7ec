/*
 * Connects the pair window's controls to controller_, which holds the texts, the choices and the
 * results the window shows. An edit goes to the controller; if it calls for a new search, Ask
 * sends a question to a worker thread, and the answer returns to the window's thread, where
 * ShowAnswer redraws the table and the sentences. ShowAnswer ends in ShowPoint, which draws the
 * operating point and starts the statistics on a second worker in the same way. The controller is
 * used on the window's thread only; the workers get a question of their own to answer.
 */
#include "ui/Pair.h"

#include "forms/field_keys.h"
#include "ui/field_key_filter.h"
#include "ui/form_style.h"
#include "ui/pair_picture.h"
#include "ui/pair_table_view.h"
#include "ui/qt_text.h"
#include "ui/share_bars_view.h"
#include "ui/statistics_plot_view.h"
#include "ui/verdict_view.h"
#include "ui/window_fit.h"
#include "ui_Pair.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>
#include <utility>

using ostrevo::design::Field;
using ostrevo::design::PairWindowAll;
using ostrevo::design::StatisticsField;
using ostrevo::design::StatisticsPanelFields;
using ostrevo::ui::FromUtf8;
using ostrevo::ui::UiText;

namespace {

// The enumerator's value is the field's place in fields_.
std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// Answers the question on the pool unless it is stale by then, and hands
// the answer to take on the window's thread. The window's destructor waits
// for the pool's task, so the window is alive when the call is posted.
template <typename Question, typename Answer, typename Take>
void AnswerOnWorker(QThreadPool& pool, QObject& window, Question question,
                    Answer (*answer)(const Question&), Take take) {
    // The question moves into the task, so the worker shares no field of the window. answer runs
    // on the pool's thread; take runs later on the window's thread and may therefore touch
    // controls.
    pool.start([&window, question = std::move(question), answer, take] {
        // Checked once, when the task gets its turn: a question outdated while it waited costs no
        // computing.
        if (question.stale()) {
            return;
        }
        // Held by a shared pointer so that the posted call can be copied cheaply and the answer
        // still be moved out at the end.
        auto answered = std::make_shared<Answer>(answer(question));
        // Queued, so the call runs from the window's event loop and not on the worker. Qt drops a
        // call still waiting when the window is destroyed.
        QMetaObject::invokeMethod(
            &window, [answered, take] { take(std::move(*answered)); }, Qt::QueuedConnection);
    });
}

} // namespace

// Null when the field's control is of another kind. Loops over PairWindowAll rely on this to pick
// out the line edits and pass over the selectors.
template <typename Control> Control* TPairForm::FieldControl(Field field) const {
    return qobject_cast<Control*>(fields_[Index(field)].control);
}

// Much of the order here is needed: the table view exists before ConnectFields, which links the
// Enter key to it, and the captions are set before the context menu copies them. The comma is only
// the separator to begin with; Open sets the user's own.
TPairForm::TPairForm(ostrevo::TLanguage language, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TPairForm>())
    , controller_(language, ',') {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ostrevo::ui::ApplyFormStyle(*this);
    // One thread for each pool, so at most one search runs and the later ones wait where clear()
    // can drop them. With two pools the statistics need not queue behind a search.
    worker_.setMaxThreadCount(1);
    statisticsWorker_.setMaxThreadCount(1);
    fields_ = ostrevo::ui::BuildPairFields(*ui->FieldsGrid, *ui->PointGrid);
    statisticsFields_ = ostrevo::ui::BuildStatisticsFields(*ui->StatisticsGrid);
    // Tab walks the pair's fields, the pages' tabs, the page shown (the
    // operating point's fields and verdicts, or the statistics' fields),
    // then the pairs and the buttons.
    setTabOrder(fields_[Index(ostrevo::design::PairWindowFields.back())].control, ui->TabPanels);
    // From here each control is chained to the one before it, so the order of the list below is
    // the order Tab follows.
    QWidget* previous = fields_[Index(PairWindowAll.back())].control;
    std::vector<QWidget*> after{ui->TblVerdicts};
    for (const StatisticsField field : StatisticsPanelFields) {
        after.push_back(statisticsFields_[std::size_t(field)].control);
    }
    after.insert(after.end(),
                 {ui->TblPairs, ui->BtnCopy, ui->BtnCopyCsv, ui->CmbParts, ui->BtnStockFile,
                  ui->BtnPreferFile, ui->EditMaxError, ui->BtnClearPartsBin});
    for (QWidget* next : after) {
        setTabOrder(previous, next);
        previous = next;
    }
    pairs_ = new ostrevo::ui::PairTableView(*ui->TblPairs, controller_, this);
    connect(pairs_, &ostrevo::ui::PairTableView::RowsChosen, this, &TPairForm::ShowPoint);
    // From here on the controls' signals reach the controller, which is why the selectors below
    // are filled with their signals blocked.
    ConnectFields();
    verdicts_ = new QStandardItemModel(this);
    ostrevo::ui::PrepareVerdictView(*ui->TblVerdicts, *verdicts_);

    auto* seriesSelector = FieldControl<QComboBox>(Field::Series);
    {
        // The first entry added to an empty selector becomes current and is signalled, which would
        // store it as if the user had chosen that series.
        const QSignalBlocker quiet(seriesSelector);
        for (const ostrevo::ESeries series : controller_.seriesChoices()) {
            seriesSelector->addItem(FromUtf8(ostrevo::SeriesName(series)));
        }
    }
    {
        // The selector in the buttons' row and no taller than they are: the
        // row's height is taken from the fields above it.
        ui->CmbParts->setMaximumHeight(ui->BtnCopy->sizeHint().height());
        // Unblocked, the first entry would go through CmbPartsActivated to setParts before the
        // controller's own number is read below.
        const QSignalBlocker quiet(ui->CmbParts);
        for (const int parts : controller_.partsChoices()) {
            ui->CmbParts->addItem(QString::number(parts));
        }
        ui->CmbParts->setCurrentText(QString::number(controller_.parts()));
    }
    FillRegulators();
    ShowTexts();
    for (const Field field : PairWindowAll) {
        if (auto* edit = FieldControl<QLineEdit>(field)) {
            // Already connected, so a text set here returns through FieldEdited to the controller
            // it came from.
            edit->setText(FromUtf8(controller_.text(field)));
        }
    }
    seriesSelector->setCurrentText(FromUtf8(controller_.text(Field::Series)));

    connect(ui->BtnCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    connect(ui->BtnCopyCsv, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TableCsv()); });
    // The same two commands on the table's context menu, the first on Ctrl+C.
    for (QPushButton* button : {ui->BtnCopy, ui->BtnCopyCsv}) {
        auto* action = new QAction(button->text(), ui->TblPairs);
        // The menu entry clicks the button instead of copying by itself, so both ways run the same
        // code and a disabled button disables the command too.
        connect(action, &QAction::triggered, button, &QPushButton::click);
        ui->TblPairs->addAction(action);
    }

    ShowFields();
    Ask();
    // The fields and about ten rows of pairs, where the screen has room.
    ostrevo::ui::FitSplitWindow(*this, *ui->SplPair, ui->PnlFields->sizeHint().height(), 1100,
                                ui->TblPairs->verticalHeader()->defaultSectionSize() * 11,
                                ui->TblPairs->verticalHeader()->defaultSectionSize() * 8);
}

TPairForm::~TPairForm() {
    // No search may answer a window that is gone: those not begun are
    // dropped, the one running is waited for.
    for (QThreadPool* pool : {&worker_, &statisticsWorker_}) {
        // Dropping the waiting tasks first means the wait below lasts no longer than the one task
        // already running.
        pool->clear();
        pool->waitForDone();
    }
    // The controls outlive the controller they read, as QDialog hides them.
    ui->TblPairs->setModel(nullptr);
    // The view was given a reference to controller_. Left to Qt as a child, it would be deleted
    // only after the members of this class, the controller among them, are gone.
    delete pairs_;
    // The child controls are destroyed after this body and after the members. A signal sent on the
    // way would run a slot that reads the controller, so every connection from a child to this
    // window is cut, those made with lambdas included.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
}

void TPairForm::ConnectFields() {
    for (const Field field : PairWindowAll) {
        if (auto* edit = FieldControl<QLineEdit>(field)) {
            // The separator is passed as a function, not as a value, because Open can change it
            // after the filters are made.
            new ostrevo::ui::FieldKeyFilter(
                *edit,
                [field](char16_t ch, char16_t separator) {
                    return ostrevo::design::FilterFieldKey(field, ch, separator);
                },
                [this] { return controller_.separator(); });
            // textChanged also reports texts set by code, so what Open fills in reaches the
            // controller by the same path as typing.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, field](const QString& text) { FieldEdited(field, text); });
            // Enter takes the user from the fields to the answer.
            connect(edit, &QLineEdit::returnPressed, pairs_, &ostrevo::ui::PairTableView::focus);
        }
    }
    for (const StatisticsField field : StatisticsPanelFields) {
        auto* edit = qobject_cast<QLineEdit*>(statisticsFields_[std::size_t(field)].control);
        new ostrevo::ui::FieldKeyFilter(
            *edit,
            [field](char16_t ch, char16_t separator) {
                return ostrevo::design::FilterStatisticsKey(field, ch, separator);
            },
            [this] { return controller_.separator(); });
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { StatisticsEdited(field, text); });
        connect(edit, &QLineEdit::returnPressed, pairs_, &ostrevo::ui::PairTableView::focus);
    }
    // The preferred values' bound, beside their file rather than among the
    // fields.
    new ostrevo::ui::FieldKeyFilter(
        *ui->EditMaxError,
        [](char16_t ch, char16_t separator) {
            return ostrevo::design::FilterFieldKey(Field::MaxError, ch, separator);
        },
        [this] { return controller_.separator(); });
    connect(ui->EditMaxError, &QLineEdit::textChanged, this,
            [this](const QString& text) { FieldEdited(Field::MaxError, text); });
    connect(ui->EditMaxError, &QLineEdit::returnPressed, pairs_,
            &ostrevo::ui::PairTableView::focus);
    // activated reports only the user's choice, even of the entry already current. The index can
    // thus be set back from code without coming here, and the open-file entry can be picked twice
    // running.
    connect(FieldControl<QComboBox>(Field::Regulator), &QComboBox::activated, this,
            &TPairForm::CmbRegulatorActivated);
    // Unlike activated, this signal also follows changes made by code, whatever the slot's name
    // suggests.
    connect(ui->CmbParts, &QComboBox::currentIndexChanged, this, &TPairForm::CmbPartsActivated);
    connect(ui->BtnStockFile, &QPushButton::clicked, this,
            [this] { OpenPartsBin(ostrevo::design::PartsBinUse::Stock); });
    connect(ui->BtnPreferFile, &QPushButton::clicked, this,
            [this] { OpenPartsBin(ostrevo::design::PartsBinUse::Prefer); });
    connect(ui->BtnClearPartsBin, &QPushButton::clicked, this, &TPairForm::BtnClearPartsBinClick);
    connect(FieldControl<QComboBox>(Field::Series), &QComboBox::currentTextChanged, this,
            [this](const QString& text) { FieldEdited(Field::Series, text); });
    // The packages are refilled as the regulator changes: only the user's
    // choice is one.
    connect(FieldControl<QComboBox>(Field::Package), &QComboBox::textActivated, this,
            [this](const QString& text) { FieldEdited(Field::Package, text); });
}

void TPairForm::ShowTexts() {
    const ostrevo::TLanguage language = controller_.language();
    setWindowTitle(UiText(ostrevo::tkPairWindowTitle, language));
    ostrevo::ui::ShowPairFieldLabels(fields_, language);
    ui->LblParts->setText(UiText(ostrevo::tkPairPartsLabel, language));
    // Reads the label's text, so the label has to be set first.
    ui->CmbParts->setAccessibleName(ui->LblParts->text());
    ui->BtnStockFile->setText(UiText(ostrevo::tkStockFileButton, language));
    ui->BtnPreferFile->setText(UiText(ostrevo::tkPreferFileButton, language));
    ui->BtnClearPartsBin->setText(UiText(ostrevo::tkDropPartsBinButton, language));
    ui->LblMaxError->setText(UiText(ostrevo::tkPageMaxErrorLabel, language));
    ui->EditMaxError->setAccessibleName(ui->LblMaxError->text());
    ostrevo::ui::ShowStatisticsFieldLabels(statisticsFields_, language);
    // The page is looked up by its widget, so the titles stay right if the pages change places.
    ui->TabPanels->setTabText(ui->TabPanels->indexOf(ui->TabPoint),
                              UiText(ostrevo::tkOperatingPointPanel, language));
    ui->TabPanels->setTabText(ui->TabPanels->indexOf(ui->TabStatistics),
                              UiText(ostrevo::tkStatisticsPanel, language));
    ui->PlotStatistics->setAccessibleName(UiText(ostrevo::tkStatPlotName, language));
    ui->PlotShares->setAccessibleName(UiText(ostrevo::tkYieldSharesHeading, language));
    ui->BtnCopy->setText(UiText(ostrevo::tkCopyRowsItem, language));
    ui->BtnCopyCsv->setText(UiText(ostrevo::tkCopyCsvItem, language));
    ui->ImgCircuit->setAccessibleName(UiText(ostrevo::tkCircuitName, language));
    ui->TblPairs->setAccessibleName(UiText(ostrevo::tkPairTableName, language));
    ui->TblVerdicts->setAccessibleName(UiText(ostrevo::tkVerdictTableName, language));
}

// A hidden window takes the separator and the texts, asks anew and shows itself; a visible one is
// only brought to the front and keeps what was typed in it. An empty text replaces nothing: with a
// voltage of 5 and no R1, the voltage becomes 5 and R1 keeps its earlier text.
void TPairForm::Open(const QString& vout, const QString& r1, QChar separator) {
    if (!isVisible()) {
        // Set before the texts, which are written with this separator and reach the controller as
        // soon as setText is called.
        controller_.setSeparator(char(separator.toLatin1()));
        pairs_->renew();
        // What the main window holds replaces what was typed here before.
        for (const auto& [field, text] : {std::pair{Field::Vout, vout}, std::pair{Field::R1, r1}}) {
            if (!text.isEmpty()) {
                FieldControl<QLineEdit>(field)->setText(text);
            }
        }
        ShowFields();
        // Needed even when neither text changed: setText then emits nothing, and no edit would
        // have asked.
        Ask();
        show();
        FieldControl<QLineEdit>(Field::Vout)->setFocus(Qt::OtherFocusReason);
        FieldControl<QLineEdit>(Field::Vout)->selectAll();
    }
    raise();
    activateWindow();
}

void TPairForm::FieldEdited(Field field, const QString& text) {
    // The controller decides what an edit costs. PairEffect::Query means a new search; after any
    // other effect the pairs stand and only the operating point is drawn again.
    if (controller_.setText(field, ToUtf8(text)) == ostrevo::design::PairEffect::Query) {
        Ask();
        return;
    }
    // A package chosen gives θJA its figure.
    if (field == Field::Package) {
        ShowFields();
    }
    ShowPoint();
}

// The entries follow the controller's list, so the selector's index is the controller's index. The
// open-file entry comes last: after five regulators at 0 to 4 it is number 5.
void TPairForm::FillRegulators() {
    auto* selector = FieldControl<QComboBox>(Field::Regulator);
    const QSignalBlocker quiet(selector);
    selector->clear();
    for (const ostrevo::design::RegulatorChoice& choice : controller_.regulatorChoices()) {
        selector->addItem(FromUtf8(choice.text));
    }
    selector->addItem(UiText(ostrevo::tkOpenListFileItem, controller_.language()));
    selector->setCurrentIndex(controller_.regulatorIndex());
    // The longest description would widen the whole window: the field keeps
    // a name's room, its list opens as wide as its entries.
    selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selector->setMinimumContentsLength(24);
    // The view's width is measured from its entries, so this has to follow the filling.
    selector->view()->setMinimumWidth(selector->view()->sizeHintForColumn(0) +
                                      selector->view()->frameWidth() * 2);
}

// The index goes to the controller as it is, and the controller tells whether the entry was a
// regulator, the open-file command or nothing to act on.
void TPairForm::CmbRegulatorActivated(int index) {
    switch (controller_.chooseRegulator(index)) {
    case ostrevo::design::RegulatorPick::OpenListFile:
        OpenListFile();
        break;
    case ostrevo::design::RegulatorPick::Chosen:
        ShowFields();
        Ask();
        break;
    case ostrevo::design::RegulatorPick::Ignored:
        break;
    }
}

void TPairForm::OpenListFile() {
    // Back to the regulator chosen before while the dialog is open: a
    // cancelled or refused file changes nothing.
    FieldControl<QComboBox>(Field::Regulator)->setCurrentIndex(controller_.regulatorIndex());
    const ostrevo::TLanguage language = controller_.language();
    // Qt's own dialog, the same on every desktop and one a test can drive.
    QFileDialog dialog(this, UiText(ostrevo::tkOpenListFileItem, language).remove(QChar(0x2026)));
    dialog.setObjectName(QStringLiteral("DlgListFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(UiText(ostrevo::tkListFileFilter, language));
    // Leaves before the controller hears of anything, so no new search starts.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QFile file(dialog.selectedFiles().constFirst());
    const std::string name = ToUtf8(QFileInfo(file).fileName());
    // A file that cannot be opened is reported to the controller too, so its message appears
    // through the same sentences as the others.
    if (!file.open(QIODevice::ReadOnly)) {
        controller_.listFileUnreadable(name, ToUtf8(file.errorString()));
    } else {
        const QByteArray bytes = file.readAll();
        // The view borrows the bytes for the length of the call. The selector is refilled only
        // when the controller accepts the list; otherwise its entries still match.
        if (controller_.openListFile(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                     name)) {
            FillRegulators();
        }
    }
    // Reached after success and failure alike, since either can change the sentences shown.
    ShowFields();
    Ask();
}

void TPairForm::CmbPartsActivated(int index) {
    const auto choices = controller_.partsChoices();
    // Qt reports -1 when a selector has no current entry. The index otherwise matches
    // partsChoices(), the list the constructor filled the selector from. setParts answering false
    // starts no search.
    if (index >= 0 && std::size_t(index) < choices.size() &&
        controller_.setParts(choices[std::size_t(index)])) {
        Ask();
    }
}

// Both file buttons come here; use picks the caption and tells the controller what the file is
// for.
void TPairForm::OpenPartsBin(ostrevo::design::PartsBinUse use) {
    const ostrevo::TLanguage language = controller_.language();
    const QPushButton* button =
        use == ostrevo::design::PartsBinUse::Stock ? ui->BtnStockFile : ui->BtnPreferFile;
    // The ellipsis, U+2026, belongs on a button that opens a dialog but not in the dialog's title.
    QFileDialog dialog(this, button->text().remove(QChar(0x2026)));
    dialog.setObjectName(QStringLiteral("DlgPartsBin"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {UiText(ostrevo::tkPartsBinFilter, language), UiText(ostrevo::tkAllFilesFilter, language)});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QFile file(dialog.selectedFiles().constFirst());
    const std::string name = ToUtf8(QFileInfo(file).fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        controller_.partsBinUnreadable(use, name, ToUtf8(file.errorString()));
    } else {
        const QByteArray bytes = file.readAll();
        // The result is not checked here: ShowFields reads the outcome back from the controller,
        // be it a file in use or a message.
        controller_.openPartsBin(
            use, std::string_view(bytes.constData(), std::size_t(bytes.size())), name);
    }
    ShowFields();
    Ask();
}

void TPairForm::BtnClearPartsBinClick() {
    // ShowFields must come after this, because the Clear button's state is taken from the
    // controller.
    controller_.dropPartsBin();
    ShowFields();
    Ask();
    // The button goes grey under the focus: the next control takes it.
    ui->BtnStockFile->setFocus(Qt::OtherFocusReason);
}

// Called for changed fields and again for each answer shown, so the text and notes follow the
// controller in both cases.
void TPairForm::ShowPartsBin() {
    using ostrevo::design::PartsBinUse;
    ui->BtnStockFile->setEnabled(controller_.partsBinOffered(PartsBinUse::Stock));
    ui->BtnPreferFile->setEnabled(controller_.partsBinOffered(PartsBinUse::Prefer));
    ui->BtnClearPartsBin->setEnabled(controller_.partsBinUse() != PartsBinUse::None);
    ui->LblPartsBin->setText(FromUtf8(controller_.partsBinText()));
    QStringList notes;
    for (const std::string& note : controller_.partsBinNotes()) {
        notes.append(FromUtf8(note));
    }
    // One note to a line. Without notes the string is empty, and Qt then shows no tip.
    ui->LblPartsBin->setToolTip(notes.join(QLatin1Char('\n')));
    const bool bound = controller_.fieldShown(Field::MaxError);
    for (QWidget* control :
         {static_cast<QWidget*>(ui->LblMaxError), static_cast<QWidget*>(ui->EditMaxError)}) {
        control->setVisible(bound);
    }
    ui->EditMaxError->setPlaceholderText(FromUtf8(controller_.placeholder(Field::MaxError)));
    ui->MsgMaxError->setText(FromUtf8(controller_.sentence(Field::MaxError)));
    // Tests the text set just above: an empty sentence must not take up room, nor a sentence stand
    // without its field.
    ui->MsgMaxError->setVisible(bound && !ui->MsgMaxError->text().isEmpty());
}

// Brings the fields in line with the controller: the packages, what is visible and enabled, the
// placeholders and the sentences. Text typed into the line edits is left alone. It starts no
// search, so callers whose change affects the pairs call Ask afterwards.
void TPairForm::ShowFields() {
    // The packages the model has, the one chosen kept where it has it.
    auto* packages = FieldControl<QComboBox>(Field::Package);
    {
        // The list is emptied and rebuilt, and the passing selections on the way are nobody's
        // choice.
        const QSignalBlocker quiet(packages);
        packages->clear();
        for (const std::string& choice : controller_.packageChoices()) {
            packages->addItem(FromUtf8(choice));
        }
        packages->setCurrentText(FromUtf8(controller_.text(Field::Package)));
    }
    for (const Field field : PairWindowAll) {
        const bool shown = controller_.fieldShown(field);
        const ostrevo::ui::PairFieldRow& row = fields_[Index(field)];
        row.control->setVisible(shown);
        row.control->setEnabled(controller_.fieldEnabled(field));
        row.label->setVisible(shown);
        // The regulator's sentence has a line of its own, there only when a
        // list file was refused.
        row.message->setVisible(field == Field::Regulator ? !controller_.sentence(field).empty()
                                                          : shown);
        // The model's figures greyed inside the fields it fills; what the
        // user types overrides them.
        if (auto* edit = qobject_cast<QLineEdit*>(row.control)) {
            edit->setPlaceholderText(FromUtf8(controller_.placeholder(field)));
        }
    }
    for (const StatisticsField field : StatisticsPanelFields) {
        qobject_cast<QLineEdit*>(statisticsFields_[std::size_t(field)].control)
            ->setPlaceholderText(FromUtf8(controller_.statisticsPlaceholder(field)));
    }
    ShowPartsBin();
    ShowSentences();
}

void TPairForm::ShowSentences() {
    for (const Field field : PairWindowAll) {
        fields_[Index(field)].message->setText(FromUtf8(controller_.sentence(field)));
    }
}

void TPairForm::Ask() {
    // Asked before the pool is cleared, and the queue is dropped even when no new question comes
    // of it, as a waiting one belongs to earlier fields.
    std::optional<ostrevo::design::PairQuestion> question = controller_.ask();
    // A question not yet begun is dropped: only the latest fields count.
    worker_.clear();
    // Nothing to compute, so the controller's present state is shown at once.
    if (!question) {
        ShowAnswer();
        return;
    }
    AnswerOnWorker(worker_, *this, std::move(*question), &ostrevo::design::AnswerPairQuestion,
                   [this](ostrevo::design::PairAnswer answer) {
                       // clear() cannot stop a search already running, so an answer may arrive
                       // after the fields have moved on. The controller decides whether to accept
                       // it, and a refused answer leaves the window as it is.
                       if (controller_.take(std::move(answer))) {
                           ShowAnswer();
                       }
                   });
}

// The table is renewed before the point drawn from it. Answered comes last, when the pairs and the
// point are on show; the statistics may still be computing.
void TPairForm::ShowAnswer() {
    pairs_->renew();
    ShowPartsBin();
    ShowSentences();
    ShowPoint();
    emit Answered();
}

// Runs when a row is chosen, when an edit leaves the pairs as they are, and after each answer.
// Only the operating point's sentences are rewritten, not those of the search.
void TPairForm::ShowPoint() {
    for (const Field field : ostrevo::design::OperatingPointFields) {
        fields_[Index(field)].message->setText(FromUtf8(controller_.sentence(field)));
    }
    QPixmap picture = ostrevo::ui::PairCircuitPicture(
        controller_.circuit(), controller_.pictureLegs(), devicePixelRatioF());
    // With no picture to show, the previous one stays.
    if (!picture.isNull()) {
        ui->ImgCircuit->setPixmap(picture);
    }
    ostrevo::ui::ShowVerdicts(*verdicts_, *ui->LblVerdictNotes, controller_.verdicts());
    // The notes take the page's room only when there are some.
    ui->LblVerdictNotes->setVisible(!ui->LblVerdictNotes->text().isEmpty());
    // The pair checked is the pair whose boards are drawn.
    AskStatistics();
}

// Edits here lead to the statistics alone and never to a new search for pairs.
void TPairForm::StatisticsEdited(StatisticsField field, const QString& text) {
    controller_.setStatisticsText(field, ToUtf8(text));
    AskStatistics();
}

void TPairForm::AskStatistics() {
    std::optional<ostrevo::design::StatisticsQuestion> question = controller_.askStatistics();
    // Without a new question the pool is left alone, unlike in Ask, so a computation under way can
    // still deliver its answer.
    if (question) {
        // Only the latest fields count, as with the search.
        statisticsWorker_.clear();
        AnswerOnWorker(statisticsWorker_, *this, std::move(*question),
                       &ostrevo::design::AnswerStatisticsQuestion,
                       [this](ostrevo::design::StatisticsAnswer answer) {
                           // As with the pairs, the controller may turn down an answer that comes
                           // too late.
                           if (controller_.takeStatistics(std::move(answer))) {
                               ShowStatistics();
                           }
                       });
    }
    // Shown at once, whether or not a question went out, so the status and the greyed figures do
    // not wait for the worker. An accepted answer shows them again.
    ShowStatistics();
}

void TPairForm::ShowStatistics() {
    for (const StatisticsField field : StatisticsPanelFields) {
        statisticsFields_[std::size_t(field)].message->setText(
            FromUtf8(controller_.statisticsSentence(field)));
    }
    ui->LblStatStatus->setText(FromUtf8(controller_.statisticsStatus()));
    // While the next figures are being computed the earlier ones stay on view but greyed, so the
    // page does not go blank at each keystroke.
    const bool stale = controller_.statisticsState() == ostrevo::design::StatisticsState::Computing;
    const std::optional<ostrevo::design::StatisticsPlot>& plot = controller_.statisticsPlot();
    QStringList figures;
    std::vector<ostrevo::design::PlotShare> shares;
    // Without a plot the figures and shares stay empty, which clears what was shown before.
    if (plot) {
        for (const std::string& figure : plot->figures) {
            figures.append(FromUtf8(figure));
        }
        // Copied, because the plot belongs to the controller and the copy is moved into the view
        // at the end.
        shares = plot->shares;
    }
    ui->LblStatFigures->setText(figures.join(QLatin1Char('\n')));
    ui->LblStatFigures->setEnabled(!stale);
    // Every figure of the command line's table on hovering the three.
    QStringList rows;
    for (const auto& [label, value] : controller_.statisticsRows()) {
        rows.append(FromUtf8(label) + QStringLiteral(": ") + FromUtf8(value));
    }
    ui->LblStatFigures->setToolTip(rows.join(QLatin1Char('\n')));
    ui->PlotStatistics->setPlot(plot, stale);
    ui->PlotShares->setShares(std::move(shares), stale);
}

QString TPairForm::TableCsv() const {
    return FromUtf8(controller_.copyCsvText());
}

QString TPairForm::TableText() const {
    return FromUtf8(controller_.copyRowsText());
}

#include "ui/Pair.h"

#include "ui/field_key_filter.h"
#include "ui/form_style.h"
#include "ui/pair_picture.h"
#include "ui/pair_table_view.h"
#include "ui/qt_text.h"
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

using ostrevo::design::Field;
using ostrevo::design::PairWindowAll;
using ostrevo::ui::FromUtf8;
using ostrevo::ui::UiText;

namespace {

std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

template <typename Control> Control* TPairForm::FieldControl(Field field) const {
    return qobject_cast<Control*>(fields_[Index(field)].control);
}

TPairForm::TPairForm(ostrevo::TLanguage language, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TPairForm>())
    , controller_(language, ',') {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ostrevo::ui::ApplyFormStyle(*this);
    worker_.setMaxThreadCount(1);
    fields_ = ostrevo::ui::BuildPairFields(*ui->FieldsGrid, *ui->PointGrid);
    // Tab walks the fields, then the verdicts, the pairs and the buttons.
    QWidget* previous = fields_[Index(PairWindowAll.back())].control;
    for (QWidget* next : std::initializer_list<QWidget*>{ui->TblVerdicts, ui->TblPairs, ui->BtnCopy,
                                                         ui->BtnCopyCsv}) {
        setTabOrder(previous, next);
        previous = next;
    }
    pairs_ = new ostrevo::ui::PairTableView(*ui->TblPairs, controller_, this);
    connect(pairs_, &ostrevo::ui::PairTableView::RowsChosen, this, &TPairForm::ShowPoint);
    ConnectFields();
    verdicts_ = new QStandardItemModel(this);
    ostrevo::ui::PrepareVerdictView(*ui->TblVerdicts, *verdicts_);

    auto* seriesSelector = FieldControl<QComboBox>(Field::Series);
    {
        const QSignalBlocker quiet(seriesSelector);
        for (const ostrevo::ESeries series : controller_.seriesChoices()) {
            seriesSelector->addItem(FromUtf8(ostrevo::SeriesName(series)));
        }
    }
    FillRegulators();
    ShowTexts();
    for (const Field field : PairWindowAll) {
        if (auto* edit = FieldControl<QLineEdit>(field)) {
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
    worker_.clear();
    worker_.waitForDone();
    // The controls outlive the controller they read, as QDialog hides them.
    ui->TblPairs->setModel(nullptr);
    delete pairs_;
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
}

void TPairForm::ConnectFields() {
    for (const Field field : PairWindowAll) {
        if (auto* edit = FieldControl<QLineEdit>(field)) {
            new ostrevo::ui::FieldKeyFilter(*edit, field,
                                            [this] { return controller_.separator(); });
            connect(edit, &QLineEdit::textChanged, this,
                    [this, field](const QString& text) { FieldEdited(field, text); });
            // Enter takes the user from the fields to the answer.
            connect(edit, &QLineEdit::returnPressed, pairs_, &ostrevo::ui::PairTableView::focus);
        }
    }
    connect(FieldControl<QComboBox>(Field::Regulator), &QComboBox::activated, this,
            &TPairForm::CmbRegulatorActivated);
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
    ui->GrpPoint->setTitle(UiText(ostrevo::tkOperatingPointPanel, language));
    ui->BtnCopy->setText(UiText(ostrevo::tkCopyRowsItem, language));
    ui->BtnCopyCsv->setText(UiText(ostrevo::tkCopyCsvItem, language));
    ui->ImgCircuit->setAccessibleName(UiText(ostrevo::tkCircuitName, language));
    ui->TblPairs->setAccessibleName(UiText(ostrevo::tkPairTableName, language));
    ui->TblVerdicts->setAccessibleName(UiText(ostrevo::tkVerdictTableName, language));
}

void TPairForm::Open(const QString& vout, const QString& r1, QChar separator) {
    if (!isVisible()) {
        controller_.setSeparator(char(separator.toLatin1()));
        pairs_->renew();
        // What the main window holds replaces what was typed here before.
        for (const auto& [field, text] : {std::pair{Field::Vout, vout}, std::pair{Field::R1, r1}}) {
            if (!text.isEmpty()) {
                FieldControl<QLineEdit>(field)->setText(text);
            }
        }
        ShowFields();
        Ask();
        show();
        FieldControl<QLineEdit>(Field::Vout)->setFocus(Qt::OtherFocusReason);
        FieldControl<QLineEdit>(Field::Vout)->selectAll();
    }
    raise();
    activateWindow();
}

void TPairForm::FieldEdited(Field field, const QString& text) {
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
    selector->view()->setMinimumWidth(selector->view()->sizeHintForColumn(0) +
                                      selector->view()->frameWidth() * 2);
}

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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QFile file(dialog.selectedFiles().constFirst());
    const std::string name = ToUtf8(QFileInfo(file).fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        controller_.listFileUnreadable(name, ToUtf8(file.errorString()));
    } else {
        const QByteArray bytes = file.readAll();
        if (controller_.openListFile(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                                     name)) {
            FillRegulators();
        }
    }
    ShowFields();
    Ask();
}

void TPairForm::ShowFields() {
    // The packages the model has, the one chosen kept where it has it.
    auto* packages = FieldControl<QComboBox>(Field::Package);
    {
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
    ShowSentences();
}

void TPairForm::ShowSentences() {
    for (const Field field : PairWindowAll) {
        fields_[Index(field)].message->setText(FromUtf8(controller_.sentence(field)));
    }
}

void TPairForm::Ask() {
    std::optional<ostrevo::design::PairQuestion> question = controller_.ask();
    // A question not yet begun is dropped: only the latest fields count.
    worker_.clear();
    if (!question) {
        ShowAnswer();
        return;
    }
    worker_.start([this, question = std::move(*question)] {
        if (question.stale()) {
            return;
        }
        auto answer = std::make_shared<ostrevo::design::PairAnswer>(
            ostrevo::design::AnswerPairQuestion(question));
        // Queued to the window's thread; the destructor waits for this task,
        // so the window is alive when the call is posted.
        QMetaObject::invokeMethod(
            this,
            [this, answer] {
                if (controller_.take(std::move(*answer))) {
                    ShowAnswer();
                }
            },
            Qt::QueuedConnection);
    });
}

void TPairForm::ShowAnswer() {
    pairs_->renew();
    ShowSentences();
    ShowPoint();
    emit Answered();
}

void TPairForm::ShowPoint() {
    for (const Field field : ostrevo::design::OperatingPointFields) {
        fields_[Index(field)].message->setText(FromUtf8(controller_.sentence(field)));
    }
    QPixmap picture = ostrevo::ui::PairCircuitPicture(
        controller_.circuit(), controller_.pictureValues(), devicePixelRatioF());
    if (!picture.isNull()) {
        ui->ImgCircuit->setPixmap(picture);
    }
    ostrevo::ui::ShowVerdicts(*verdicts_, *ui->LblVerdictNotes, controller_.verdicts());
}

QString TPairForm::TableCsv() const {
    return FromUtf8(controller_.copyCsvText());
}

QString TPairForm::TableText() const {
    return FromUtf8(controller_.copyRowsText());
}

#include "ui/Pair.h"

#include "design/pair_design.h"
#include "design/regulator_list_file.h"
#include "forms/field_keys.h"
#include "forms/point_form.h"
#include "present/pair_csv.h"
#include "present/quantity_format.h"
#include "present/sentences.h"
#include "present/verdict_table.h"
#include "ui/form_style.h"
#include "ui/pair_table_model.h"
#include "ui/qt_text.h"
#include "ui/resources.h"
#include "ui_Pair.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>

#include <algorithm>
#include <vector>

using ostrevo::design::Field;
using ostrevo::design::PairWindowFields;
using ostrevo::design::PointFormFields;
using ostrevo::ui::FromUtf8;
using ostrevo::ui::UiText;

namespace {

std::size_t Index(Field field) {
    return static_cast<std::size_t>(field);
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The controls are named after their field: "Edit" or "Cmb", "Lbl" and
// "Msg" before it.
const char* FieldObjectName(Field field) {
    switch (field) {
    case Field::Regulator:
        return "Regulator";
    case Field::Vout:
        return "Vout";
    case Field::Series:
        return "Series";
    case Field::R1:
        return "R1";
    case Field::R1Range:
        return "R1Range";
    case Field::Vref:
        return "Vref";
    case Field::VrefRange:
        return "VrefRange";
    case Field::Iadj:
        return "Iadj";
    case Field::IadjRange:
        return "IadjRange";
    case Field::Tolerance:
        return "Tolerance";
    case Field::MinCurrent:
        return "MinCurrent";
    case Field::DividerRatio:
        return "DividerRatio";
    case Field::Count:
        return "Count";
    case Field::Vin:
        return "Vin";
    case Field::Load:
        return "Load";
    case Field::Ambient:
        return "Ambient";
    case Field::Package:
        return "Package";
    case Field::ThetaJA:
        return "ThetaJA";
    case Field::ThetaJC:
        return "ThetaJC";
    case Field::Heatsink:
        return "Heatsink";
    case Field::RippleHz:
        return "RippleHz";
    case Field::ResistorRating:
        return "ResistorRating";
    case Field::R2:
        return "R2";
    case Field::Value:
        break;
    }
    return nullptr;
}

// Every field of the window: the pair's, then the operating point's.
constexpr std::array<Field, PairWindowFields.size() + PointFormFields.size()> WindowFields = [] {
    std::array<Field, PairWindowFields.size() + PointFormFields.size()> fields{};
    std::size_t i = 0;
    for (const Field field : PairWindowFields) {
        fields[i++] = field;
    }
    for (const Field field : PointFormFields) {
        fields[i++] = field;
    }
    return fields;
}();

bool IsPointField(Field field) {
    return std::find(PointFormFields.begin(), PointFormFields.end(), field) !=
           PointFormFields.end();
}

// The same keys as the main form's fields take: whatever does not type a
// character (Tab, arrows, shortcuts) is not the filter's.
bool TypesCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !key.text().isEmpty();
    }
}

// The circuit of the regulator's topology, for a screen of the given scale.
QPixmap Circuit(ostrevo::design::PairCircuit circuit, qreal devicePixelRatio) {
    switch (circuit) {
    case ostrevo::design::PairCircuit::AcrossR2:
        return ostrevo::ui::CircuitPicture(ostrevo::ui::CircuitKind::Feedback, devicePixelRatio);
    case ostrevo::design::PairCircuit::Negative:
        return ostrevo::ui::CircuitPicture(ostrevo::ui::CircuitKind::Negative, devicePixelRatio);
    case ostrevo::design::PairCircuit::AcrossR1:
        break;
    }
    return ostrevo::ui::CircuitPicture(devicePixelRatio);
}

} // namespace

TPairForm::TPairForm(ostrevo::TLanguage language, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TPairForm>())
    , language_(language)
    , generation_(std::make_shared<std::atomic<std::uint64_t>>(0)) {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ostrevo::ui::ApplyFormStyle(*this);
    worker_.setMaxThreadCount(1);
    FindFields();

    model_ = new ostrevo::ui::PairTableModel(language_, separator_, this);
    ui->TblPairs->setModel(model_);
    // The engine's rank until the user picks a column: no column is sorted yet.
    ui->TblPairs->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->TblPairs->setSortingEnabled(true);
    ui->TblPairs->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->TblPairs->verticalHeader()->setVisible(false);
    ui->TblPairs->setAccessibleName(UiText(ostrevo::tkPairTableName, language_));
    ui->TblPairs->installEventFilter(this);

    verdicts_ = new QStandardItemModel(this);
    ui->TblVerdicts->setModel(verdicts_);
    ui->TblVerdicts->verticalHeader()->setVisible(false);
    ui->TblVerdicts->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->TblVerdicts->horizontalHeader()->setStretchLastSection(true);
    ui->TblVerdicts->setAccessibleName(UiText(ostrevo::tkVerdictTableName, language_));
    // Room for the seven checks without scrolling, a line of text each.
    const int line = ui->TblVerdicts->fontMetrics().height() + 4;
    ui->TblVerdicts->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->TblVerdicts->verticalHeader()->setDefaultSectionSize(line);
    ui->TblVerdicts->setFixedHeight(line * 8 + 2 * ui->TblVerdicts->frameWidth());
    ui->TblVerdicts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    for (const ostrevo::ESeries series : ostrevo::design::PairFormSeries) {
        ui->CmbSeries->addItem(FromUtf8(ostrevo::SeriesName(series)));
    }
    FillRegulators({});
    ShowTexts();

    const ostrevo::design::PairFormTexts start = ostrevo::design::PairFormStart({}, {});
    ui->CmbSeries->setCurrentText(FromUtf8(start[Index(Field::Series)]));
    ui->EditCount->setText(FromUtf8(start[Index(Field::Count)]));

    for (const Field field : WindowFields) {
        auto* edit = qobject_cast<QLineEdit*>(FieldControl(field));
        if (!edit) {
            continue;
        }
        edit->installEventFilter(this);
        // The point's fields ask no new search: the verdicts of the pair
        // chosen follow them.
        if (IsPointField(field)) {
            connect(edit, &QLineEdit::textChanged, this, [this] {
                ShowCircuit();
                ShowVerdicts();
            });
        } else {
            connect(edit, &QLineEdit::textChanged, this, &TPairForm::FieldChanged);
        }
        // Enter takes the user from the fields to the answer.
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            ui->TblPairs->setFocus(Qt::OtherFocusReason);
            if (!ui->TblPairs->currentIndex().isValid() && model_->rowCount() > 0) {
                ui->TblPairs->selectRow(0);
            }
        });
    }
    connect(ui->CmbSeries, &QComboBox::currentTextChanged, this, &TPairForm::FieldChanged);
    connect(ui->CmbRegulator, &QComboBox::activated, this, &TPairForm::CmbRegulatorActivated);
    connect(ui->CmbPackage, &QComboBox::activated, this, &TPairForm::CmbPackageActivated);
    connect(ui->TblPairs->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        ShowCircuit();
        ShowVerdicts();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ShowCircuit();
        ShowVerdicts();
    });
    connect(ui->BtnCopy, &QPushButton::clicked, this, &TPairForm::CopyRows);
    connect(ui->BtnCopyCsv, &QPushButton::clicked, this, &TPairForm::CopyCsv);

    // The same two commands on the table's context menu.
    auto* copyRows = new QAction(ui->BtnCopy->text(), ui->TblPairs);
    auto* copyCsv = new QAction(ui->BtnCopyCsv->text(), ui->TblPairs);
    connect(copyRows, &QAction::triggered, this, &TPairForm::CopyRows);
    connect(copyCsv, &QAction::triggered, this, &TPairForm::CopyCsv);
    ui->TblPairs->addActions({copyRows, copyCsv});
    ui->TblPairs->setContextMenuPolicy(Qt::ActionsContextMenu);

    ShowRegulator();
    resize(1260, 820);
    FieldChanged();
}

TPairForm::~TPairForm() {
    // No search may answer a window that is gone.
    generation_->fetch_add(1);
    worker_.clear();
    worker_.waitForDone();
}

void TPairForm::FindFields() {
    for (const Field field : WindowFields) {
        const QString name = QLatin1String(FieldObjectName(field));
        QWidget* control = findChild<QLineEdit*>(QStringLiteral("Edit") + name);
        if (!control) {
            control = findChild<QComboBox*>(QStringLiteral("Cmb") + name);
        }
        controls_[Index(field)] = control;
        labels_[Index(field)] = findChild<QLabel*>(QStringLiteral("Lbl") + name);
        messages_[Index(field)] = findChild<QLabel*>(QStringLiteral("Msg") + name);
        Q_ASSERT(control && labels_[Index(field)] && messages_[Index(field)]);
    }
}

void TPairForm::ShowTexts() {
    setWindowTitle(UiText(ostrevo::tkPairWindowTitle, language_));
    for (const Field field : WindowFields) {
        QLabel* label = labels_[Index(field)];
        label->setText(UiText(ostrevo::design::PairFieldLabel(field), language_));
        // Room for the ink too: an italic or a "W" reaches past the
        // advance that the layout would give it.
        const QFontMetrics metrics(label->font());
        label->setMinimumWidth(std::max(metrics.horizontalAdvance(label->text()),
                                        metrics.boundingRect(label->text()).right() + 1));
        FieldControl(field)->setAccessibleName(label->text());
    }
    ui->GrpPoint->setTitle(UiText(ostrevo::tkOperatingPointPanel, language_));
    ui->BtnCopy->setText(UiText(ostrevo::tkCopyRowsItem, language_));
    ui->BtnCopyCsv->setText(UiText(ostrevo::tkCopyCsvItem, language_));
    ui->ImgCircuit->setAccessibleName(UiText(ostrevo::tkCircuitName, language_));
}

QWidget* TPairForm::FieldControl(Field field) const {
    return controls_[Index(field)];
}

QLabel* TPairForm::FieldMessage(Field field) const {
    return messages_[Index(field)];
}

void TPairForm::Open(const QString& vout, const QString& r1, QChar separator) {
    if (!isVisible()) {
        separator_ = char(separator.toLatin1());
        model_->setSeparator(separator_);
        // What the main window holds replaces what was typed here before.
        if (!vout.isEmpty()) {
            ui->EditVout->setText(vout);
        }
        if (!r1.isEmpty()) {
            ui->EditR1->setText(r1);
        }
        ShowRegulator();
        FieldChanged();
        show();
        ui->EditVout->setFocus(Qt::OtherFocusReason);
        ui->EditVout->selectAll();
    }
    raise();
    activateWindow();
}

void TPairForm::FillRegulators(const std::string& chosen) {
    choices_ = ostrevo::design::PairRegulatorChoices(fromFile_, language_);
    const QSignalBlocker quiet(ui->CmbRegulator);
    ui->CmbRegulator->clear();
    regulatorIndex_ = 0;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        ui->CmbRegulator->addItem(FromUtf8(choices_[i].text));
        if (ostrevo::design::SameRegulatorName(choices_[i].name, chosen)) {
            regulatorIndex_ = int(i);
        }
    }
    ui->CmbRegulator->addItem(UiText(ostrevo::tkOpenListFileItem, language_));
    ui->CmbRegulator->setCurrentIndex(regulatorIndex_);
    // The longest description would widen the whole window: the field keeps
    // a name's room, its list opens as wide as its entries.
    ui->CmbRegulator->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->CmbRegulator->setMinimumContentsLength(24);
    ui->CmbRegulator->view()->setMinimumWidth(ui->CmbRegulator->view()->sizeHintForColumn(0) +
                                              ui->CmbRegulator->view()->frameWidth() * 2);
}

void TPairForm::CmbRegulatorActivated(int index) {
    if (index == int(choices_.size())) {
        OpenListFile();
        return;
    }
    if (index < 0 || index > int(choices_.size())) {
        return;
    }
    regulatorIndex_ = index;
    ShowRegulatorMessage({});
    ShowRegulator();
    FieldChanged();
}

void TPairForm::OpenListFile() {
    // Back to the regulator chosen before while the dialog is open: a
    // cancelled or refused file changes nothing.
    ui->CmbRegulator->setCurrentIndex(regulatorIndex_);
    // Qt's own dialog, the same on every desktop and one a test can drive.
    QFileDialog dialog(this, UiText(ostrevo::tkOpenListFileItem, language_).remove(QChar(0x2026)));
    dialog.setObjectName(QStringLiteral("DlgListFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(UiText(ostrevo::tkListFileFilter, language_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    const std::string name = ToUtf8(QFileInfo(path).fileName());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowRegulatorMessage(FromUtf8(
            ostrevo::ExpandText(ostrevo::Text(ostrevo::tkCannotReadFile, language_),
                                {{"file", name}, {"reason", ToUtf8(file.errorString())}})));
        return;
    }
    const QByteArray bytes = file.readAll();
    auto read = ostrevo::design::ReadRegulatorList(
        std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (const auto* error = std::get_if<ostrevo::design::ListFileError>(&read)) {
        ShowRegulatorMessage(FromUtf8(ostrevo::design::ListFileErrorText(*error, name, language_)));
        return;
    }
    fromFile_ = std::get<std::vector<ostrevo::design::RegulatorModel>>(std::move(read));
    ShowRegulatorMessage({});
    // The file's first regulator is what the user opened it for.
    FillRegulators(fromFile_.empty() ? std::string() : fromFile_.front().name);
    ShowRegulator();
    FieldChanged();
}

void TPairForm::ShowRegulatorMessage(const QString& text) {
    FieldMessage(Field::Regulator)->setText(text);
    FieldMessage(Field::Regulator)->setVisible(!text.isEmpty());
}

void TPairForm::CmbPackageActivated() {
    ShowRegulator();
    ShowVerdicts();
}

void TPairForm::ShowRegulator() {
    regulator_ = ostrevo::design::PairFormRegulator(FieldTexts(), fromFile_);
    // The packages the model has, keeping the one chosen where it has it.
    const QString package = ui->CmbPackage->currentText();
    {
        const QSignalBlocker quiet(ui->CmbPackage);
        ui->CmbPackage->clear();
        for (const std::string& choice : ostrevo::design::PointPackageChoices(regulator_)) {
            ui->CmbPackage->addItem(FromUtf8(choice));
        }
        ui->CmbPackage->setCurrentIndex(std::max(0, ui->CmbPackage->findText(package)));
    }
    const std::string chosenPackage = ToUtf8(ui->CmbPackage->currentText());
    for (const Field field : WindowFields) {
        const bool shown = ostrevo::design::PairFieldShown(field, regulator_);
        FieldControl(field)->setVisible(shown);
        labels_[Index(field)]->setVisible(shown);
        // The regulator's sentence has a line of its own, there only when a
        // list file was refused.
        if (field != Field::Regulator) {
            FieldMessage(field)->setVisible(shown);
        }
        auto* edit = qobject_cast<QLineEdit*>(FieldControl(field));
        if (!edit) {
            continue;
        }
        // The model's figures greyed inside the fields it fills; what
        // the user types overrides them.
        edit->setPlaceholderText(
            FromUtf8(IsPointField(field)
                         ? ostrevo::design::PointFieldPlaceholder(field, separator_, regulator_,
                                                                  chosenPackage)
                         : ostrevo::design::PairFieldPlaceholder(field, separator_, regulator_)));
    }
}

ostrevo::design::PairFormTexts TPairForm::FieldTexts() const {
    ostrevo::design::PairFormTexts texts;
    for (const Field field : WindowFields) {
        const QWidget* control = FieldControl(field);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            texts[Index(field)] = ToUtf8(edit->text().trimmed());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            texts[Index(field)] = ToUtf8(combo->currentText());
        }
    }
    const std::size_t chosen = std::size_t(std::max(0, regulatorIndex_));
    texts[Index(Field::Regulator)] = chosen < choices_.size() ? choices_[chosen].name : "";
    return texts;
}

void TPairForm::ShowSentences(const ostrevo::design::PairFormReading& reading) {
    for (const Field field : PairWindowFields) {
        if (field != Field::Regulator) {
            FieldMessage(field)->clear();
        }
    }
    const QString warning = UiText(ostrevo::tkWarningLabel, language_) + QStringLiteral(": ");
    for (const auto& sentence : reading.warnings) {
        FieldMessage(sentence.field)->setText(warning + FromUtf8(sentence.text));
    }
    for (const auto& sentence : reading.refusals) {
        FieldMessage(sentence.field)->setText(FromUtf8(sentence.text));
    }
}

void TPairForm::FieldChanged() {
    const std::uint64_t generation = generation_->fetch_add(1) + 1;
    const ostrevo::design::PairFormReading reading =
        ostrevo::design::ReadPairForm(FieldTexts(), fromFile_, language_, separator_);
    ShowSentences(reading);
    if (!reading.query) {
        worker_.clear();
        ShowOutcome(ostrevo::design::PairDesign{});
        return;
    }
    const ostrevo::design::PairDesignQuery query = *reading.query;
    if (lastQueryTime_ < guiThreadBudget_) {
        QElapsedTimer timer;
        timer.start();
        Outcome outcome = ostrevo::design::DesignPairs(query);
        lastQueryTime_ = std::chrono::nanoseconds(timer.nsecsElapsed());
        ShowOutcome(std::move(outcome));
        return;
    }
    // Too slow to keep typing smooth: the worker answers, and only the answer
    // to the latest fields is shown. A query not yet begun is dropped.
    worker_.clear();
    const auto latest = generation_;
    worker_.start([this, latest, generation, query] {
        if (latest->load() != generation) {
            return;
        }
        QElapsedTimer timer;
        timer.start();
        auto outcome = std::make_shared<Outcome>(ostrevo::design::DesignPairs(query));
        const auto took = std::chrono::nanoseconds(timer.nsecsElapsed());
        // Queued to the window's thread; the destructor waits for this task,
        // so the window is alive when the call is posted.
        QMetaObject::invokeMethod(
            this,
            [this, latest, generation, outcome, took] {
                lastQueryTime_ = took;
                if (latest->load() == generation) {
                    ShowOutcome(std::move(*outcome));
                }
            },
            Qt::QueuedConnection);
    });
}

void TPairForm::ShowOutcome(Outcome outcome) {
    if (auto* refusal = std::get_if<ostrevo::design::Refusal>(&outcome)) {
        const auto sentence = ostrevo::design::RefusalSentence(*refusal, language_, separator_);
        FieldMessage(sentence.field)->setText(FromUtf8(sentence.text));
        model_->setDesign({});
    } else {
        model_->setDesign(std::move(std::get<ostrevo::design::PairDesign>(outcome)));
    }
    emit Answered();
}

int TPairForm::ChosenRow() const {
    const QModelIndex current = ui->TblPairs->currentIndex();
    return current.isValid() ? current.row() : (model_->rowCount() > 0 ? 0 : -1);
}

void TPairForm::ShowCircuit() {
    QPixmap picture = Circuit(ostrevo::design::PairCircuitOf(regulator_), devicePixelRatioF());
    if (picture.isNull()) {
        return;
    }
    const int row = ChosenRow();
    const ostrevo::design::PointFormReading reading = ostrevo::design::ReadPointForm(
        FieldTexts(), fromFile_, row >= 0 ? &model_->rowAt(row) : nullptr, language_, separator_);
    if (reading.pair) {
        // The values of the pair checked beside the resistors' names, left
        // of the picture's R1 and R2 labels, where the drawing leaves room.
        const ostrevo::design::CheckedPair& pair = *reading.pair;
        using ostrevo::design::FormatEngineering;
        using ostrevo::design::Unit;
        QPainter painter(&picture);
        painter.setFont(ostrevo::ui::VerdanaFont(12, true));
        painter.setPen(QColor(0x00, 0x55, 0xAA));
        const auto room = [](const ostrevo::design::PictureRoom& r) {
            return QRect(r.x, r.y, r.width, r.height);
        };
        painter.drawText(room(ostrevo::design::CircuitR1Room), Qt::AlignRight | Qt::AlignVCenter,
                         FromUtf8(FormatEngineering(pair.r1, Unit::Ohm, language_, separator_)));
        painter.drawText(room(ostrevo::design::CircuitR2Room), Qt::AlignRight | Qt::AlignVCenter,
                         FromUtf8(FormatEngineering(pair.r2, Unit::Ohm, language_, separator_)));
    }
    ui->ImgCircuit->setPixmap(picture);
}

void TPairForm::ShowVerdicts() {
    for (const Field field : PointFormFields) {
        FieldMessage(field)->clear();
    }
    verdicts_->clear();
    ui->LblVerdictNotes->clear();
    const int row = ChosenRow();
    const ostrevo::design::PointFormReading reading = ostrevo::design::ReadPointForm(
        FieldTexts(), fromFile_, row >= 0 ? &model_->rowAt(row) : nullptr, language_, separator_);
    for (const auto& sentence : reading.refusals) {
        FieldMessage(sentence.field)->setText(FromUtf8(sentence.text));
    }
    if (!reading.query) {
        return;
    }
    const auto outcome = ostrevo::design::EvaluateOperatingPoint(*reading.query);
    const auto* point = std::get_if<ostrevo::design::OperatingPoint>(&outcome);
    if (!point) {
        return;
    }
    const ostrevo::design::VerdictTable table = ostrevo::design::OperatingPointTable(
        *reading.query, *point, language_, separator_, ostrevo::design::InputNames::Fields);
    QStringList headings;
    for (const std::string& heading : table.headings) {
        headings.append(FromUtf8(heading));
    }
    verdicts_->setHorizontalHeaderLabels(headings);
    for (const ostrevo::design::VerdictLine& line : table.lines) {
        QList<QStandardItem*> cells;
        for (const std::string* text :
             {&line.name, &line.typical, &line.worst, &line.limit, &line.verdictWord}) {
            cells.append(new QStandardItem(FromUtf8(*text)));
        }
        // What fails stands out; the word says it too, for those who do not
        // see the colour.
        if (line.verdict == ostrevo::design::Verdict::Fails) {
            cells.back()->setForeground(QColor(0xC0, 0x00, 0x00));
        } else if (line.verdict == ostrevo::design::Verdict::Warning) {
            cells.back()->setForeground(QColor(0xA0, 0x50, 0x00));
        }
        verdicts_->appendRow(cells);
    }
    QStringList notes;
    for (const std::string& note : table.notes) {
        notes.append(FromUtf8(note));
    }
    ui->LblVerdictNotes->setText(notes.join(QLatin1Char('\n')));
}

QString TPairForm::TableCsv() const {
    return FromUtf8(ostrevo::design::PairCsv(model_->design()));
}

QString TPairForm::TableText() const {
    std::vector<int> rows;
    for (const QModelIndex& index : ui->TblPairs->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    if (rows.empty()) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return FromUtf8(model_->tableText(rows));
}

void TPairForm::CopyRows() {
    QGuiApplication::clipboard()->setText(TableText());
}

void TPairForm::CopyCsv() {
    QGuiApplication::clipboard()->setText(TableCsv());
}

bool TPairForm::FilterKey(QObject* watched, QEvent* event) {
    Field field = Field::Value;
    for (const Field f : WindowFields) {
        if (FieldControl(f) == watched) {
            field = f;
        }
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (field == Field::Value || !TypesCharacter(*key)) {
        return false;
    }
    QString delivered;
    for (const QChar ch : key->text()) {
        const char16_t kept =
            ostrevo::design::FilterFieldKey(field, ch.unicode(), char16_t(separator_));
        if (kept != u'\0') {
            delivered.append(QChar(kept));
        }
    }
    if (delivered == key->text()) {
        return false;
    }
    if (!delivered.isEmpty()) {
        // The field inserts a key event's text; a fresh event carries the
        // replaced character. It passes this filter unchanged the second time.
        const int code =
            delivered.size() == 1 ? int(delivered.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent replaced(QEvent::KeyPress, code, key->modifiers(), delivered, key->isAutoRepeat(),
                           quint16(key->count()));
        QCoreApplication::sendEvent(watched, &replaced);
    }
    return true;
}

bool TPairForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    if (watched == ui->TblPairs && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyRows();
        return true;
    }
    if (qobject_cast<QLineEdit*>(watched) && FilterKey(watched, event)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

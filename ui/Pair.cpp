#include "ui/Pair.h"

#include "design/pair_csv.h"
#include "design/pair_design.h"
#include "design/quantity_format.h"
#include "ui/form_style.h"
#include "ui/pair_table_model.h"
#include "ui/qt_text.h"
#include "ui/resources.h"
#include "ui_Pair.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <vector>

using ostrevo::design::Field;
using ostrevo::design::PairFormFields;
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

    model_ = new ostrevo::ui::PairTableModel(language_, separator_, this);
    ui->TblPairs->setModel(model_);
    // The engine's rank until the user picks a column: no column is sorted yet.
    ui->TblPairs->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->TblPairs->setSortingEnabled(true);
    ui->TblPairs->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->TblPairs->verticalHeader()->setVisible(false);
    ui->TblPairs->setAccessibleName(UiText(ostrevo::tkPairTableName, language_));
    ui->TblPairs->installEventFilter(this);

    for (const ostrevo::ESeries series : ostrevo::design::PairFormSeries) {
        ui->CmbSeries->addItem(FromUtf8(ostrevo::SeriesName(series)));
    }
    ShowTexts();

    const ostrevo::design::PairFormTexts start = ostrevo::design::PairFormStart({}, {});
    ui->CmbSeries->setCurrentText(FromUtf8(start[Index(Field::Series)]));
    ui->EditCount->setText(FromUtf8(start[Index(Field::Count)]));

    for (const Field field : PairFormFields) {
        if (auto* edit = qobject_cast<QLineEdit*>(FieldControl(field))) {
            connect(edit, &QLineEdit::textChanged, this, &TPairForm::FieldChanged);
            // Enter takes the user from the fields to the answer.
            connect(edit, &QLineEdit::returnPressed, this, [this] {
                ui->TblPairs->setFocus(Qt::OtherFocusReason);
                if (!ui->TblPairs->currentIndex().isValid() && model_->rowCount() > 0) {
                    ui->TblPairs->selectRow(0);
                }
            });
        }
    }
    connect(ui->CmbSeries, &QComboBox::currentTextChanged, this, &TPairForm::FieldChanged);
    connect(ui->TblPairs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TPairForm::ShowCircuit);
    connect(model_, &QAbstractItemModel::modelReset, this, &TPairForm::ShowCircuit);
    connect(ui->BtnCopy, &QPushButton::clicked, this, &TPairForm::CopyRows);
    connect(ui->BtnCopyCsv, &QPushButton::clicked, this, &TPairForm::CopyCsv);

    // The same two commands on the table's context menu.
    auto* copyRows = new QAction(ui->BtnCopy->text(), ui->TblPairs);
    auto* copyCsv = new QAction(ui->BtnCopyCsv->text(), ui->TblPairs);
    connect(copyRows, &QAction::triggered, this, &TPairForm::CopyRows);
    connect(copyCsv, &QAction::triggered, this, &TPairForm::CopyCsv);
    ui->TblPairs->addActions({copyRows, copyCsv});
    ui->TblPairs->setContextMenuPolicy(Qt::ActionsContextMenu);

    resize(1000, 660);
    FieldChanged();
}

TPairForm::~TPairForm() {
    // No search may answer a window that is gone.
    generation_->fetch_add(1);
    worker_.clear();
    worker_.waitForDone();
}

void TPairForm::ShowTexts() {
    setWindowTitle(UiText(ostrevo::tkPairWindowTitle, language_));
    for (QLabel* label : findChildren<QLabel*>()) {
        for (const Field field : PairFormFields) {
            if (label->buddy() == FieldControl(field)) {
                label->setText(UiText(ostrevo::design::PairFieldLabel(field), language_));
                // Room for the ink too: an italic or a "W" reaches past the
                // advance that the layout would give it.
                const QFontMetrics metrics(label->font());
                label->setMinimumWidth(std::max(metrics.horizontalAdvance(label->text()),
                                                metrics.boundingRect(label->text()).right() + 1));
                FieldControl(field)->setAccessibleName(label->text());
            }
        }
    }
    ui->BtnCopy->setText(UiText(ostrevo::tkCopyRowsItem, language_));
    ui->BtnCopyCsv->setText(UiText(ostrevo::tkCopyCsvItem, language_));
    ui->ImgCircuit->setAccessibleName(UiText(ostrevo::tkCircuitName, language_));
}

QWidget* TPairForm::FieldControl(Field field) const {
    switch (field) {
    case Field::Vout:
        return ui->EditVout;
    case Field::Series:
        return ui->CmbSeries;
    case Field::R1:
        return ui->EditR1;
    case Field::R1Range:
        return ui->EditR1Range;
    case Field::Vref:
        return ui->EditVref;
    case Field::VrefRange:
        return ui->EditVrefRange;
    case Field::Iadj:
        return ui->EditIadj;
    case Field::IadjRange:
        return ui->EditIadjRange;
    case Field::Tolerance:
        return ui->EditTolerance;
    case Field::MinCurrent:
        return ui->EditMinCurrent;
    case Field::Count:
        return ui->EditCount;
    case Field::Value:
    default:
        break;
    }
    return nullptr;
}

QLabel* TPairForm::FieldMessage(Field field) const {
    switch (field) {
    case Field::Vout:
        return ui->MsgVout;
    case Field::Series:
        return ui->MsgSeries;
    case Field::R1:
        return ui->MsgR1;
    case Field::R1Range:
        return ui->MsgR1Range;
    case Field::Vref:
        return ui->MsgVref;
    case Field::VrefRange:
        return ui->MsgVrefRange;
    case Field::Iadj:
        return ui->MsgIadj;
    case Field::IadjRange:
        return ui->MsgIadjRange;
    case Field::Tolerance:
        return ui->MsgTolerance;
    case Field::MinCurrent:
        return ui->MsgMinCurrent;
    case Field::Count:
        return ui->MsgCount;
    case Field::Value:
    default:
        break;
    }
    return nullptr;
}

void TPairForm::Open(const QString& vout, const QString& r1, QChar separator) {
    if (!isVisible()) {
        separator_ = char(separator.toLatin1());
        model_->setSeparator(separator_);
        const ostrevo::design::PairFormTexts start =
            ostrevo::design::PairFormStart(ToUtf8(vout), ToUtf8(r1));
        for (const Field field : PairFormFields) {
            auto* edit = qobject_cast<QLineEdit*>(FieldControl(field));
            if (edit && edit->placeholderText().isEmpty()) {
                edit->setPlaceholderText(
                    FromUtf8(ostrevo::design::PairFieldPlaceholder(field, separator_)));
            }
        }
        // What the main window holds replaces what was typed here before.
        if (!vout.isEmpty()) {
            ui->EditVout->setText(vout);
        }
        if (!r1.isEmpty()) {
            ui->EditR1->setText(r1);
        }
        FieldChanged();
        show();
        ui->EditVout->setFocus(Qt::OtherFocusReason);
        ui->EditVout->selectAll();
    }
    raise();
    activateWindow();
}

ostrevo::design::PairFormTexts TPairForm::FieldTexts() const {
    ostrevo::design::PairFormTexts texts;
    for (const Field field : PairFormFields) {
        const QWidget* control = FieldControl(field);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            texts[Index(field)] = ToUtf8(edit->text().trimmed());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            texts[Index(field)] = ToUtf8(combo->currentText());
        }
    }
    return texts;
}

void TPairForm::ShowSentences(const ostrevo::design::PairFormReading& reading) {
    for (const Field field : PairFormFields) {
        FieldMessage(field)->clear();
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
        ostrevo::design::ReadPairForm(FieldTexts(), language_, separator_);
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

void TPairForm::ShowCircuit() {
    QPixmap picture = ostrevo::ui::CircuitPicture(devicePixelRatioF());
    if (picture.isNull()) {
        return;
    }
    const QModelIndex current = ui->TblPairs->currentIndex();
    const int row = current.isValid() ? current.row() : (model_->rowCount() > 0 ? 0 : -1);
    if (row >= 0) {
        // The chosen pair's values beside the resistors' names, left of the
        // picture's R1 and R2 labels, where the drawing leaves room.
        const ostrevo::design::PairRow& pair = model_->rowAt(row);
        using ostrevo::design::FormatEngineering;
        using ostrevo::design::Unit;
        QPainter painter(&picture);
        painter.setFont(ostrevo::ui::VerdanaFont(12, true));
        painter.setPen(QColor(0x00, 0x55, 0xAA));
        const QRect r1Room(120, 80, 105, 20);
        const QRect r2Room(120, 170, 105, 20);
        painter.drawText(r1Room, Qt::AlignRight | Qt::AlignVCenter,
                         FromUtf8(FormatEngineering(pair.r1, Unit::Ohm, language_, separator_)));
        painter.drawText(r2Room, Qt::AlignRight | Qt::AlignVCenter,
                         FromUtf8(FormatEngineering(pair.r2, Unit::Ohm, language_, separator_)));
    }
    ui->ImgCircuit->setPixmap(picture);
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

bool TPairForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->TblPairs && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

#include "ui/Pair.h"

#include "forms/field_keys.h"
#include "ui/form_style.h"
#include "ui/pair_table_model.h"
#include "ui/qt_text.h"
#include "ui/resources.h"
#include "ui_Pair.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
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

QPixmap Circuit(ostrevo::design::PairCircuit circuit, qreal devicePixelRatio) {
    using ostrevo::ui::CircuitKind;
    switch (circuit) {
    case ostrevo::design::PairCircuit::AcrossR2:
        return ostrevo::ui::CircuitPicture(CircuitKind::Feedback, devicePixelRatio);
    case ostrevo::design::PairCircuit::Negative:
        return ostrevo::ui::CircuitPicture(CircuitKind::Negative, devicePixelRatio);
    case ostrevo::design::PairCircuit::AcrossR1:
        break;
    }
    return ostrevo::ui::CircuitPicture(devicePixelRatio);
}

} // namespace

TPairForm::TPairForm(ostrevo::TLanguage language, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TPairForm>())
    , controller_(language, ',') {
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    ostrevo::ui::ApplyFormStyle(*this);
    worker_.setMaxThreadCount(1);
    BuildFields();

    model_ = new ostrevo::ui::PairTableModel(controller_, this);
    QTableView* table = ui->TblPairs;
    table->setModel(model_);
    // The engine's rank until the user picks a column: no column is sorted yet.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setVisible(false);
    table->installEventFilter(this);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TPairForm::TblPairsHeaderClick);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TPairForm::TblPairsRowsChosen);
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TPairForm::TblPairsRowsChosen);

    verdicts_ = new QStandardItemModel(this);
    ui->TblVerdicts->setModel(verdicts_);
    ui->TblVerdicts->verticalHeader()->setVisible(false);
    ui->TblVerdicts->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->TblVerdicts->horizontalHeader()->setStretchLastSection(true);
    // Room for the seven checks without scrolling, a line of text each.
    const int line = ui->TblVerdicts->fontMetrics().height() + 4;
    ui->TblVerdicts->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->TblVerdicts->verticalHeader()->setDefaultSectionSize(line);
    ui->TblVerdicts->setFixedHeight(line * 8 + 2 * ui->TblVerdicts->frameWidth());
    ui->TblVerdicts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* seriesSelector = qobject_cast<QComboBox*>(controls_[Index(Field::Series)]);
    {
        const QSignalBlocker quiet(seriesSelector);
        for (const ostrevo::ESeries series : controller_.seriesChoices()) {
            seriesSelector->addItem(FromUtf8(ostrevo::SeriesName(series)));
        }
    }
    FillRegulators();
    ShowTexts();
    for (const Field field : PairWindowAll) {
        if (auto* edit = qobject_cast<QLineEdit*>(controls_[Index(field)])) {
            edit->setText(FromUtf8(controller_.text(field)));
        }
    }
    seriesSelector->setCurrentText(FromUtf8(controller_.text(Field::Series)));

    connect(ui->BtnCopy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    connect(ui->BtnCopyCsv, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TableCsv()); });
    // The same two commands on the table's context menu.
    for (QPushButton* button : {ui->BtnCopy, ui->BtnCopyCsv}) {
        auto* action = new QAction(button->text(), table);
        connect(action, &QAction::triggered, button, &QPushButton::click);
        table->addAction(action);
    }
    table->setContextMenuPolicy(Qt::ActionsContextMenu);

    ShowFields();
    Ask();
    FitScreen();
}

TPairForm::~TPairForm() {
    // No search may answer a window that is gone: those not begun are
    // dropped, the one running is waited for.
    worker_.clear();
    worker_.waitForDone();
    // The controls outlive the controller they read, as QDialog hides them.
    ui->TblPairs->setModel(nullptr);
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
}

void TPairForm::BuildFields() {
    // A label, a control and a sentence a row, in the panel and the order
    // the controller lists them; the order of the list is the order of Tab.
    std::array<int, 2> rows{};
    QWidget* previous = nullptr;
    for (const Field field : PairWindowAll) {
        const bool point = ostrevo::design::PairPanelOf(field) == ostrevo::design::PairPanel::Point;
        QGridLayout* grid = point ? ui->PointGrid : ui->FieldsGrid;
        QWidget* panel = point ? static_cast<QWidget*>(ui->GrpPoint) : ui->PnlFields;
        int& row = rows[point ? 1 : 0];
        const QString name = FromUtf8(ostrevo::design::PairFieldIdentifier(field));
        QWidget* control = nullptr;
        if (ostrevo::design::IsPairSelector(field)) {
            auto* combo = new QComboBox(panel);
            control = combo;
            combo->setObjectName(QStringLiteral("Cmb") + name);
            if (field == Field::Regulator) {
                connect(combo, &QComboBox::activated, this, &TPairForm::CmbRegulatorActivated);
            } else {
                // The packages are refilled as the regulator changes: only
                // the user's choice is one.
                connect(combo,
                        field == Field::Package ? &QComboBox::textActivated
                                                : &QComboBox::currentTextChanged,
                        this, [this, field](const QString& text) { FieldEdited(field, text); });
            }
        } else {
            auto* edit = new QLineEdit(panel);
            control = edit;
            edit->setObjectName(QStringLiteral("Edit") + name);
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textChanged, this,
                    [this, field](const QString& text) { FieldEdited(field, text); });
            // Enter takes the user from the fields to the answer.
            connect(edit, &QLineEdit::returnPressed, this, &TPairForm::FocusTable);
        }
        auto* label = new QLabel(panel);
        label->setObjectName(QStringLiteral("Lbl") + name);
        label->setBuddy(control);
        auto* message = new QLabel(panel);
        message->setObjectName(QStringLiteral("Msg") + name);
        message->setWordWrap(true);
        message->setTextFormat(Qt::PlainText);
        grid->addWidget(label, row, 0);
        if (field == Field::Regulator) {
            // The selector as wide as the row; its sentence, a list file's
            // refusal, on a line of its own.
            grid->addWidget(control, row, 1, 1, 2);
            grid->addWidget(message, ++row, 0, 1, 3);
        } else {
            control->setFixedWidth(point ? 110 : 130);
            grid->addWidget(control, row, 1);
            grid->addWidget(message, row, 2);
        }
        ++row;
        controls_[Index(field)] = control;
        labels_[Index(field)] = label;
        messages_[Index(field)] = message;
        if (previous) {
            setTabOrder(previous, control);
        }
        previous = control;
    }
    ui->FieldsGrid->setRowStretch(rows[0], 1);
    ui->PointGrid->setRowStretch(rows[1], 1);
    for (QWidget* next :
         {static_cast<QWidget*>(ui->TblVerdicts), static_cast<QWidget*>(ui->TblPairs),
          static_cast<QWidget*>(ui->BtnCopy), static_cast<QWidget*>(ui->BtnCopyCsv)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void TPairForm::ShowTexts() {
    const ostrevo::TLanguage language = controller_.language();
    setWindowTitle(UiText(ostrevo::tkPairWindowTitle, language));
    for (const Field field : PairWindowAll) {
        QLabel* label = labels_[Index(field)];
        label->setText(UiText(ostrevo::design::PairFieldLabel(field), language));
        // Room for the ink too: an italic or a "W" reaches past the
        // advance that the layout would give it.
        const QFontMetrics metrics(label->font());
        label->setMinimumWidth(std::max(metrics.horizontalAdvance(label->text()),
                                        metrics.boundingRect(label->text()).right() + 1));
        controls_[Index(field)]->setAccessibleName(label->text());
    }
    ui->GrpPoint->setTitle(UiText(ostrevo::tkOperatingPointPanel, language));
    ui->BtnCopy->setText(UiText(ostrevo::tkCopyRowsItem, language));
    ui->BtnCopyCsv->setText(UiText(ostrevo::tkCopyCsvItem, language));
    ui->ImgCircuit->setAccessibleName(UiText(ostrevo::tkCircuitName, language));
    ui->TblPairs->setAccessibleName(UiText(ostrevo::tkPairTableName, language));
    ui->TblVerdicts->setAccessibleName(UiText(ostrevo::tkVerdictTableName, language));
}

void TPairForm::FitScreen() {
    // All the fields and about ten rows of pairs where the screen has room;
    // where it has not, the whole window within it (the frame's room kept
    // aside), the fields scrolling above a table of a few rows.
    const QRect available = screen()->availableGeometry();
    const QSize room = available.size() - QSize(16, 48);
    const int fields = ui->PnlFields->sizeHint().height();
    const int tableRow = ui->TblPairs->verticalHeader()->defaultSectionSize();
    const int buttons = ui->BtnCopy->sizeHint().height() + layout()->spacing();
    const QMargins margins = layout()->contentsMargins();
    const QSize wanted(std::max(sizeHint().width(), 1100),
                       margins.top() + fields + ui->SplPair->handleWidth() + tableRow * 11 +
                           buttons + margins.bottom());
    resize(wanted.boundedTo(room));
    const int split = height() - margins.top() - margins.bottom() - buttons;
    const int table = std::max(split - fields, std::min(split / 2, tableRow * 8));
    ui->SplPair->setSizes({split - table, table});
    ui->SplPair->setStretchFactor(0, 0);
    ui->SplPair->setStretchFactor(1, 1);
}

void TPairForm::Open(const QString& vout, const QString& r1, QChar separator) {
    if (!isVisible()) {
        controller_.setSeparator(char(separator.toLatin1()));
        model_->renew();
        // What the main window holds replaces what was typed here before.
        for (const auto& [field, text] : {std::pair{Field::Vout, vout}, std::pair{Field::R1, r1}}) {
            if (!text.isEmpty()) {
                qobject_cast<QLineEdit*>(controls_[Index(field)])->setText(text);
            }
        }
        ShowFields();
        Ask();
        show();
        controls_[Index(Field::Vout)]->setFocus(Qt::OtherFocusReason);
        qobject_cast<QLineEdit*>(controls_[Index(Field::Vout)])->selectAll();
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
    auto* selector = qobject_cast<QComboBox*>(controls_[Index(Field::Regulator)]);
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
    qobject_cast<QComboBox*>(controls_[Index(Field::Regulator)])
        ->setCurrentIndex(controller_.regulatorIndex());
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
    auto* packages = qobject_cast<QComboBox*>(controls_[Index(Field::Package)]);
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
        controls_[Index(field)]->setVisible(shown);
        labels_[Index(field)]->setVisible(shown);
        // The regulator's sentence has a line of its own, there only when a
        // list file was refused.
        messages_[Index(field)]->setVisible(
            field == Field::Regulator ? !controller_.sentence(field).empty() : shown);
        // The model's figures greyed inside the fields it fills; what the
        // user types overrides them.
        if (auto* edit = qobject_cast<QLineEdit*>(controls_[Index(field)])) {
            edit->setPlaceholderText(FromUtf8(controller_.placeholder(field)));
        }
    }
    ShowSentences();
}

void TPairForm::ShowSentences() {
    for (const Field field : PairWindowAll) {
        messages_[Index(field)]->setText(FromUtf8(controller_.sentence(field)));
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
    model_->renew();
    ShowSentences();
    ShowPoint();
    emit Answered();
}

void TPairForm::TblPairsHeaderClick(int column) {
    controller_.clickHeading(std::size_t(std::max(column, 0)));
    model_->reorder();
    ui->TblPairs->horizontalHeader()->setSortIndicator(
        controller_.sortColumn(),
        controller_.descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    ShowChosenRows();
}

void TPairForm::TblPairsRowsChosen() {
    if (choosing_) {
        return;
    }
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : ui->TblPairs->selectionModel()->selectedRows()) {
        rows.push_back(std::size_t(index.row()));
    }
    const QModelIndex current = ui->TblPairs->currentIndex();
    controller_.chooseRows(rows, current.isValid() ? std::optional(std::size_t(current.row()))
                                                   : std::nullopt);
    ShowPoint();
}

void TPairForm::ShowChosenRows() {
    // The pairs chosen, wherever the new order put them.
    choosing_ = true;
    QItemSelection selection;
    for (const std::size_t row : controller_.selectedRows()) {
        selection.select(model_->index(int(row), 0),
                         model_->index(int(row), model_->columnCount() - 1));
    }
    QItemSelectionModel* chosen = ui->TblPairs->selectionModel();
    chosen->select(selection, QItemSelectionModel::ClearAndSelect);
    const std::optional<std::size_t> current = controller_.currentRow();
    chosen->setCurrentIndex(current ? model_->index(int(*current), 0) : QModelIndex(),
                            QItemSelectionModel::NoUpdate);
    choosing_ = false;
    ShowPoint();
}

void TPairForm::FocusTable() {
    ui->TblPairs->setFocus(Qt::OtherFocusReason);
    if (!ui->TblPairs->currentIndex().isValid() && model_->rowCount() > 0) {
        ui->TblPairs->selectRow(0);
    }
}

void TPairForm::ShowPoint() {
    for (const Field field : ostrevo::design::OperatingPointFields) {
        messages_[Index(field)]->setText(FromUtf8(controller_.sentence(field)));
    }
    ShowCircuit();
    ShowVerdicts();
}

void TPairForm::ShowCircuit() {
    QPixmap picture = Circuit(controller_.circuit(), devicePixelRatioF());
    if (picture.isNull()) {
        return;
    }
    if (const auto values = controller_.pictureValues()) {
        // The values of the pair checked beside the resistors' names, left
        // of the picture's R1 and R2 labels, where the drawing leaves room.
        QPainter painter(&picture);
        painter.setFont(ostrevo::ui::VerdanaFont(12, true));
        painter.setPen(QColor(0x00, 0x55, 0xAA));
        for (const auto& [room, text] : {std::pair{ostrevo::design::CircuitR1Room, &values->r1},
                                         std::pair{ostrevo::design::CircuitR2Room, &values->r2}}) {
            painter.drawText(QRect(room.x, room.y, room.width, room.height),
                             Qt::AlignRight | Qt::AlignVCenter, FromUtf8(*text));
        }
    }
    ui->ImgCircuit->setPixmap(picture);
}

void TPairForm::ShowVerdicts() {
    verdicts_->clear();
    ui->LblVerdictNotes->clear();
    const std::optional<ostrevo::design::VerdictTable> table = controller_.verdicts();
    if (!table) {
        return;
    }
    QStringList headings;
    for (const std::string& heading : table->headings) {
        headings.append(FromUtf8(heading));
    }
    verdicts_->setHorizontalHeaderLabels(headings);
    for (const ostrevo::design::VerdictLine& line : table->lines) {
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
    for (const std::string& note : table->notes) {
        notes.append(FromUtf8(note));
    }
    ui->LblVerdictNotes->setText(notes.join(QLatin1Char('\n')));
}

QString TPairForm::TableCsv() const {
    return FromUtf8(controller_.copyCsvText());
}

QString TPairForm::TableText() const {
    return FromUtf8(controller_.copyRowsText());
}

bool TPairForm::FilterKey(QObject* watched, QEvent* event) {
    const auto control = std::find(controls_.begin(), controls_.end(), watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (control == controls_.end() || !TypesCharacter(*key)) {
        return false;
    }
    const auto field = Field(control - controls_.begin());
    QString delivered;
    for (const QChar ch : key->text()) {
        const char16_t kept =
            ostrevo::design::FilterFieldKey(field, ch.unicode(), char16_t(controller_.separator()));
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
        ui->BtnCopy->click();
        return true;
    }
    if (qobject_cast<QLineEdit*>(watched) && FilterKey(watched, event)) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

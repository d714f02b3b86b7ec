/*
 * Builds the calculator form, filters what is typed into its three inputs and turns a press of the
 * calculate button into lines in the results box. The constructor sets the texts, wires the
 * signals and then selects the start mode; from there on, events drive the form. The mode lives in
 * the checked radio button and is read back through CalcType. The decimal separator is kept in
 * separator_, which both the key filter and the calculation use, so the two agree on what a number
 * looks like.
 */
#include "ui/Main.h"

#include "calc/form_model.h"
#include "calc/key_filter.h"
#include "ostrevo/identity.h"
#include "ui/About.h"
#include "ui/bring_to_front.h"
#include "ui/error_box.h"
#include "ui/field_key_filter.h"
#include "ui/form_style.h"
#include "ui/qt_text.h"
#include "ui/resources.h"
#include "ui_Main.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <string>

using ostrevo::ui::FromUtf8;
using ostrevo::ui::TypesCharacter;
using ostrevo::ui::UiText;

// The order matters. setupUi creates the controls the other steps touch, and the button group is
// filled and connected before FormCreate checks the first item, because CalcType reads the mode
// from the group.
TMainForm::TMainForm(ostrevo::TLanguage language, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TMainForm>())
    , language_(language)
    , decimalPointSource_([] { return QLocale::system().decimalPoint(); }) {
    ui->setupUi(this);

    // Minimize and close, no maximize, and a fixed client area of 708 x 360.
    // Inside the program's window, under its menu bar, the window takes the
    // flags and the form keeps the size.
    if (!parent) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
    }
    setFixedSize(708, 360);

    // The controls take their font before the form does, so that none of them
    // lays its text out in the form's font only to do it again in its own.
    const QFont controls = ostrevo::ui::VerdanaFont(16);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->BtnCalc, ui->LblOutputVoltage1, ui->EditOutputVoltage, ui->LblOutputVoltage2,
             ui->LblR1Res1, ui->EditR1Res, ui->LblR1Res2, ui->LblR2Res1, ui->EditR2Res,
             ui->LblR2Res2, ui->MemoResult, ui->RdGrpCalcType, ui->BtnAbout}) {
        control->setFont(controls);
    }
    ostrevo::ui::ApplyFormStyle(*this, ostrevo::ui::FormFont::Unshown);

    ShowTexts();

    calcTypeGroup_ = new QButtonGroup(this);
    // The mode's own value becomes the button's id, so checkedId() can be turned straight back
    // into a mode.
    for (const ostrevo::TCalcType mode : ostrevo::CalcTypes) {
        calcTypeGroup_->addButton(CalcTypeItems()[std::size_t(mode)], mode);
    }
    // One change of mode toggles two items, the one losing the mark and the one gaining it. Only
    // the second is acted on, so the fields are updated once per change.
    connect(calcTypeGroup_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            RdGrpCalcTypeClick();
        }
    });

    // The fields' events now pass through eventFilter before the fields see them.
    for (QLineEdit* edit : Fields()) {
        edit->installEventFilter(this);
    }
    ui->MemoResult->setFocusPolicy(Qt::StrongFocus);

    connect(ui->BtnCalc, &QPushButton::clicked, this,
            ostrevo::ui::Guarded([this] { BtnCalcClick(); }));
    connect(ui->BtnAbout, &QPushButton::clicked, this, &TMainForm::BtnAboutClick);

    ShowCircuit();
    ReadDecimalSeparator();
    FormCreate();

    // Only a form without a parent places itself. On a desktop of 1920 x 1040 at the origin the
    // centres are (959, 519) and (353, 179), so the form moves to (606, 340). The title bar is not
    // counted in rect().
    if (const QScreen* screen = this->screen(); screen && !parent) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - rect().center());
    }
    ui->BtnCalc->setFocus();
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui::TMainForm to
// delete it and the header only declares it.
TMainForm::~TMainForm() = default;

// Takes effect at once, without waiting for a locale change. An empty source is accepted:
// ReadDecimalSeparator then works from an empty string.
void TMainForm::SetDecimalPointSource(DecimalPointSource source) {
    decimalPointSource_ = std::move(source);
    ReadDecimalSeparator();
}

// The texts come from the core's catalog, not from Main.ui, so every front
// end and every language shows the same words.
void TMainForm::ShowTexts() {
    setWindowTitle(FromUtf8(ostrevo::ProductTitle));
    ui->RdGrpCalcType->setTitle(UiText(ostrevo::tkCalcTypeTitle, language_));
    for (const ostrevo::TCalcType mode : ostrevo::CalcTypes) {
        CalcTypeItems()[std::size_t(mode)]->setText(
            UiText(ostrevo::ModeLayout(mode).caption, language_));
    }
    // Both arrays follow the order of Fields(): output voltage, R1, R2. A different order in one
    // of them would put a label or unit beside the wrong input.
    const std::array<QLabel*, 3> labels{ui->LblOutputVoltage1, ui->LblR1Res1, ui->LblR2Res1};
    const std::array<QLabel*, 3> units{ui->LblOutputVoltage2, ui->LblR1Res2, ui->LblR2Res2};
    for (const ostrevo::TCalcField field : ostrevo::CalcFields) {
        const ostrevo::TFieldTexts texts = ostrevo::FieldTexts(field);
        labels[std::size_t(field)]->setText(UiText(texts.label, language_));
        units[std::size_t(field)]->setText(UiText(texts.unit, language_));
        Fields()[std::size_t(field)]->setAccessibleName(UiText(texts.name, language_));
    }
    ui->MemoResult->setAccessibleName(UiText(ostrevo::tkResultsName, language_));
    ui->ImgCircuit->setAccessibleName(UiText(ostrevo::tkCircuitName, language_));
    ui->BtnCalc->setText(UiText(ostrevo::tkCalcButton, language_));
    ui->BtnAbout->setText(UiText(ostrevo::tkAboutButton, language_));
}

void TMainForm::FormCreate() {
    CalcTypeItems()[std::size_t(ostrevo::StartCalcType)]->setChecked(true);
    // setChecked emits nothing if the item was already checked, so the states are set here in
    // either case.
    ShowFieldStates();
}

// A field outside 0 to 2 makes at() throw std::out_of_range; a negative one becomes a huge index
// and is caught the same way.
QString TMainForm::FieldText(int field) const {
    return Fields().at(std::size_t(field))->text();
}

std::array<QLineEdit*, 3> TMainForm::Fields() const {
    return {ui->EditOutputVoltage, ui->EditR1Res, ui->EditR2Res};
}

std::array<QRadioButton*, 3> TMainForm::CalcTypeItems() const {
    return {ui->RdGrpCalcTypeItem0, ui->RdGrpCalcTypeItem1, ui->RdGrpCalcTypeItem2};
}

// With no item checked the group reports the id -1, which is passed on for CalcTypeFromIndex to
// judge.
std::optional<ostrevo::TCalcType> TMainForm::CalcType() const {
    return ostrevo::CalcTypeFromIndex(calcTypeGroup_->checkedId());
}

// A disabled field is also emptied, since BtnCalcClick reads all three whatever the mode. Its text
// is not kept, so switching the mode back shows an empty field.
void TMainForm::ShowFieldStates() {
    const std::optional<ostrevo::TCalcType> mode = CalcType();
    for (const ostrevo::TCalcField field : ostrevo::CalcFields) {
        QLineEdit* edit = Fields()[std::size_t(field)];
        const bool enabled = ostrevo::FieldEnabled(mode, field);
        edit->setEnabled(enabled);
        if (!enabled) {
            edit->clear();
        }
    }
}

void TMainForm::RdGrpCalcTypeClick() {
    ShowFieldStates();
}

// Serves all three inputs, despite the name. Each character is kept, replaced or dropped on its
// own, and eventFilter tells the outcomes apart by comparing the result with what was typed.
QString TMainForm::EditOutputVoltageKeyPress(const QString& typed) const {
    QString delivered;
    for (QChar ch : typed) {
        const char16_t kept = ostrevo::FilterNumberKey(ch.unicode(), separator_.unicode());
        if (kept != u'\0') {
            delivered.append(QChar(kept));
        }
    }
    return delivered;
}

// Returning false lets the field handle the key as it came; returning true ends the event here.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const std::array<QLineEdit*, 3> inputs = Fields();
    const bool isInput = std::find(inputs.begin(), inputs.end(), watched) != inputs.end();
    if (!isInput || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!TypesCharacter(*key)) {
        return false;
    }
    const QString delivered = EditOutputVoltageKeyPress(key->text());
    if (delivered == key->text()) {
        return false;
    }
    if (!delivered.isEmpty()) {
        // The field inserts a key event's text; a fresh event carries the
        // replaced character. It passes this filter unchanged the second time.
        const int code =
            delivered.size() == 1 ? int(delivered.at(0).toUpper().unicode()) : int(Qt::Key_unknown);
        // Qt's key codes for Latin letters and common signs equal the upper-case character, so a
        // comma gives 0x2C, Qt::Key_Comma. sendEvent delivers before it returns, which is why the
        // event may live on the stack.
        QKeyEvent replaced(QEvent::KeyPress, code, key->modifiers(), delivered, key->isAutoRepeat(),
                           quint16(key->count()));
        QCoreApplication::sendEvent(watched, &replaced);
    }
    // The original is stopped in both cases; after a replacement it would otherwise be typed as
    // well.
    return true;
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TMainForm::ReadDecimalSeparator() {
    // Held in a local because the view passed below only borrows its characters. The separator
    // chosen is a single Latin-1 character, so toLatin1() in BtnCalcClick gives it back unchanged.
    const QString point = decimalPointSource_ ? decimalPointSource_() : QString();
    separator_ = QLatin1Char(ostrevo::InputDecimalSeparator(std::u16string_view(
        reinterpret_cast<const char16_t*>(point.utf16()), std::size_t(point.size()))));
}

void TMainForm::BtnCalcClick() {
    ui->MemoResult->clear();

    const std::string voltage = ui->EditOutputVoltage->text().toStdString();
    const std::string r1 = ui->EditR1Res->text().toStdString();
    const std::string r2 = ui->EditR2Res->text().toStdString();
    // Errors go on to the general error box; the results box stays empty.
    const ostrevo::TCalcButtonResult result = ostrevo::PressCalculate(
        CalcType(), {voltage, r1, r2}, char(separator_.toLatin1()), language_);

    for (const std::string& line : result.lines) {
        ui->MemoResult->appendPlainText(FromUtf8(line));
    }
    if (result.notice) {
        ShowNotice(*result.notice);
    }
    // Appending can leave the view at the last line; the user should start reading at the first.
    ui->MemoResult->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
}

void TMainForm::ShowNotice(const ostrevo::TNoticeView& notice) {
    // Indexed by TNoticeKind, whose values start at 1.
    static constexpr std::array<QMessageBox::Icon, 5> Icons{
        QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question, QMessageBox::Warning,
        QMessageBox::Information};
    // Kind 1 gives Critical and kind 4 Information. Entry 0 only fills the gap, and at() throws
    // for a kind past 4.
    const QMessageBox::Icon icon = Icons.at(std::size_t(notice.kind));
    const QMessageBox::StandardButtons buttons =
        notice.buttons == ostrevo::nbYesNo ? QMessageBox::Yes | QMessageBox::No
                                           : QMessageBox::StandardButtons(QMessageBox::Ok);

    // Not modal: the main window stays usable and a second notice may join the
    // first. The answer is not needed, so the box deletes itself when closed.
    auto* box =
        new QMessageBox(icon, FromUtf8(notice.caption), FromUtf8(notice.text), buttons, this);
    box->setObjectName(QStringLiteral("NoticeBox"));
    // Otherwise Qt guesses the format and could read markup into a text holding angle brackets.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void TMainForm::BtnAboutClick() {
    // A fresh window for each showing, gone once it closes.
    TAboutForm about(language_, this);
    about.exec();
}

void TMainForm::RestoreInstance() {
    ostrevo::ui::BringToFront(*this);
}

// The picture is asked for at the window's pixel ratio at creation. If none comes back, the label
// stays as it was.
void TMainForm::ShowCircuit() {
    const QPixmap picture = ostrevo::ui::CircuitPicture(devicePixelRatioF());
    if (!picture.isNull()) {
        ui->ImgCircuit->setPixmap(picture);
    }
}

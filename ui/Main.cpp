#include "Main.h"

#include "About.h"
#include "calc/calculate.h"
#include "calc/key_filter.h"
#include "calc/notice_caption.h"
#include "error_box.h"
#include "form_fonts.h"
#include "resources.h"
#include "ui_Main.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>

#include <array>
#include <string>

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keys that move or delete rather than type: X11 reports text for them ("\t",
// "\x7f"), yet they type no character into the field, so the filter leaves them be.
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

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TMainForm>())
    , decimalPointSource_([] { return QLocale::system().decimalPoint(); }) {
    ui->setupUi(this);

    // Minimize and close, no maximize, and a fixed client area of 708 x 360.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(708, 360);

    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    setFont(ostrevo::ui::TahomaFont(11));
    const QFont controls = ostrevo::ui::VerdanaFont(16);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->BtnCalc, ui->LblOutputVoltage1, ui->EditOutputVoltage, ui->LblOutputVoltage2,
             ui->LblR1Res1, ui->EditR1Res, ui->LblR1Res2, ui->LblR2Res1, ui->EditR2Res,
             ui->LblR2Res2, ui->MemoResult, ui->RdGrpCalcType, ui->BtnAbout}) {
        control->setFont(controls);
    }

    calcTypeGroup_ = new QButtonGroup(this);
    calcTypeGroup_->addButton(ui->RdGrpCalcTypeItem0, ostrevo::ctOutputVoltage);
    calcTypeGroup_->addButton(ui->RdGrpCalcTypeItem1, ostrevo::ctR1Res);
    calcTypeGroup_->addButton(ui->RdGrpCalcTypeItem2, ostrevo::ctR2Res);
    connect(calcTypeGroup_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            RdGrpCalcTypeClick();
        }
    });

    for (QLineEdit* edit : {ui->EditOutputVoltage, ui->EditR1Res, ui->EditR2Res}) {
        edit->installEventFilter(this);
    }
    ui->MemoResult->setFocusPolicy(Qt::StrongFocus);

    connect(ui->BtnCalc, &QPushButton::clicked, this,
            ostrevo::ui::Guarded([this] { BtnCalcClick(); }));
    connect(ui->BtnAbout, &QPushButton::clicked, this, &TMainForm::BtnAboutClick);

    showCircuit();
    ReadDecimalSeparator();
    FormCreate();

    if (const QScreen* screen = this->screen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - rect().center());
    }
    ui->BtnCalc->setFocus();
}

TMainForm::~TMainForm() = default;

void TMainForm::setDecimalPointSource(DecimalPointSource source) {
    decimalPointSource_ = std::move(source);
    ReadDecimalSeparator();
}

void TMainForm::FormCreate() {
    setWindowTitle(FromUtf8(ostrevo::ProductTitle));
    ui->RdGrpCalcTypeItem0->setChecked(true);
    ui->EditOutputVoltage->setEnabled(false);
    ui->EditR1Res->setEnabled(true);
    ui->EditR2Res->setEnabled(true);
}

int TMainForm::calcTypeIndex() const {
    return calcTypeGroup_->checkedId();
}

void TMainForm::RdGrpCalcTypeClick() {
    const std::array<QLineEdit*, 3> inputs{ui->EditOutputVoltage, ui->EditR1Res, ui->EditR2Res};
    for (QLineEdit* input : inputs) {
        input->setEnabled(true);
    }
    const int index = calcTypeIndex();
    if (index >= 0 && index < int(inputs.size())) {
        QLineEdit* wanted = inputs[std::size_t(index)];
        wanted->setEnabled(false);
        wanted->clear();
    }
}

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

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const bool isInput =
        watched == ui->EditOutputVoltage || watched == ui->EditR1Res || watched == ui->EditR2Res;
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
        QKeyEvent replaced(QEvent::KeyPress, code, key->modifiers(), delivered, key->isAutoRepeat(),
                           quint16(key->count()));
        QCoreApplication::sendEvent(watched, &replaced);
    }
    return true;
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TMainForm::ReadDecimalSeparator() {
    // The core reads and writes numbers with a one-byte separator; a locale
    // whose separator is not ASCII (Arabic, Persian) gets the point, for typing
    // and converting alike, so the two always agree.
    const QString point = decimalPointSource_ ? decimalPointSource_() : QString();
    separator_ =
        (point.size() == 1 && point.at(0).unicode() < 128) ? point.at(0) : QLatin1Char('.');
}

void TMainForm::BtnCalcClick() {
    ui->MemoResult->clear();

    const std::string voltage = ui->EditOutputVoltage->text().toStdString();
    const std::string r1 = ui->EditR1Res->text().toStdString();
    const std::string r2 = ui->EditR2Res->text().toStdString();
    // Errors go on to the general error box; the results box stays empty.
    const ostrevo::TCalcOutcome outcome =
        ostrevo::Calculate(calcTypeIndex(), voltage, r1, r2, char(separator_.toLatin1()));

    if (outcome.notice) {
        ShowNotice(outcome.notice->kind, FromUtf8(outcome.notice->text));
    } else {
        for (const std::string& line : outcome.lines) {
            ui->MemoResult->appendPlainText(FromUtf8(line));
        }
    }
    ui->MemoResult->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
}

void TMainForm::ShowNotice(ostrevo::TNoticeKind kind, const QString& text) {
    const std::string_view caption = ostrevo::NoticeCaption(kind);
    if (caption.empty()) {
        return;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (kind) {
    case ostrevo::nkError:
        icon = QMessageBox::Critical;
        break;
    case ostrevo::nkQuestion:
        icon = QMessageBox::Question;
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case ostrevo::nkWarning:
        icon = QMessageBox::Warning;
        break;
    case ostrevo::nkInformation:
        icon = QMessageBox::Information;
        break;
    }
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // Not modal: the main window stays usable and a second notice may join the
    // first. The answer is not needed, so the box deletes itself when closed.
    auto* box = new QMessageBox(
        icon, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), shown,
        buttons, this);
    box->setObjectName(QStringLiteral("NoticeBox"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void TMainForm::BtnAboutClick() {
    // A fresh window for each showing, gone once it closes.
    TAboutForm about(this);
    about.exec();
}

void TMainForm::RestoreInstance() {
    if (isMinimized()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        showNormal();
    } else if (!isVisible()) {
        show();
    }
    // Qt's form of bringing a window to the front: raise it among the
    // top-level windows, then ask the window manager to activate it.
    raise();
    activateWindow();
}

void TMainForm::showCircuit() {
    const QPixmap picture = ostrevo::ui::CircuitPicture(devicePixelRatioF());
    if (!picture.isNull()) {
        ui->ImgCircuit->setPixmap(picture);
    }
}

/*
 * Builds a fixed-size dialog with a text memo and a clickable link label, filled in the language
 * given to the constructor. The form installs itself as event filter on both controls and on
 * itself, so key, hover and click events all meet in eventFilter, which hands them to the small
 * handlers below it. The hand cursor is application-wide state, so a flag tracks whether this form
 * has set it, and leaving, hiding and destruction each give it back through one method. The link
 * opens through a process-wide opener if one is set, otherwise through the desktop.
 */
#include "ui/About.h"

#include "calc/texts.h"
#include "ostrevo/identity.h"
#include "ui/form_style.h"
#include "ui/qt_text.h"
#include "ui_About.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

using ostrevo::ui::FromUtf8;

namespace {

// Constructed on first use and shared by every instance of the form; it stays empty until
// SetUrlOpener fills it.
TAboutForm::UrlOpener& CurrentUrlOpener() {
    static TAboutForm::UrlOpener opener;
    return opener;
}

constexpr char16_t Escape = 27;

} // namespace

TAboutForm::TAboutForm(ostrevo::TLanguage language, QWidget* mainWindow)
    : QDialog(mainWindow)
    , ui(std::make_unique<Ui::TAboutForm>()) {
    ui->setupUi(this);

    // Close button only, fixed client area of 437 x 112.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(437, 112);

    ostrevo::ui::ApplyFormStyle(*this);
    ui->MemoLicense->setFont(ostrevo::ui::VerdanaFont(19));
    ui->LblProgSite->setFont(ostrevo::ui::VerdanaFont(19, true));
    // The memo sits borderless on the white form; its lines start at its edge.
    ui->MemoLicense->document()->setDocumentMargin(0);
    // 49 px hold two whole lines at this size; the third (the credit) waits
    // below them rather than showing the tops of its letters.
    const int lineSpacing = QFontMetrics(ui->MemoLicense->font()).lineSpacing();
    // Integer division drops the partly visible line: with a spacing of 23, 49 / 23 gives 2 and
    // the mask is 46 px high. At least one line is kept even if the font is taller than the memo.
    const int wholeLines = std::max(1, ui->MemoLicense->height() / lineSpacing);
    ui->MemoLicense->viewport()->setMask(
        QRegion(0, 0, ui->MemoLicense->width(), wholeLines * lineSpacing));
    QPalette memo = ui->MemoLicense->palette();
    memo.setColor(QPalette::Base, Qt::white);
    ui->MemoLicense->setPalette(memo);

    setWindowTitle(ostrevo::ui::UiText(ostrevo::tkAboutTitle, language));
    ui->MemoLicense->setPlainText(FromUtf8(ostrevo::AboutText(language)));
    ui->LblProgSite->setText(FromUtf8(ostrevo::AboutLinkText(language)));
    SetLinkColour(Qt::black);

    FormCreate();
    // Centring uses width() and height(), so this must come after setFixedSize.
    PlaceOver(mainWindow);
}

TAboutForm::~TAboutForm() {
    GiveCursorBack();
}

void TAboutForm::hideEvent(QHideEvent* event) {
    // Closed with the pointer still on the link (by Escape): the label gets no
    // leave, and the application-wide hand cursor would outlive the window.
    GiveCursorBack();
    QDialog::hideEvent(event);
}

// Override cursors form a stack, and a restore pops the top one whoever pushed it. The flag makes
// repeated calls harmless: hiding and then destroying the form pops once.
void TAboutForm::GiveCursorBack() {
    if (handCursorShown_) {
        QGuiApplication::restoreOverrideCursor();
        handCursorShown_ = false;
    }
}

void TAboutForm::SetUrlOpener(UrlOpener opener) {
    CurrentUrlOpener() = std::move(opener);
}

void TAboutForm::FormCreate() {
    // Key preview: the form sees typed characters before its controls do.
    ui->MemoLicense->installEventFilter(this);
    ui->LblProgSite->installEventFilter(this);
    installEventFilter(this);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        QChar typed;
        // Escape can arrive with or without text, so an empty text falls back to the key code.
        if (!key->text().isEmpty()) {
            typed = key->text().at(0);
        } else if (key->key() == Qt::Key_Escape) {
            typed = QChar(Escape);
        }
        if (!typed.isNull() && FormKeyPress(typed)) {
            return true;
        }
        break;
    }
    case QEvent::Enter:
        if (watched == ui->LblProgSite) {
            LblProgSiteMouseEnter();
        }
        break;
    case QEvent::Leave:
        if (watched == ui->LblProgSite) {
            LblProgSiteMouseLeave();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == ui->LblProgSite) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A label that took the press also gets the release after the pointer is dragged off
            // it; the position is in label coordinates, so a release at x = -3 opens nothing.
            if (mouse->button() == Qt::LeftButton &&
                ui->LblProgSite->rect().contains(mouse->position().toPoint())) {
                LblProgSiteClick();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool TAboutForm::FormKeyPress(QChar key) {
    if (key.unicode() == Escape) {
        close();
        return true;
    }
    return false;
}

void TAboutForm::LblProgSiteMouseEnter() {
    // A second enter without a leave must not push another cursor, since only one would be popped.
    if (!handCursorShown_) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        handCursorShown_ = true;
    }
    SetLinkColour(Qt::blue);
}

void TAboutForm::LblProgSiteMouseLeave() {
    GiveCursorBack();
    SetLinkColour(Qt::black);
}

void TAboutForm::LblProgSiteClick() {
    const QUrl site(FromUtf8(ostrevo::identity::SiteUrl));
    // An empty opener selects the desktop's handler, so passing one to SetUrlOpener restores the
    // default.
    if (const UrlOpener& opener = CurrentUrlOpener()) {
        opener(site);
    } else {
        QDesktopServices::openUrl(site);
    }
}

void TAboutForm::SetLinkColour(const QColor& colour) {
    QPalette link = ui->LblProgSite->palette();
    link.setColor(QPalette::WindowText, colour);
    ui->LblProgSite->setPalette(link);
}

// With the main window's centre at (100, 60), the 437 x 112 form would start at (-118, 4); a
// desktop beginning at 0 moves it to (0, 4). The virtual geometry spans all monitors, so negative
// positions on a left-hand monitor are kept. The right and bottom edges are not limited.
void TAboutForm::PlaceOver(const QWidget* mainWindow) {
    const QScreen* screen = mainWindow ? mainWindow->screen() : this->screen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    const QPoint centre = mainWindow ? mainWindow->frameGeometry().center()
                                     : (screen ? screen->availableGeometry().center() : QPoint());
    QPoint topLeft = centre - QPoint(width() / 2, height() / 2);
    // Never left of or above the desktop, so the title bar stays reachable.
    topLeft.setX(std::max(topLeft.x(), desktop.left()));
    topLeft.setY(std::max(topLeft.y(), desktop.top()));
    move(topLeft);
}

/*
 * Puts the calculator form under a menu bar and opens the pair and About windows from there. The
 * constructor makes the form, then the menus, and only then settles the size and place, which
 * depend on both. ShowPairForm makes the pair window once and reuses it, passing the form's
 * current texts and separator at each call.
 */
#include "ui/MainWindow.h"

#include "calc/form_model.h"
#include "ostrevo/identity.h"
#include "ui/About.h"
#include "ui/Main.h"
#include "ui/Pair.h"
#include "ui/bring_to_front.h"
#include "ui/qt_text.h"

#include <QLayout>
#include <QMenuBar>
#include <QScreen>

using ostrevo::ui::FromUtf8;
using ostrevo::ui::UiText;

namespace {

// A menu's text with its access key on the first letter, as Windows and
// Qt mark it.
QString MenuText(ostrevo::TTextKey key, ostrevo::TLanguage language) {
    return QStringLiteral("&") + UiText(key, language);
}

} // namespace

TMainWindow::TMainWindow(ostrevo::TLanguage language, QWidget* parent)
    : QMainWindow(parent)
    , language_(language) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(FromUtf8(ostrevo::ProductTitle));
    form_ = new TMainForm(language_, this);
    setCentralWidget(form_);
    CreateMenus();
    // The form is fixed; the window is the form and the menu bar, no more.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Takes the final size now, before the first showing, so that rect() below is right for
    // centring.
    adjustSize();

    if (const QScreen* screen = this->screen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - rect().center());
    }
}

// The form and the pair window are children of this window, so Qt deletes them; the raw pointers
// own nothing.
TMainWindow::~TMainWindow() = default;

void TMainWindow::CreateMenus() {
    QMenu* calculation = menuBar()->addMenu(MenuText(ostrevo::tkCalculationMenu, language_));
    QAction* findPairs = calculation->addAction(MenuText(ostrevo::tkFindPairsItem, language_));
    findPairs->setObjectName(QStringLiteral("ActFindPairs"));
    findPairs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(findPairs, &QAction::triggered, this, &TMainWindow::ShowPairForm);
    calculation->addSeparator();
    QAction* exit = calculation->addAction(MenuText(ostrevo::tkExitItem, language_));
    exit->setObjectName(QStringLiteral("ActExit"));
    // Exit takes the same way as the title bar's close button.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(MenuText(ostrevo::tkHelpMenu, language_));
    QAction* about = help->addAction(MenuText(ostrevo::tkAboutItem, language_));
    about->setObjectName(QStringLiteral("ActAbout"));
    connect(about, &QAction::triggered, this, &TMainWindow::ShowAbout);
    calculation->setObjectName(QStringLiteral("MnuCalculation"));
    help->setObjectName(QStringLiteral("MnuHelp"));
}

// Closing the pair window only hides it, so a later call finds the same one with its state.
void TMainWindow::ShowPairForm() {
    if (!pairForm_) {
        pairForm_ = new TPairForm(language_, this);
    }
    // The texts are handed over on each call, but Open takes them up only while the pair window is
    // hidden.
    pairForm_->Open(form_->FieldText(ostrevo::cfOutputVoltage), form_->FieldText(ostrevo::cfR1Res),
                    form_->DecimalSeparator());
}

void TMainWindow::ShowAbout() {
    // The same modal window as the form's button, fresh for each showing.
    TAboutForm about(language_, this);
    about.exec();
}

void TMainWindow::RestoreInstance() {
    ostrevo::ui::BringToFront(*this);
}

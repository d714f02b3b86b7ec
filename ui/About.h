#pragma once

#include "calc/texts.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>

namespace Ui {
class TAboutForm;
}

// The About window: the version text and a link to the developers' site.
// Built for one showing and destroyed after it.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    // In the language, placed over the centre of mainWindow (or the screen
    // without one).
    explicit TAboutForm(ostrevo::TLanguage language, QWidget* mainWindow = nullptr);
    ~TAboutForm() override;

    // How the link reaches the user's browser: QDesktopServices::openUrl
    // unless replaced, so tests can watch the request without a browser.
    using UrlOpener = std::function<void(const QUrl&)>;
    static void SetUrlOpener(UrlOpener opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate();
    // Returns true when the character was used up.
    bool FormKeyPress(QChar key);
    void LblProgSiteMouseEnter();
    void LblProgSiteMouseLeave();
    void LblProgSiteClick();

    void PlaceOver(const QWidget* mainWindow);
    void SetLinkColour(const QColor& colour);
    void GiveCursorBack();

    std::unique_ptr<Ui::TAboutForm> ui;
    bool handCursorShown_ = false;
};

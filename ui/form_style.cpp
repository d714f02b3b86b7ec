#include "ui/form_style.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QWidget>

namespace ostrevo::ui {
namespace {

// fonts-wine installs its faces for Wine only, outside fontconfig's folders;
// registering them with the application makes "Tahoma" resolve to them.
void RegisterWineTahoma() {
    static const bool done = [] {
        for (const char* path :
             {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QString::fromLatin1(path))) {
                QFontDatabase::addApplicationFont(QString::fromLatin1(path));
            }
        }
        return true;
    }();
    (void)done;
}

QFont PixelFont(const QStringList& families, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

QFont VerdanaFont(int pixelSize, bool bold) {
    QFont font = PixelFont({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}, pixelSize);
    font.setBold(bold);
    // DejaVu Sans (and Verdana) has every letter the program writes, Latin,
    // Cyrillic, Greek and the signs: a font that needs no stand-ins spares
    // fontconfig's list of them for each script, among the dearest steps of
    // the start. Wine's Tahoma lacks Ω and θ, so the form's font keeps it.
    font.setStyleStrategy(QFont::NoFontMerging);
    // DejaVu Sans runs about 2 % wider than Verdana ("Выходное напряжение" at
    // 16 px: 194 px against the 191 px its label was measured for); narrowed
    // to 97 % it keeps every caption inside its rectangle.
    // Verdana itself, where installed, is drawn as is. The face is asked of the
    // narrowed font, the one the controls draw with where Verdana is missing,
    // so the question loads no face that nothing uses.
    font.setStretch(97);
    static const bool verdana = QFontInfo(font).family() == QLatin1String("Verdana");
    if (verdana) {
        font.setStretch(QFont::Unstretched);
    }
    return font;
}

void ApplyFormStyle(QWidget& form, FormFont font) {
    QPalette white = form.palette();
    white.setColor(QPalette::Window, Qt::white);
    form.setPalette(white);
    form.setAutoFillBackground(true);
    if (font == FormFont::Shown) {
        RegisterWineTahoma();
    }
    form.setFont(PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")}, 11));
}

} // namespace ostrevo::ui

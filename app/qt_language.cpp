/*
 * Swaps the Qt translator installed for the process, remembering the current one in a static
 * pointer between calls.
 */
#include "app/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace ostrevo {

bool UseLanguage(TLanguage language) {
    // Qt's texts are English already; another language takes its catalog.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts != nullptr) {
        // Taken out before deletion, so Qt is not left holding a dead translator.
        QCoreApplication::removeTranslator(qtTexts);
        delete qtTexts;
        qtTexts = nullptr;
    }
    if (language == lgEnglish) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    const QString code = QString::fromLatin1(LanguageCode(language));
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // Installing does not transfer ownership, so the static pointer keeps the translator for the
    // next call.
    qtTexts = translator.release();
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

} // namespace ostrevo

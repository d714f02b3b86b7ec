/*
 * Strips the language option from the command line in place and applies a chosen language to the
 * program and to Qt. Parsing changes only argc and argv and reports through its result. Switching
 * keeps the installed translator in a static pointer, so a repeated call replaces the earlier one.
 */
#include "app/language_option.h"

#include "calc/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <string_view>

namespace ostrevo {

TLanguageOption TakeLanguageOption(int& argc, char** argv) {
    constexpr std::string_view Name = "--language";
    TLanguageOption option;
    int kept = argc > 0 ? 1 : 0;
    for (int index = kept; index < argc; ++index) {
        const std::string_view arg = argv[index];
        std::optional<std::string_view> value;
        if (arg == Name) {
            if (index + 1 < argc) {
                value = argv[++index];
            } else {
                option.error = "option --language needs a value";
            }
        } else if (arg.starts_with(Name) && arg.size() > Name.size() && arg[Name.size()] == '=') {
            value = arg.substr(Name.size() + 1);
        } else {
            // Compacts in place: kept never passes index, so no unread argument is overwritten.
            // With ostrevo --language en -x, the -x moves to slot 1 and argc becomes 2.
            argv[kept++] = argv[index];
            continue;
        }
        if (value) {
            // The last one counts, as with ostrevo-calc.
            option.language = LanguageByCode(*value);
            // A valid later value clears an earlier error.
            option.error = option.language ? std::string()
                                           : "--language takes " + LanguageChoices() + ", not '" +
                                                 std::string(*value) + "'";
        }
    }
    argv[kept] = nullptr;
    argc = kept;
    // A bare option at the end can follow a valid one; the error wins.
    if (!option.error.empty()) {
        option.language.reset();
    }
    return option;
}

bool UseLanguage(TLanguage language) {
    SetLanguage(language);
    // Qt's texts are English already; another language takes its catalog.
    static QTranslator* qtTexts = nullptr;
    if (qtTexts != nullptr) {
        QCoreApplication::removeTranslator(qtTexts);
        delete qtTexts;
        qtTexts = nullptr;
    }
    if (language == lgEnglish) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    const QString code = QString::fromLatin1(LanguageCode(language));
    // On failure no translator from here stays installed, though SetLanguage has already run.
    if (!translator->load(QStringLiteral("qtbase_") + code,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    qtTexts = translator.release();
    QCoreApplication::installTranslator(qtTexts);
    return true;
}

} // namespace ostrevo

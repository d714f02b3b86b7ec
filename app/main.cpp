#include "app/application.h"
#include "app/qt_language.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "calc/language.h"
#include "ostrevo/identity.h"
#include "ui/MainWindow.h"
#include "ui/png_style.h"
#include "ui/resources.h"

#include <QString>
#include <QTimer>

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    // The language first, so that whatever the program shows speaks it: the
    // option's, else the user's.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ostrevo::TLanguage userLanguage = ostrevo::EnvironmentLanguage();
    const ostrevo::TLanguageOption languageOption = ostrevo::FindLanguageOption(args, userLanguage);
    if (!languageOption.error.empty()) {
        std::fprintf(stderr, "ostrevo: %s\n", languageOption.error.c_str());
        return 64; // a usage error, as ostrevo-calc reports one
    }
    const ostrevo::TLanguage language = languageOption.language.value_or(userLanguage);

    // The single-instance guard: when a copy already runs it is asked to come
    // to the front and this process ends before any window exists.
    ostrevo::SingleInstanceGuard instanceGuard;
    if (const auto exitCode = instanceGuard.runStartUp(argc, argv))
        return *exitCode;

    ostrevo::Application app(argc, argv);
    ostrevo::QuitOnTerminationSignals(app);
    QApplication::setStyle(new ostrevo::ui::PngIconStyle);
    ostrevo::UseLanguage(language);

    // The application name, not the display name: Qt on X11 appends a display
    // name to every window title, and the boxes' captions must stay exact.
    QApplication::setApplicationName(QStringLiteral(OSTREVO_PRODUCT_NAME));
    QApplication::setApplicationVersion(QStringLiteral(OSTREVO_VERSION));
    // Lets Wayland shells match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(OSTREVO_APP_ID));

    // A top-level window carries its own taskbar button on every Qt platform,
    // so nothing stands between the process and its window.
    TMainWindow mainWindow(language);
    mainWindow.show();
    // The icon follows the window's first appearance: the title bar and the
    // task bar take it a moment later, and its four sizes are not decoded on
    // the way to the window.
    QTimer::singleShot(0, &mainWindow,
                       [] { QApplication::setWindowIcon(ostrevo::ui::ApplicationIcon()); });
    instanceGuard.serve(mainWindow, [&mainWindow] { mainWindow.RestoreInstance(); });

    return QApplication::exec();
}

/*
 * Passes events on to Qt and turns a std::exception thrown on the way into an error box.
 */
#include "app/application.h"

#include "ui/error_box.h"

#include <exception>

namespace ostrevo {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ui::ShowGeneralError(error);
        // The event counts as not handled.
        return false;
    }
}

} // namespace ostrevo

#pragma once

#include <QApplication>

namespace ostrevo {

// The application object. Qt cannot carry an exception through its event
// loop, so every error that escapes a handler of the program is caught where
// Qt hands the event over, and shown in the general error box; the program
// then carries on with the window as it was.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ostrevo

#pragma once

class QCoreApplication;

namespace ostrevo {

// SIGTERM, SIGINT and SIGHUP end the event loop instead of the process, so
// that the program leaves as it does from its window: the single-instance
// marker and channel are removed, and the next start need not first clear
// what a killed copy left behind. Session managers end programs this way at
// log-out. Call once, after the application object exists.
void QuitOnTerminationSignals(QCoreApplication& app);

} // namespace ostrevo

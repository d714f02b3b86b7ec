#include "app/single_instance.h"

#include "ostrevo/identity.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace ostrevo {

namespace {

// Between two looks for a copy that is still opening its channel.
constexpr unsigned long RetryPauseMs = 10;

QString SystemText(int code) {
    if (code == 0)
        code = EIO; // the call failed without saying why
    return QString::fromStdString(std::generic_category().message(code));
}

// OSTREVO_TRACE_ACTIVATION makes the running copy report on stdout what it
// does with the channel, so tests can watch it from outside; "minimized"
// also minimizes the window once it is up, as a user would.
QByteArray TraceMode() {
    return qgetenv("OSTREVO_TRACE_ACTIVATION");
}

void Trace(const QString& line) {
    std::printf("instance: %s\n", qPrintable(line));
    std::fflush(stdout);
}

QString DescribeState(const QWidget& window) {
    if (!window.isVisible())
        return QStringLiteral("hidden");
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized)
        return QStringLiteral("minimized");
    if (state & Qt::WindowFullScreen)
        return QStringLiteral("fullscreen");
    if (state & Qt::WindowMaximized)
        return QStringLiteral("maximized");
    return QStringLiteral("normal");
}

} // namespace

RuntimeDirectory InstanceDirectory() {
    // QStandardPaths needs no application object for this location; it checks
    // that XDG_RUNTIME_DIR belongs to the user with mode 0700 and otherwise
    // makes such a folder in the temporary directory.
    errno = 0;
    RuntimeDirectory directory;
    directory.path = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.path.isEmpty())
        directory.error = SystemText(errno);
    return directory;
}

InstanceLookup FindRunningInstance(QLockFile& marker, const QString& channelPath,
                                   QDeadlineTimer deadline) {
    InstanceLookup lookup;
    errno = 0;
    if (marker.tryLock(0)) {
        lookup.marker = MarkerState::Created;
        return lookup;
    }
    // QLockFile returns straight after the failed create, leaving its errno.
    const int cause = errno;
    if (marker.error() != QLockFile::LockFailedError) {
        lookup.marker = MarkerState::Failed;
        lookup.error = SystemText(cause);
        return lookup;
    }
    lookup.marker = MarkerState::Exists;
    lookup.runningCopy = ConnectToRunningInstance(channelPath, deadline);
    return lookup;
}

SingleInstanceGuard::SingleInstanceGuard()
    : SingleInstanceGuard(InstanceDirectory()) {}

SingleInstanceGuard::SingleInstanceGuard(RuntimeDirectory directory,
                                         std::chrono::milliseconds patience)
    : directory_(std::move(directory))
    , patience_(patience)
    , marker_(directory_.path + QLatin1Char('/') + QLatin1String(InstanceObjectName) +
              QLatin1String(".lock")) {
    // Held for the whole life of the process, so age never makes it stale;
    // QLockFile still clears the file of a holder that has died.
    marker_.setStaleLockTime(0);
}

SingleInstanceGuard::~SingleInstanceGuard() {
    channel_.reset();
    marker_.unlock();
}

QString SingleInstanceGuard::channelPath() const {
    return directory_.path + QLatin1Char('/') + QLatin1String(InstanceObjectName);
}

SingleInstanceGuard::Claim SingleInstanceGuard::claim() {
    if (directory_.path.isEmpty()) {
        error_ = directory_.error;
        return Claim::Failed;
    }
    // A second pass only follows a marker that changed hands during the
    // first, so that launches which lost a takeover reach the one that won.
    for (int pass = 0; pass < 2; ++pass) {
        if (const auto outcome = lookForRunningCopy())
            return *outcome;
        switch (takeOverAbandonedMarker()) {
        case Takeover::Taken:
            openChannel();
            return Claim::FirstCopy;
        case Takeover::Changing:
            continue;
        case Takeover::Held:
            return Claim::Unguarded;
        }
    }
    return Claim::Unguarded;
}

std::optional<SingleInstanceGuard::Claim> SingleInstanceGuard::lookForRunningCopy() {
    // The holder of the marker may be a copy that has not yet opened its
    // channel, or one that is closing; both settle within the patience.
    const QDeadlineTimer deadline(patience_);
    for (;;) {
        InstanceLookup lookup = FindRunningInstance(marker_, channelPath(), deadline);
        switch (lookup.marker) {
        case MarkerState::Created:
            openChannel();
            return Claim::FirstCopy;
        case MarkerState::Failed:
            error_ = lookup.error;
            return Claim::Failed;
        case MarkerState::Exists:
            if (lookup.runningCopy &&
                SendRestoreRequest(lookup.runningCopy, deadline) == Delivery::Delivered)
                return Claim::Handed;
            break;
        }
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(RetryPauseMs);
    }
}

bool SingleInstanceGuard::markerIsOld() const {
    // A marker younger than the wait may be one that a new holder is
    // creating this very moment, before it has locked it.
    const QFileInfo file(marker_.fileName());
    const qint64 age = file.lastModified().msecsTo(QDateTime::currentDateTime());
    return file.exists() && qAbs(age) >= patience_.count();
}

SingleInstanceGuard::Takeover SingleInstanceGuard::takeOverAbandonedMarker() {
    // QLockFile judges a marker stale by the PID and host written in it,
    // which a reused PID or a renamed host can fool, and never judges a file
    // whose writer died before writing it. The lock the operating system
    // holds for a live holder cannot be fooled: removeStaleLockFile() deletes
    // the file only when it can take that lock itself.
    if (!markerIsOld())
        return Takeover::Changing;
    // One launch at a time: two that remove the same old file could each
    // delete the marker the other has just made.
    QLockFile takeover(marker_.fileName() + QLatin1String(".takeover"));
    if (!takeover.tryLock(0) || !markerIsOld())
        return Takeover::Changing;
    if (!marker_.removeStaleLockFile())
        return Takeover::Held;
    return marker_.tryLock(0) ? Takeover::Taken : Takeover::Changing;
}

void SingleInstanceGuard::openChannel() {
    QString why;
    channel_ = InstanceServer::open(channelPath(), &why);
    if (!channel_)
        qWarning(OSTREVO_PRODUCT_NAME ": no activation channel at %s: %s",
                 qPrintable(channelPath()), qPrintable(why));
}

std::optional<int> SingleInstanceGuard::runStartUp(int& argc, char** argv) {
    const Claim outcome = claim();
    switch (outcome) {
    case Claim::Handed:
        return 0;
    case Claim::Failed: {
        QApplication app(argc, argv);
        ShowMarkerFailure(error_);
        return 1;
    }
    case Claim::Unguarded:
        if (!TraceMode().isEmpty())
            Trace(QStringLiteral("unguarded"));
        return std::nullopt;
    case Claim::FirstCopy:
        return std::nullopt;
    }
    return std::nullopt;
}

void SingleInstanceGuard::serve(QWidget& window, std::function<void()> restore) {
    const QByteArray mode = TraceMode();
    const bool traced = !mode.isEmpty();
    if (mode == "minimized")
        window.showMinimized();
    if (!channel_)
        return;

    QObject::connect(
        channel_.get(), &InstanceServer::restoreRequested, &window,
        [&window, restore = std::move(restore), traced] {
            const QString before = DescribeState(window);
            restore();
            if (traced)
                Trace(QStringLiteral("restored %1 -> %2").arg(before, DescribeState(window)));
        });
    // Close the channel while the application object still exists; the
    // marker follows when the guard goes.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, channel_.get(), &InstanceServer::close);
    channel_->serve();
    if (traced)
        Trace(QStringLiteral("serving"));
}

void ShowMarkerFailure(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(OSTREVO_PRODUCT_NAME), text,
                    QMessageBox::Ok);
    box.exec();
}

} // namespace ostrevo

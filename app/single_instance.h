#pragma once

#include "app/instance_channel.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ostrevo {

// The name of the marker of a running copy: its lock file is this name with
// ".lock", and the activation channel's socket is this name itself.
inline constexpr char InstanceObjectName[] = "OstrevoMapFerun";

// Where the marker and the channel live: the user's runtime directory
// (XDG_RUNTIME_DIR when it is the user's own, else a private folder in the
// temporary directory), so they are per user and a test can move them.
struct RuntimeDirectory {
    QString path;  // empty when neither can be had
    QString error; // then the system's text for why
};
RuntimeDirectory InstanceDirectory();

enum class MarkerState {
    Created, // this process is the first copy and holds the marker
    Exists,  // another process holds it
    Failed,  // it could not be created
};

struct InstanceLookup {
    MarkerState marker = MarkerState::Failed;
    // The running copy's channel, when the marker exists and a copy listens.
    InstanceConnection runningCopy;
    // The system's text for the failure, when the marker could not be created.
    QString error;
};

// One look for a running copy: create the marker; if it already exists,
// connect to the copy that holds it. The lock lives as long as the process:
// the operating system drops it on exit, crash or SIGKILL alike.
InstanceLookup FindRunningInstance(QLockFile& marker, const QString& channelPath,
                                   QDeadlineTimer deadline);

// Start-up step 1 and the running copy's end of the channel.
class SingleInstanceGuard {
public:
    enum class Claim {
        FirstCopy, // the marker is ours, and the channel open if it could be
        Handed,    // a running copy took the activation request
        Unguarded, // the marker is held, but its holder never answered
        Failed,    // the marker could not be created; see errorText()
    };

    // How long a launch that finds the marker keeps trying to reach its holder.
    static constexpr std::chrono::milliseconds DefaultPatience{2000};

    SingleInstanceGuard();
    explicit SingleInstanceGuard(RuntimeDirectory directory,
                                 std::chrono::milliseconds patience = DefaultPatience);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Takes the marker or hands the activation request to the copy holding
    // it. Needs no application object and creates none.
    Claim claim();
    QString errorText() const { return error_; }
    bool holdsMarker() const { return marker_.isLocked(); }
    QString channelPath() const;

    // The program's step 1: returns the exit code when this process is to end
    // here. A failure is shown in a message box, for which alone it makes an
    // application object.
    std::optional<int> runStartUp(int& argc, char** argv);

    // Once the window is up: every request received, including one queued
    // while the window was being made, runs restore. Call with the
    // application object alive.
    void serve(QWidget& window, std::function<void()> restore);

private:
    enum class Takeover {
        Taken,    // the marker was abandoned and is now ours
        Changing, // it is new, or being replaced: look for its holder again
        Held,     // a live process holds it
    };

    std::optional<Claim> lookForRunningCopy();
    bool markerIsOld() const;
    Takeover takeOverAbandonedMarker();
    void openChannel();

    RuntimeDirectory directory_;
    std::chrono::milliseconds patience_;
    QLockFile marker_;
    // Declared after the marker, so it closes first: the socket file goes
    // before the lock that protects it.
    std::unique_ptr<InstanceServer> channel_;
    QString error_;
};

// The plain message box of a marker failure: the system's text and one OK.
// Needs the application object.
void ShowMarkerFailure(const QString& text);

} // namespace ostrevo

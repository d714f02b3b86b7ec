#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <utility>

class QSocketNotifier;

namespace ostrevo {

// The running copy's end of the activation channel, a local socket that only
// the marker's holder opens. The socket starts listening at once, before the
// application object exists, so a later launch can queue its request from the
// moment the marker is held; requests are read only once serve() has run, on
// the GUI thread, after the window is up.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    // Opens the listening socket at path. Whatever lies at path is the
    // leftover of a copy that died holding the marker, since the caller holds
    // it now, and is removed first. On failure returns null and sets *error to
    // the system's text.
    static std::unique_ptr<InstanceServer> open(const QString& path, QString* error);
    ~InstanceServer() override;

    // Starts taking connections; needs the application object. Each client
    // gets ConnectionTimeout to send the exact request, whatever others do.
    void serve();
    // Stops listening and removes the socket file. A copy that is closing
    // calls it before it lets go of the marker, so it never removes a newer
    // holder's socket.
    void close();

    static constexpr int ConnectionTimeout = 1000; // ms

signals:
    void restoreRequested();

private:
    explicit InstanceServer(const QString& path);
    void takeConnections();

    QString path_;
    int listening_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // Parent of the connections being read, so that close() drops them too.
    QObject connections_;
};

// A connection to the running copy; the socket closes with it.
class InstanceConnection {
public:
    InstanceConnection() = default;
    explicit InstanceConnection(int fd)
        : fd_(fd) {}
    InstanceConnection(InstanceConnection&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)) {}
    InstanceConnection& operator=(InstanceConnection&& other) noexcept;
    ~InstanceConnection();

    explicit operator bool() const { return fd_ >= 0; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Connects to the running copy's channel; empty when nobody listens there.
InstanceConnection ConnectToRunningInstance(const QString& path, QDeadlineTimer deadline);

enum class Delivery {
    Delivered, // the copy acknowledged it, or holds it queued
    Refused,   // the copy went away or turned the request down
};

// Sends the activation request and waits for the acknowledgement. A copy
// that is still starting holds a queued request without answering yet; one
// still connected at the deadline has the request and will act on it.
Delivery SendRestoreRequest(InstanceConnection& runningCopy, QDeadlineTimer deadline);

} // namespace ostrevo

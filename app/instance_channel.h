#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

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
    void readRequest(QLocalSocket* client);

    QString path_;
    qintptr listening_ = -1; // opened early, handed to server_ by serve()
    QLocalServer* server_ = nullptr;
};

// Connects to the running copy's channel; null when nobody listens there.
std::unique_ptr<QLocalSocket> ConnectToRunningInstance(const QString& path,
                                                       QDeadlineTimer deadline);

enum class Delivery {
    Delivered, // the copy acknowledged it, or holds it queued
    Refused,   // the copy went away or turned the request down
};

// Sends the activation request and waits for the acknowledgement. A copy
// that is still starting holds a queued request without answering yet; one
// still connected at the deadline has the request and will act on it.
Delivery SendRestoreRequest(QLocalSocket& runningCopy, QDeadlineTimer deadline);

} // namespace ostrevo

#include "instance_channel.h"

#include "instance_frame.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace ostrevo {

namespace {

int remainingMs(const QDeadlineTimer& deadline) {
    const qint64 left = deadline.remainingTime();
    return left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX));
}

#ifdef Q_OS_UNIX
// Room for every launch of a crowded start at once; more wait for a retry.
constexpr int ListenBacklog = 64;

// A plain listening Unix socket. QLocalServer could bind it too, but only
// with an event dispatcher, which exists only with the application object;
// binding here lets the channel open in the same step as the marker and
// QLocalServer adopt it later. Returns -1 with errno set on failure.
int listenAt(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // The socket file is born user-only (QLocalServer's UserAccessOption):
    // no moment exists in which another account could connect. Nothing else
    // runs yet, so changing the process-wide mask briefly is safe.
    const mode_t previousMask = ::umask(S_IRWXG | S_IRWXO);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previousMask);
    if (!bound || ::listen(fd, ListenBacklog) != 0) {
        const int cause = errno;
        ::close(fd);
        if (bound)
            ::unlink(path.constData());
        errno = cause;
        return -1;
    }
    return fd;
}
#endif

} // namespace

InstanceServer::InstanceServer(const QString& path)
    : path_(path) {}

std::unique_ptr<InstanceServer> InstanceServer::open(const QString& path, QString* error) {
    std::unique_ptr<InstanceServer> channel(new InstanceServer(path));
    QLocalServer::removeServer(path);
#ifdef Q_OS_UNIX
    errno = 0;
    channel->listening_ = listenAt(QFile::encodeName(path));
    if (channel->listening_ < 0) {
        if (error)
            *error = QString::fromStdString(std::generic_category().message(errno));
        return nullptr;
    }
#else
    Q_UNUSED(error);
#endif
    return channel;
}

InstanceServer::~InstanceServer() {
    close();
}

void InstanceServer::serve() {
    if (server_)
        return;
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::takeConnections);
#ifdef Q_OS_UNIX
    server_->listen(listening_);
    listening_ = -1; // the server owns it now, and removes the file when it closes
#else
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(path_);
#endif
}

void InstanceServer::close() {
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
#ifdef Q_OS_UNIX
    if (listening_ >= 0) {
        ::close(static_cast<int>(listening_));
        ::unlink(QFile::encodeName(path_).constData());
        listening_ = -1;
    }
#endif
}

void InstanceServer::takeConnections() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        // One byte past a request is enough to know the client sent more.
        client->setReadBufferSize(RequestSize + 1);
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readRequest(client); });
        // A client that sends nothing is cut off; it holds up no one else,
        // since every connection is read only when its own data arrives.
        QTimer::singleShot(ConnectionTimeout, client, [client] {
            client->abort();
            client->deleteLater();
        });
        if (client->bytesAvailable() > 0)
            readRequest(client);
    }
}

void InstanceServer::readRequest(QLocalSocket* client) {
    switch (JudgeRequest(client->peek(RequestSize + 1))) {
    case RequestVerdict::Incomplete:
        return;
    case RequestVerdict::Rejected:
        client->abort();
        client->deleteLater();
        return;
    case RequestVerdict::Exact:
        client->read(RequestSize);
        client->write(&RequestAck, 1);
        client->disconnectFromServer();
        emit restoreRequested();
        return;
    }
}

std::unique_ptr<QLocalSocket> ConnectToRunningInstance(const QString& path,
                                                       QDeadlineTimer deadline) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    // A local connect finishes at once, unless the backlog is full.
    if (socket->state() == QLocalSocket::ConnectingState)
        socket->waitForConnected(remainingMs(deadline));
    if (socket->state() != QLocalSocket::ConnectedState)
        return nullptr;
    return socket;
}

Delivery SendRestoreRequest(QLocalSocket& runningCopy, QDeadlineTimer deadline) {
    const QByteArray frame = RestoreRequestFrame();
    if (runningCopy.write(frame) != frame.size())
        return Delivery::Refused;
    while (runningCopy.bytesToWrite() > 0 && runningCopy.waitForBytesWritten(remainingMs(deadline)))
        ;
    if (runningCopy.bytesToWrite() > 0)
        return Delivery::Refused;

    if (runningCopy.waitForReadyRead(remainingMs(deadline))) {
        char answer = 0;
        return runningCopy.read(&answer, 1) == 1 && answer == RequestAck ? Delivery::Delivered
                                                                         : Delivery::Refused;
    }
    // No answer yet: a copy still starting holds the request queued. Had it
    // gone away or rejected the request, the connection would be closed.
    return runningCopy.state() == QLocalSocket::ConnectedState ? Delivery::Delivered
                                                               : Delivery::Refused;
}

} // namespace ostrevo

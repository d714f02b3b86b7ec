#include "app/instance_channel.h"

#include "app/instance_frame.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

// The channel is a plain Unix socket watched by QSocketNotifier: Qt's local
// socket classes would pull the network module and its libraries into every
// start of the program, for four bytes and an answer.

namespace ostrevo {

#ifdef Q_OS_UNIX
namespace {

// Room for every launch of a crowded start at once; more wait for a retry.
constexpr int ListenBacklog = 64;

int RemainingMs(const QDeadlineTimer& deadline) {
    const qint64 left = deadline.remainingTime();
    return left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX));
}

bool AddressOf(const QByteArray& path, sockaddr_un* address) {
    *address = {};
    address->sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(address->sun_path))) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address->sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// Bound and listening here, not when the loop runs, so that the channel opens
// in the same step as the marker. Returns -1 with errno set on failure.
int ListenAt(const QByteArray& path) {
    sockaddr_un address;
    if (!AddressOf(path, &address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // The socket file is born user-only: no moment exists in which another
    // account could connect. Nothing else runs yet, so changing the
    // process-wide mask briefly is safe.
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

// Waits for events on fd until the deadline: > 0 when they came (or the
// connection broke), 0 when the deadline passed first, < 0 on error.
int WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, RemainingMs(deadline));
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

// One client of the channel. It is read only when its own data arrives, and
// never past one byte more than a request, so neither silence nor a flood
// holds up anyone else.
class RequestReader : public QObject {
public:
    RequestReader(int fd, InstanceServer* server, QObject* parent)
        : QObject(parent)
        , fd_(fd)
        , server_(server)
        , notifier_(fd, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { read(); });
        QTimer::singleShot(InstanceServer::ConnectionTimeout, this, [this] { drop(); });
    }
    ~RequestReader() override {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    void read() {
        char chunk[RequestSize + 1];
        const auto room = static_cast<size_t>(RequestSize + 1 - received_.size());
        const ssize_t got = ::recv(fd_, chunk, room, 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (got <= 0) {
            drop();
            return;
        }
        received_.append(chunk, got);
        switch (JudgeRequest(received_)) {
        case RequestVerdict::Incomplete:
            return;
        case RequestVerdict::Rejected:
            drop();
            return;
        case RequestVerdict::Exact:
            ::send(fd_, &RequestAck, 1, MSG_NOSIGNAL);
            drop();
            emit server_->restoreRequested();
            return;
        }
    }

    void drop() {
        notifier_.setEnabled(false);
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        deleteLater();
    }

    int fd_;
    InstanceServer* server_;
    QSocketNotifier notifier_;
    QByteArray received_;
};

} // namespace

InstanceServer::InstanceServer(const QString& path)
    : path_(path) {}

std::unique_ptr<InstanceServer> InstanceServer::open(const QString& path, QString* error) {
    std::unique_ptr<InstanceServer> channel(new InstanceServer(path));
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    errno = 0;
    channel->listening_ = ListenAt(name);
    if (channel->listening_ < 0) {
        if (error)
            *error = QString::fromStdString(std::generic_category().message(errno));
        return nullptr;
    }
    return channel;
}

InstanceServer::~InstanceServer() {
    close();
}

void InstanceServer::serve() {
    if (notifier_ || listening_ < 0)
        return;
    notifier_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &InstanceServer::takeConnections);
}

void InstanceServer::close() {
    delete notifier_;
    notifier_ = nullptr;
    const QObjectList readers = connections_.children();
    qDeleteAll(readers);
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlink(QFile::encodeName(path_).constData());
        listening_ = -1;
    }
}

void InstanceServer::takeConnections() {
    for (;;) {
        const int client = ::accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client >= 0)
            new RequestReader(client, this, &connections_);
        else if (errno != EINTR && errno != ECONNABORTED)
            return;
    }
}

InstanceConnection& InstanceConnection::operator=(InstanceConnection&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceConnection::~InstanceConnection() {
    if (fd_ >= 0)
        ::close(fd_);
}

InstanceConnection ConnectToRunningInstance(const QString& path, QDeadlineTimer deadline) {
    sockaddr_un address;
    if (!AddressOf(QFile::encodeName(path), &address))
        return {};
    InstanceConnection connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection)
        return {};
    // A local connect finishes at once unless the backlog is full. Then a
    // non-blocking one fails outright and poll() has nothing to wait for,
    // while a blocking one waits for room, for as long as the send timeout.
    const int waitMs = std::max(RemainingMs(deadline), deadline.isForever() ? 0 : 1);
    const timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(connection.fd(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    int connected;
    do
        connected =
            ::connect(connection.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected != 0)
        return {};
    const int flags = ::fcntl(connection.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(connection.fd(), F_SETFL, flags | O_NONBLOCK) != 0)
        return {};
    return connection;
}

Delivery SendRestoreRequest(InstanceConnection& runningCopy, QDeadlineTimer deadline) {
    const int fd = runningCopy.fd();
    const QByteArray frame = RestoreRequestFrame();
    qsizetype sent = 0;
    while (sent < frame.size()) {
        const ssize_t wrote = ::send(fd, frame.constData() + sent,
                                     static_cast<size_t>(frame.size() - sent), MSG_NOSIGNAL);
        if (wrote > 0)
            sent += wrote;
        else if (wrote < 0 && errno == EINTR)
            continue;
        else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                 WaitFor(fd, POLLOUT, deadline) > 0)
            continue;
        else
            return Delivery::Refused;
    }

    const int answered = WaitFor(fd, POLLIN, deadline);
    // No answer yet: a copy still starting holds the request queued. Had it
    // gone away or rejected the request, poll would have seen it closed.
    if (answered == 0)
        return Delivery::Delivered;
    char answer = 0;
    if (answered < 0 || ::recv(fd, &answer, 1, 0) != 1)
        return Delivery::Refused;
    return answer == RequestAck ? Delivery::Delivered : Delivery::Refused;
}

#else
// Elsewhere the program runs without a channel: the first copy warns once, and
// a later launch carries on as a copy of its own after the wait.

InstanceServer::InstanceServer(const QString& path)
    : path_(path) {}

std::unique_ptr<InstanceServer> InstanceServer::open(const QString&, QString* error) {
    if (error)
        *error = QString::fromStdString(std::generic_category().message(ENOSYS));
    return nullptr;
}

InstanceServer::~InstanceServer() = default;
void InstanceServer::serve() {}
void InstanceServer::close() {}
void InstanceServer::takeConnections() {}

InstanceConnection& InstanceConnection::operator=(InstanceConnection&& other) noexcept {
    fd_ = std::exchange(other.fd_, -1);
    return *this;
}

InstanceConnection::~InstanceConnection() = default;

InstanceConnection ConnectToRunningInstance(const QString&, QDeadlineTimer) {
    return {};
}

Delivery SendRestoreRequest(InstanceConnection&, QDeadlineTimer) {
    return Delivery::Refused;
}
#endif

} // namespace ostrevo

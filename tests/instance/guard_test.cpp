// The guard's parts inside one process: the request format, the marker and
// the channel on a private runtime directory, and the failure box.
#include "app/instance_channel.h"
#include "app/instance_frame.h"
#include "app/single_instance.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using ostrevo::Delivery;
using ostrevo::InstanceConnection;
using ostrevo::RequestVerdict;
using ostrevo::SingleInstanceGuard;

// Exercises the single-instance guard and its parts within one process, on temporary directories
// in place of the real runtime directory. A guard is first asked to claim(), which settles who
// owns the marker and opens the channel, and then to serve(), after which requests are acted on
// while the event loop runs. A test that awaits such an answer on the guard's own thread therefore
// has to wait with the QTRY macros, which keep that loop turning. FakeCopy takes the guard's place
// where a test must control accepting and answering itself. The verdict and delivery enums are
// registered as meta types so that data rows can carry them.
Q_DECLARE_METATYPE(RequestVerdict)
Q_DECLARE_METATYPE(Delivery)

namespace {

// The marker lies beside the channel and has the same name plus ".lock".
QString markerPath(const QTemporaryDir& dir) {
    return dir.filePath(QLatin1String(ostrevo::InstanceObjectName) + QLatin1String(".lock"));
}

// The second member is the error text; left empty, it says the directory was obtained.
ostrevo::RuntimeDirectory runtimeAt(const QTemporaryDir& dir) {
    return {dir.path(), {}};
}

// A marker file held by no one, as a copy that died long ago left it.
void writeAbandonedMarker(const QString& path, const QByteArray& contents) {
    QFile marker(path);
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.write(contents);
    // QLockFile judges age by the modification time, so the file is dated a minute back instead of
    // making the test wait. A failed QVERIFY here leaves only this helper; the calling test goes
    // on with the failure recorded.
    QVERIFY(marker.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                               QFileDevice::FileModificationTime));
}

// Takes int because values such as 0xF4 do not fit a signed char and would be rejected as
// narrowing in a braced list of char.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int value : values)
        out.append(static_cast<char>(value));
    return out;
}

sockaddr_un socketAddress(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The address starts zeroed, so copying at most one byte less than the array holds keeps the
    // terminating null.
    std::memcpy(address.sun_path, name.constData(),
                std::min(sizeof address.sun_path - 1, static_cast<size_t>(name.size())));
    return address;
}

// A listening socket standing in for the running copy, with no event loop:
// the test decides what happens to each client.
struct FakeCopy {
    explicit FakeCopy(const QString& path, int backlog = 8)
        : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_un address = socketAddress(path);
        // Binding has to come before listening. The flag becomes true only if both succeed, and
        // the tests check it before they connect.
        listening = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::listen(fd, backlog) == 0;
    }
    // Closing does not remove the socket file; the temporary directory, declared before the copy
    // in each test, clears it away afterwards.
    ~FakeCopy() { ::close(fd); }
    int fd;
    bool listening = false;
};

// Answers of the fake copy once it has read the request.
constexpr int CloseAtOnce = -1;
// Both special answers are negative, so neither can be mistaken for a byte to send, which is
// tested with answer >= 0.
constexpr int StaySilent = -2;

} // namespace

class GuardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each
    // row.
    void judgesRequests_data();
    void judgesRequests();

    void firstClaimOpensUserOnlyChannel();
    void requestQueuedBeforeServingIsActedOnOnceServed();
    void laterClaimIsHandedToTheRunningCopy();
    void leftoverSocketOfDeadCopyIsReplaced();
    void liveHolderWithoutChannelIsLeftAlone();
    void abandonedMarkerIsTakenOver();
    void emptyAbandonedMarkerIsTakenOver();
    void closingRemovesChannelAndMarker();
    void deliveryFollowsTheCopysAnswer_data();
    void deliveryFollowsTheCopysAnswer();
    void connectWaitsForRoomInAFullBacklog();

    void unusableDirectoryGivesSystemText();
    void missingRuntimeDirectoryGivesSystemText();
    void failureBoxShowsTextWithOneOk();
};

void GuardTest::judgesRequests_data() {
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<RequestVerdict>("verdict");

    const QByteArray request = ostrevo::RestoreRequestFrame();
    QTest::newRow("nothing yet -> incomplete") << QByteArray() << RequestVerdict::Incomplete;
    // A proper prefix of the request is not an error, since a stream may deliver the four bytes in
    // pieces.
    QTest::newRow("magic only -> incomplete") << request.left(1) << RequestVerdict::Incomplete;
    QTest::newRow("three bytes -> incomplete") << request.left(3) << RequestVerdict::Incomplete;
    // Spelt out byte by byte rather than taken from RestoreRequestFrame, so a changed frame cannot
    // go unnoticed. After magic 4F and version 01 comes the number, high byte first: 0x05F4 = 5 *
    // 256 + 244 = 1524.
    QTest::newRow("4F 01 05 F4 -> exact")
        << bytes({0x4F, 0x01, 0x05, 0xF4}) << RequestVerdict::Exact;
    // A correct start does not excuse surplus bytes: five bytes are rejected even though the first
    // four match.
    QTest::newRow("request + one byte -> rejected") << request + 'x' << RequestVerdict::Rejected;
    QTest::newRow("two requests -> rejected") << request + request << RequestVerdict::Rejected;
    // One wrong byte is enough for a rejection; the verdict must not stay Incomplete until four
    // bytes have arrived.
    QTest::newRow("wrong magic -> rejected") << bytes({0x6F}) << RequestVerdict::Rejected;
    QTest::newRow("version 2 -> rejected") << bytes({0x4F, 0x02}) << RequestVerdict::Rejected;
    // Swapped, the two number bytes would read 0xF4 * 256 + 5 = 62469.
    QTest::newRow("number low byte first -> rejected")
        << bytes({0x4F, 0x01, 0xF4, 0x05}) << RequestVerdict::Rejected;
    QTest::newRow("request 1525 -> rejected")
        << bytes({0x4F, 0x01, 0x05, 0xF5}) << RequestVerdict::Rejected;
    QTest::newRow("text line -> rejected") << QByteArray("hello\n") << RequestVerdict::Rejected;
}

void GuardTest::judgesRequests() {
    QFETCH(QByteArray, received);
    QFETCH(RequestVerdict, verdict);
    QCOMPARE(ostrevo::JudgeRequest(received), verdict);
}

void GuardTest::firstClaimOpensUserOnlyChannel() {
    QTemporaryDir dir;
    SingleInstanceGuard guard(runtimeAt(dir));
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::FirstCopy);
    QVERIFY(guard.holdsMarker());
    QVERIFY(QFileInfo::exists(markerPath(dir)));

    const QFileInfo channel(guard.channelPath());
    QVERIFY(channel.exists());
    // Only group and other bits are in the mask, so the comparison ignores whatever the owner may
    // do and fails on a single bit granted to anyone else.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(channel.permissions() & others, QFileDevice::Permissions());
}

void GuardTest::requestQueuedBeforeServingIsActedOnOnceServed() {
    QTemporaryDir dir;
    SingleInstanceGuard guard(runtimeAt(dir));
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::FirstCopy);

    // The channel listens from the claim on, before any window exists.
    QLocalSocket client;
    client.connectToServer(guard.channelPath());
    // A listening socket lets clients connect and send before anyone accepts them, so this
    // succeeds although serve() has not been called.
    QVERIFY(client.waitForConnected(1000));
    client.write(ostrevo::RestoreRequestFrame());
    QVERIFY(client.waitForBytesWritten(1000));

    QWidget window;
    window.show();
    int restored = 0;
    guard.serve(window, [&restored] { ++restored; });
    // The wait runs the event loop, in which the guard reads the queued request; a plain sleep
    // would leave it unread.
    QTRY_COMPARE_WITH_TIMEOUT(restored, 1, 5000);
    // The client must also get exactly one byte back, the acknowledgement.
    QTRY_COMPARE_WITH_TIMEOUT(client.bytesAvailable(), qint64(1), 5000);
    QCOMPARE(client.read(1), QByteArray(1, ostrevo::RequestAck));
}

void GuardTest::laterClaimIsHandedToTheRunningCopy() {
    QTemporaryDir dir;
    SingleInstanceGuard first(runtimeAt(dir));
    QCOMPARE(first.claim(), SingleInstanceGuard::Claim::FirstCopy);
    QWidget window;
    // Starts minimized so that the callback's showNormal() has an effect the test can see at the
    // end.
    window.showMinimized();
    int restored = 0;
    first.serve(window, [&] {
        ++restored;
        window.showNormal();
    });

    // The later copy runs without an event loop of its own, as at start-up;
    // the first keeps serving on this thread meanwhile.
    std::atomic<int> outcome{-1};
    std::thread later([&] {
        SingleInstanceGuard guard(runtimeAt(dir));
        outcome = static_cast<int>(guard.claim());
    });
    // Waits for the result before joining: the first guard answers from this thread's event loop,
    // and a join here would stop that loop while the later claim still needs it. The initial -1
    // means the claim has not returned yet.
    QTRY_VERIFY_WITH_TIMEOUT(outcome != -1, 5000);
    later.join();
    QCOMPARE(outcome.load(), static_cast<int>(SingleInstanceGuard::Claim::Handed));
    QTRY_COMPARE_WITH_TIMEOUT(restored, 1, 5000);
    QVERIFY(!window.isMinimized());
    QVERIFY(first.holdsMarker());
}

void GuardTest::leftoverSocketOfDeadCopyIsReplaced() {
    QTemporaryDir dir;
    const QString channelPath = dir.filePath(QLatin1String(ostrevo::InstanceObjectName));
    {
        QFile leftover(channelPath);
        // Opening for writing creates an empty plain file where the channel belongs. There is no
        // marker beside it, so nothing claims that a copy is alive.
        QVERIFY(leftover.open(QIODevice::WriteOnly));
    }
    SingleInstanceGuard guard(runtimeAt(dir));
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::FirstCopy);
    QLocalSocket client;
    client.connectToServer(channelPath);
    // Connecting proves that the plain file has given way to a listening socket.
    QVERIFY(client.waitForConnected(1000));
}

void GuardTest::liveHolderWithoutChannelIsLeftAlone() {
    QTemporaryDir dir;
    QLockFile holder(markerPath(dir));
    // The lock is taken but no channel is opened, so the guard can neither own the marker nor hand
    // its request to anyone.
    QVERIFY(holder.tryLock(0));

    SingleInstanceGuard guard(runtimeAt(dir), 300ms);
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::Unguarded);
    QVERIFY(!guard.holdsMarker());
    // isLocked() tells only what the holder itself believes; the next check makes sure that its
    // file was not deleted underneath it.
    QVERIFY(holder.isLocked());
    QVERIFY(QFileInfo::exists(markerPath(dir)));
}

void GuardTest::abandonedMarkerIsTakenOver() {
    // A marker naming a live process of this very program, yet held by no
    // one: what a SIGKILLed copy leaves when its PID has been reused.
    QTemporaryDir dir;
    QByteArray contents;
    {
        QLockFile donor(dir.filePath(QStringLiteral("donor.lock")));
        QVERIFY(donor.tryLock(0));
        QFile file(donor.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Has to be read while the donor still holds its lock, because unlocking at the end of the
        // block deletes the file. The contents name this test process, which is certainly alive.
        contents = file.readAll();
    }
    writeAbandonedMarker(markerPath(dir), contents);
    QLockFile byPidAlone(markerPath(dir));
    // Zero switches off staleness by age, which leaves QLockFile with its PID check alone. This
    // shows that the marker is a hard case before the guard is tried on it.
    byPidAlone.setStaleLockTime(0);
    QVERIFY2(!byPidAlone.tryLock(0), "the PID check alone must not see through this marker");

    SingleInstanceGuard guard(runtimeAt(dir), 300ms);
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::FirstCopy);
    QVERIFY(guard.holdsMarker());
}

void GuardTest::emptyAbandonedMarkerIsTakenOver() {
    // A copy killed between creating the file and writing its PID leaves an
    // empty marker, which no PID check can ever call stale.
    QTemporaryDir dir;
    writeAbandonedMarker(markerPath(dir), QByteArray());
    SingleInstanceGuard guard(runtimeAt(dir), 300ms);
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::FirstCopy);
    QVERIFY(guard.holdsMarker());
}

void GuardTest::closingRemovesChannelAndMarker() {
    QTemporaryDir dir;
    QString channelPath;
    {
        SingleInstanceGuard guard(runtimeAt(dir));
        QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::FirstCopy);
        channelPath = guard.channelPath();
        // Declared after the guard, so the window is destroyed first and the guard has to close
        // down without it.
        QWidget window;
        guard.serve(window, [] {});
    }
    QVERIFY(!QFileInfo::exists(channelPath));
    QVERIFY(!QFileInfo::exists(markerPath(dir)));

    // A fresh claim in the same directory confirms that nothing left behind stands in the way.
    SingleInstanceGuard next(runtimeAt(dir));
    QCOMPARE(next.claim(), SingleInstanceGuard::Claim::FirstCopy);
}

void GuardTest::deliveryFollowsTheCopysAnswer_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<Delivery>("delivery");
    QTest::newRow("acknowledged") << int(ostrevo::RequestAck) << Delivery::Delivered;
    QTest::newRow("wrong answer") << int('x') << Delivery::Refused;
    QTest::newRow("closed without answer") << CloseAtOnce << Delivery::Refused;
    // A copy still making its window holds the request and answers later.
    QTest::newRow("still connected at the deadline") << StaySilent << Delivery::Delivered;
}

void GuardTest::deliveryFollowsTheCopysAnswer() {
    QFETCH(int, answer);
    QFETCH(Delivery, delivery);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("channel"));
    FakeCopy copy(path);
    QVERIFY(copy.listening);
    InstanceConnection connection = ostrevo::ConnectToRunningInstance(path, QDeadlineTimer(2000));
    // The connection is made before the server thread exists; the kernel queues it until accept()
    // is called.
    QVERIFY(connection);

    QByteArray received;
    Delivery outcome = Delivery::Refused;
    {
        // The jthread joins at the end of this block, so received can be read afterwards without a
        // lock.
        std::jthread server([&] {
            const int client = ::accept(copy.fd, nullptr, nullptr);
            char chunk[16];
            ssize_t got = 0;
            // A stream may split the request, so reading goes on until RequestSize bytes are
            // there, or the client closes or fails.
            while (received.size() < ostrevo::RequestSize &&
                   (got = ::recv(client, chunk, sizeof chunk, 0)) > 0)
                received.append(chunk, got);
            // CloseAtOnce matches neither branch and goes straight to the close.
            if (answer >= 0) {
                const char byte = static_cast<char>(answer);
                ::send(client, &byte, 1, MSG_NOSIGNAL);
            } else if (answer == StaySilent) {
                while (::recv(client, chunk, sizeof chunk, 0) > 0) // until the launch hangs up
                    ;
            }
            ::close(client);
        });
        // With StaySilent the full 300 ms run out, and a connection that is still open then counts
        // as delivered.
        outcome = ostrevo::SendRestoreRequest(connection, QDeadlineTimer(300));
        // Replacing the connection hangs up, which ends the silent server's read loop. It must
        // happen inside the block, or the join at its end would wait forever.
        connection = InstanceConnection();
    }
    QCOMPARE(received, ostrevo::RestoreRequestFrame());
    QCOMPARE(outcome, delivery);
}

void GuardTest::connectWaitsForRoomInAFullBacklog() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("channel"));
    // Even with a backlog of 0, Linux queues a connection, so the loop below fills the queue by
    // trying instead of relying on a count.
    FakeCopy copy(path, 0);
    QVERIFY(copy.listening);
    const sockaddr_un address = socketAddress(path);
    std::vector<InstanceConnection> queued;
    for (;;) {
        // Non-blocking, so that connecting to a full queue fails at once instead of stopping the
        // test.
        InstanceConnection client(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (::connect(client.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0)
            break;
        queued.push_back(std::move(client));
        // Ends the test if the queue never seems to fill up.
        QVERIFY(queued.size() < 100);
    }
    // On a non-blocking Unix socket EAGAIN means a full backlog; another error would mean that the
    // loop stopped for the wrong reason.
    QCOMPARE(errno, EAGAIN);

    // Nobody makes room: it gives up at the deadline instead of hanging on.
    QVERIFY(!ostrevo::ConnectToRunningInstance(path, QDeadlineTimer(200)));
    // Room made while it waits lets it in.
    std::jthread taker([&copy] {
        // By now the main thread is normally waiting in its connect. Accepting one queued client
        // frees one place. The thread is declared after the copy, so it is joined before the
        // listening socket closes.
        std::this_thread::sleep_for(100ms);
        ::close(::accept(copy.fd, nullptr, nullptr));
    });
    QVERIFY(ostrevo::ConnectToRunningInstance(path, QDeadlineTimer(5000)));
}

void GuardTest::unusableDirectoryGivesSystemText() {
    QTemporaryDir dir;
    SingleInstanceGuard guard({dir.filePath(QStringLiteral("no/such/folder")), {}}, 300ms);
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::Failed);
    // The expected text comes from the system's own message for ENOENT, so the test does not
    // depend on its wording.
    QCOMPARE(guard.errorText(), QString::fromStdString(std::generic_category().message(ENOENT)));
}

void GuardTest::missingRuntimeDirectoryGivesSystemText() {
    // No XDG_RUNTIME_DIR, and a temporary "directory" that is a file: Qt can
    // make no runtime directory at all.
    QTemporaryDir dir;
    const QString notADirectory = dir.filePath(QStringLiteral("file"));
    {
        QFile file(notADirectory);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(notADirectory));
    const ostrevo::RuntimeDirectory runtime = ostrevo::InstanceDirectory();
    // The environment is put back before the first check, since a failing check returns at once
    // and would leave later tests with the changed variables.
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("TMPDIR", savedTemp);
    // qgetenv gives an empty array for an unset variable, and qputenv would have set it to an
    // empty string; unsetting restores its absence.
    if (savedRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    if (savedTemp.isEmpty())
        qunsetenv("TMPDIR");

    QVERIFY(runtime.path.isEmpty());
    // ENOTDIR arises because a path below a plain file cannot be created.
    QCOMPARE(runtime.error, QString::fromStdString(std::generic_category().message(ENOTDIR)));
    // A guard built from a failed lookup must report that lookup's text instead of an error of its
    // own.
    SingleInstanceGuard guard(runtime);
    QCOMPARE(guard.claim(), SingleInstanceGuard::Claim::Failed);
    QCOMPARE(guard.errorText(), runtime.error);
}

void GuardTest::failureBoxShowsTextWithOneOk() {
    const QString text = QString::fromStdString(std::generic_category().message(EACCES));
    QString title, shown;
    // Starts as a value the box must not have, so the NoIcon check below cannot pass unless the
    // box was really inspected.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QList<QMessageBox::StandardButton> buttons;
    // Queued before the box opens, because ShowMarkerFailure returns only once the box is closed;
    // the timer fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        shown = box->text();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            buttons << box->standardButton(button);
        // Return presses the default button, which closes the box and lets the call below return.
        // Everything has been copied out by then.
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Should the box not be found, close it anyway rather than hang.
    QTimer::singleShot(5000, this, [] {
        // Captures no locals, as this timer can still fire after the test has returned.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    ostrevo::ShowMarkerFailure(text);

    QCOMPARE(title, QStringLiteral("Ostrevo"));
    QCOMPARE(shown, text);
    QCOMPARE(icon, QMessageBox::NoIcon);
    // Comparing whole lists checks the number of buttons as well as their kind.
    QCOMPARE(buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

// Windows and message boxes need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(GuardTest)
#include "guard_test.moc"
